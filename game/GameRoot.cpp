/*
 * Runs the game as one display object that shows a single labelled screen at a time. The
 * constructor builds the lasting parts (sound toggles, sound board, hover, preloader) and puts up
 * the preloader screen; start() then makes the services and starts the preloader, whose callback
 * moves on to the title. A screen change goes through gotoAndStop, which clears what the old
 * screen left running, swaps the screen and runs the entry routine for the new label. Entry
 * routines wire buttons to handlers here, and those handlers ask for the next label, sometimes
 * after waiting for an interstitial. Level flags, the score and the advertising flags live in the
 * root, so they outlast the screens.
 */
#include "game/GameRoot.h"

#include <map>
#include <stdexcept>

#include "game/AnimatedProps.h"
#include "game/CareLevel.h"
#include "platform/core/FreedMemory.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/library/Library.h"
#include "platform/motion/Transition.h"
#include "platform/text/TextField.h"

// Sections: construction and screens | start-up | cross-promotion handlers | screen entries |
// gates and handlers | care levels | helpers.

namespace game {

using platform::Event;
using platform::PointerEvent;
using platform::Sprite;

// The values are positional, so their order must match the fields of the settings type. start()
// hands them over when it creates the advertising wrapper.
const Advertising::AdMobSettings GameRoot::AD_UNITS{"ca-app-pub-4817209356120458/3061849275",
                                                    "ca-app-pub-4817209356120458/8405176231",
                                                    "ca-app-pub-4817209356120458/5928340617",
                                                    "ca-app-pub-4817209356120458/1796053482",
                                                    platform::Stage::WIDTH,
                                                    platform::Stage::HEIGHT,
                                                    false,
                                                    false,
                                                    true};

namespace {

// Maps a screen label to the library class that draws it. The four "gameover" labels share one
// class, so the label and not the class tells which level was lost. The map is built on the first
// call and kept.
const std::map<std::string, std::string, std::less<>>& screenClasses() {
    static const std::map<std::string, std::string, std::less<>> classes = {
        {"preloader", "McPreloaderScreen"},
        {"title", "McTitleScreen"},
        {"playgame", "McInstructionsScreen"},
        {"Levelselect", "McLevelSelectScreen"},
        {"level1", "McLevel1"},
        {"level2", "McLevel2"},
        {"level3", "McLevel3"},
        {"level4", "McLevel4"},
        {"gameover1", "McGameOverScreen"},
        {"gameover2", "McGameOverScreen"},
        {"gameover3", "McGameOverScreen"},
        {"gameover4", "McGameOverScreen"},
        {"congrats1", "McCongrats1Screen"},
        {"congrats2", "McCongrats2Screen"},
        {"congrats3", "McCongrats3Screen"},
        {"congrats4", "McCongrats4Screen"},
        {"level5", "McLevel5Screen"},
        {"final", "McFinalScreen"},
    };
    return classes;
}

// The level number at the end of a label such as "congrats3"; 0 when there is none.
int levelOf(const std::string& label, std::string_view prefix) {
    // Exactly one character may follow the prefix. "congrats3" with "congrats" has 9 characters
    // against 8 + 1 and passes; "level10" with "level" has 7 against 6 and gives 0.
    if (label.size() != prefix.size() + 1 || label.compare(0, prefix.size(), prefix) != 0) return 0;
    char c = label.back();
    // Digits outside 1 to 5 count as no level, so the callers' tests on a nonzero result fail for
    // them.
    return c >= '1' && c <= '5' ? c - '0' : 0;
}

// The static empty string gives the returned reference something lasting to refer to when the
// target is not a display object. It matches none of the button names the callers compare with.
const std::string& nameOf(Event& event) {
    static const std::string none;
    auto* target = dynamic_cast<platform::DisplayObject*>(event.target());
    return target ? target->name() : none;
}

}  // namespace

// ---- Construction and screens ----------------------------------------------------------

GameRoot::GameRoot(platform::Application& app, GameServices services)
    : _app(app), _leaveHost(*this), _services(std::move(services)) {
    // Later code uses seams such as the consent and the dictionary without a null test, so an
    // incomplete set must stop the construction here.
    if (!_services.complete()) throw std::invalid_argument("the game needs every service seam");
    setName("game");
    // The props' scripts go into the library however it came to be loaded.
    AnimatedProps& props = app.service<AnimatedProps>();
    platform::Library& library = app.service<platform::Library>();
    // The library is an application service and may have been loaded before this root was made;
    // one known class stands for the whole load.
    if (!library.has("McTitleScreen")) library.load();
    auto musicToggle = library.createSprite("McMusicToggle");
    auto effectsToggle = library.createSprite("McEffectsToggle");
    if (!musicToggle || !effectsToggle)
        throw std::runtime_error("the sound toggles are missing from the library");
    musicToggle->setName("snd_mc");
    effectsToggle->setName("snd_mc1");
    musicToggle->setPosition(1110, 58);
    effectsToggle->setPosition(1214, 58);
    musicToggle->setVisible(false);
    effectsToggle->setVisible(false);
    // The toggles are children of the root and not of a screen, so they survive screen changes.
    // They also stay in front, because gotoAndStop inserts screens at index 0.
    addChild(musicToggle);
    addChild(effectsToggle);
    // This must exist before the first gotoAndStop below, which reaches the toggles through the
    // sound board.
    _soundBoard = std::make_unique<SoundBoard>(app, musicToggle, effectsToggle);
    _hover = std::make_unique<Hover>(app, *this, *_soundBoard, _transitions);
    // The preloader gets a function for its bar rather than a pointer, so the bar is looked up
    // afresh and comes back null once the preloader screen is gone.
    _preloader = std::make_unique<Preloader>(
        app, *this, _services, [this] { return bar_content(); }, preloaderActive,
        [this] {
            gotoAndStop("title");
            // What start-up and the preloader used is freed by now.
            platform::FreedMemory::giveBack();
        });
    gotoAndStop("preloader");
    // Last: a root that fails to start is nobody's host.
    props.attach(this);
}

GameRoot::~GameRoot() {
    AnimatedProps& props = _app.service<AnimatedProps>();
    // Another root may have attached itself to the props since; detaching is right only while this
    // one is still the host.
    if (props.host() == this) props.attach(nullptr);
    _app.removeEventListener(_onActivate);
    if (_linkWatch) removeEventListener(_linkWatch);
    // unlistenAd works through adMob, which is null until start() has run.
    if (adMob) {
        unlistenAd(_playDismissed, _playFailed);
        unlistenAd(_adDismissed, _adFailed);
    }
    // These listeners sit on the application's stage and capture this root, so they must not
    // outlast it.
    removeCareListeners();
}

void GameRoot::gotoAndStop(const std::string& label) {
    // Asking for the label already shown does nothing. A level is therefore restarted from a
    // different screen, as when againFun goes from "gameover2" to "level2".
    if (label == _label) return;
    auto found = screenClasses().find(label);
    if (found == screenClasses().end()) {
        platform::Log::line(std::string(LOG_TAG) + "no screen labelled \"" + label + "\"");
        return;
    }
    // The new screen is made before the old one is touched, so an unknown label or a failed
    // creation leaves the current screen and its listeners working.
    platform::SpritePtr next = _app.service<platform::Library>().createSprite(found->second);
    if (!next) return;
    next->setName(label);
    stopTransitions();
    // The stage outlives the screen, so its care listeners are taken off by hand, and the pointer
    // is shown again however the level was left. The level object itself stays until
    // enterCareLevel replaces it; on later changes the listener ids are already 0 and the removal
    // does nothing.
    if (_care) {
        removeCareListeners();
        _app.stage().setPointerVisible(true);
    }
    if (_screen) removeChild(_screen.get());
    // The screen and label must both be set before enterScreen(), because the entry routines look
    // up controls in the one and branch on the other.
    _screen = next;
    _label = label;
    addChildAt(next, 0);
    bool afterPreloader = label != "preloader";
    _soundBoard->snd_mc->setVisible(afterPreloader);
    _soundBoard->snd_mc1->setVisible(afterPreloader);
    enterScreen();
}

// Null on every screen but the preloader, so callers have to test the result.
platform::Sprite* GameRoot::bar_content() const {
    return _label == "preloader" && _screen ? _screen->child<Sprite>("bar_content") : nullptr;
}

// Picks the entry routine by label. The exact names come before the numbered ones: "level5" would
// also pass levelOf as 5, and the handler tables of enterCareLevel end at level 4.
void GameRoot::enterScreen() {
    if (_label == "preloader") return;
    whiteBurst();
    if (_label == "title") return enterTitle();
    if (_label == "playgame") return enterInstructions();
    if (_label == "Levelselect") return enterLevelSelect();
    if (_label == "level5") return enterDressUp();
    if (_label == "final") return enterFinal();
    if (int n = levelOf(_label, "level")) return enterCareLevel(n);
    if (int n = levelOf(_label, "congrats")) return enterWin(n);
    if (int n = levelOf(_label, "gameover")) return enterLose(n);
}

void GameRoot::whiteBurst() {
    platform::DisplayObject* white = _screen->getChildByName("whiteMc");
    if (!white) return;
    // The burst object lies on the screen with the buttons; without this it could take clicks
    // meant for them.
    white->setMouseEnabled(false);
    startTransition(*white, platform::Transition::Type::PhotoBurst,
                    platform::Transition::Direction::Out);
}

void GameRoot::startTransition(platform::DisplayObject& target, platform::Transition::Type type,
                               platform::Transition::Direction direction) {
    // Ended transitions are dropped whenever a new one starts, so the list does not keep growing
    // on a screen that stays up for long.
    std::erase_if(_transitions, [](const auto& t) { return !t->running(); });
    _transitions.push_back(platform::Transition::start(target.shared_from_this(), type, direction,
                                                       1, platform::Easing::strongEaseOut));
}

void GameRoot::stopTransitions() {
    for (const auto& t : _transitions)
        if (t->running()) t->stop();
    _transitions.clear();
}

// ---- Start-up ------------------------------------------------------------

void GameRoot::start() {
    // The consent step may return nothing to show, in which case there is nothing to add.
    if (platform::DisplayObjectPtr boot = _services.consent->initBootUp(*this)) addChild(boot);
    if (!LOC) {
        _services.dictionary->createDictionary();
        LOC = _services.dictionary.get();
        // The closure holds the dictionary pointer and not the root. The dictionary is owned by
        // the services, so locTx must not be used after they are gone.
        locTx = [s = LOC](const std::string& key) { return s->locText(key); };
    }
    // This has to be done before the preloader starts, since the title entry uses adMob without a
    // null test.
    if (!adMob) {
        _services.advertising->createAdMob(_app.stage(), AD_UNITS);
        adMob = _services.advertising.get();
    }
    _services.crossPromotion->tallyBirdInit(*this, GAME_KEY);

    tallybirdInterstitial = false;
    platform::EventDispatcher& tb = _services.crossPromotion->tallyBirdDispatcher();
    const std::pair<const char*, void (GameRoot::*)(Event&)> handlers[] = {
        {CrossPromotion::MOREAPPS_CLICKED, &GameRoot::tbMoreAppsClicked},
        {CrossPromotion::MOREAPPS_DISMISSED, &GameRoot::tbMoreAppsDismissed},
        {CrossPromotion::BANNER_CLICKED, &GameRoot::tbBannerClicked},
        {CrossPromotion::INTERSTITIAL_CLICKED, &GameRoot::tbInterstitialsClicked},
        {CrossPromotion::INTERSTITIAL_DISMISSED, &GameRoot::tbInterstitialsDismissed},
        {CrossPromotion::INTERSTITIAL_DISPLAYED, &GameRoot::tbInterstitialsDisplayed},
        {CrossPromotion::LINK_FAILED, &GameRoot::tbLinkFailed},
    };
    // The table is local to this call, so each closure copies its member pointer instead of
    // referring to the table.
    for (const auto& [type, fn] : handlers)
        tb.addEventListener(
            type, [this, handler = fn](Event& e) { (this->*handler)(e); }, false, 10);
    TallyBirdOutClick = false;

    // The rating prompt is made only where advertising is supported; the title entry tests both
    // conditions again before using it.
    if (adMob->isSupported() && !rateBox) {
        if (_app.device().manufacturer.find("Android") != std::string::npos) {
            platform::Log::line("[rating] android enabled");
            _services.ratingPrompt->createRateBox(std::nullopt);
        } else {
            _services.ratingPrompt->createRateBox(std::string());
            _services.ratingPrompt->enableInlineStoreView();
        }
        rateBox = _services.ratingPrompt.get();
    }

    // The design area is stretched to the screen by the stage itself. Phones and tablets get
    // the whole screen, stretched; on a desktop the game keeps its window.
    if (_app.device().handheld()) {
        // Both stage settings are made first, because applyDisplayMode passes the stage to the
        // backend as it then stands.
        _app.stage().setKeepShapeInFullScreen(false);
        _app.stage().setFullScreen(true);
        _app.backend().applyDisplayMode(_app.stage());
    }

    _preloader->start();

    if (!leaveui) {
        _services.leaveDialog->createLeaveUi(_app.stage(), _leaveHost);
        leaveui = _services.leaveDialog.get();
    }
    // The bar is null if the preloader screen has already given way, and the frame change is then
    // skipped.
    if (Sprite* bar = bar_content()) bar->gotoAndStop(2);
}

void GameRoot::btnLinkHandler(Event* event) {
    platform::Log::line("btnLinkHandler called");
    // moreFun passes null, so its click carries on to other listeners; a call with a real event
    // stops it here.
    if (event) event->stopImmediatePropagation();
    // The banner hidden here is shown again by the dismissal handlers.
    if (adMob) adMob->setVisibility(false);
    _services.crossPromotion->showMoreGamesApp(*this);
}

void GameRoot::moreFun(Event&) {
    _soundBoard->rollsound();
    btnLinkHandler(nullptr);
}

void GameRoot::activateSound(bool on) {
    // Sound requests from the ad handlers or the leave dialog are dropped while the preloader
    // screen is up.
    if (_label == "preloader") return;
    _soundBoard->activateSound(on);
}

// ---- Cross-promotion handlers ----------------------------------------------------------

void GameRoot::tbMoreAppsClicked(Event& event) {
    platform::Log::line(" +[EVENT]:" + event.type());
    // Records that a tap switched the sound off. The handlers that bring the sound back test this
    // flag, so they leave the sound alone when there was no tap.
    TallyBirdOutClick = true;
    activateSound(false);
    tallybirdInterstitial = true;
    // The id doubles as a guard: a tap and a displayed interstitial share one activation listener,
    // and a second one is not added.
    if (!_onActivate)
        _onActivate =
            _app.addEventListener(Event::ACTIVATE, [this](Event& e) { tallybirdOnActivate(e); });
    // A phone leaves for the store at once. A desktop opens the browser beside the game, or
    // nothing at all, and may never send the game away: a game still active a little later
    // has its player still.
    if (!_app.device().handheld()) watchLink();
}

void GameRoot::watchLink() {
    // Another tap restarts the count but reuses the frame listener already running.
    _linkTicksLeft = LINK_LEAVE_TICKS;
    if (!_linkWatch)
        _linkWatch = addEventListener(Event::ENTER_FRAME, [this](Event&) { onLinkWatchTick(); });
}

void GameRoot::onLinkWatchTick() {
    // Gone: the activation brings the sound back.
    bool away = !_app.active();
    // The count goes down only while the game is active. With 3 ticks left, the first two ticks
    // return at 2 and 1, and the third reaches 0 and ends the watch; a game that has gone away
    // ends it at once without counting.
    if (!away && --_linkTicksLeft > 0) return;
    removeEventListener(_linkWatch);
    _linkWatch = 0;
    if (!away) cameBackFromLink();
}

void GameRoot::tbLinkFailed(Event& event) {
    platform::Log::line(" +[EVENT]:" + event.type());
    // The watch ends first, so one failed link does not bring the game back twice.
    if (_linkWatch) removeEventListener(_linkWatch);
    _linkWatch = 0;
    // If the game is not active, the activation listener is left to do this when the player
    // returns.
    if (_app.active()) cameBackFromLink();
}

void GameRoot::cameBackFromLink() {
    // The claim of the tap ends here; an interstitial still up keeps its own.
    tallybirdInterstitial = _interstitialUp;
    // No listener means that a real activation has already been handled.
    if (!_onActivate) return;
    // A made-up activation takes the same path as a real return, which also removes the waiting
    // listener.
    Event returned{Event::ACTIVATE};
    tallybirdOnActivate(returned);
}

void GameRoot::tbInterstitialsDisplayed(Event& event) {
    platform::Log::line(" +[EVENT]:" + event.type());
    // Kept apart from tallybirdInterstitial, which a tap sets as well, so cameBackFromLink can end
    // the tap's claim without ending that of an interstitial still on show.
    _interstitialUp = true;
    tallybirdInterstitial = true;
    if (!_onActivate)
        _onActivate =
            _app.addEventListener(Event::ACTIVATE, [this](Event& e) { tallybirdOnActivate(e); });
}

void GameRoot::tbInterstitialsDismissed(Event& event) {
    platform::Log::line(" +[EVENT]:" + event.type());
    TallyBirdOutClick = false;
    if (adMob) adMob->setVisibility(true);
    tallybirdInterstitial = false;
    _interstitialUp = false;
}

void GameRoot::tbMoreAppsDismissed(Event& event) {
    platform::Log::line(" +[EVENT]:" + event.type());
    // Without a tap the sound was not switched off for this panel, so it stays as it is.
    if (TallyBirdOutClick) {
        activateSound(true);
        TallyBirdOutClick = false;
    }
    if (adMob) adMob->setVisibility(true);
}

void GameRoot::tallybirdOnActivate(Event&) {
    // The listener serves one activation. Clearing its id lets the next tap or interstitial add a
    // new one.
    _app.removeEventListener(_onActivate);
    _onActivate = 0;
    if (TallyBirdOutClick) {
        // The resume panel brings the sound back itself when it is tapped.
        if (!_services.leaveDialog->resumeOn()) activateSound(true);
        TallyBirdOutClick = false;
    }
}

// ---- Screen entries --------------------------------------------------------------------

void GameRoot::enterTitle() {
    if (adMob->isSupported() && rateBox) {
        // The conditions are tested before this visit is counted, so the present entry does not
        // count towards its own prompt.
        if (rateBox->areRatingConditionsMet() && !rateBox->didRateCurrentVersion())
            rateBox->showRatingDialog();
        rateBox->incrementEventCounter();
    }
    // The filter marks closed levels: enterLevelSelect puts it on the level buttons and takes it
    // off those that are open.
    colourFilter = platform::ColorAdjust(-50, -50, -50, -50);
    mColourMatrix = colourFilter.toFilter();
    score = 0;
    // Returning to the title clears the progress, which closes levels 2 to 5 again.
    LevNum1 = LevNum2 = LevNum3 = LevNum4 = 0;
    wire("playBtn", [this](Event& e) { playFun(e); });
    wire("moreBtn", [this](Event& e) { moreFun(e); });

    _soundBoard->setUp();
    for (Sprite* toggle : {_soundBoard->snd_mc.get(), _soundBoard->snd_mc1.get()}) {
        toggle->setButtonMode(true);
        addHover(*toggle);
    }
    // The listeners sit on the root and outlast the title screen. Without removing the old pair, a
    // second visit would make one press act twice.
    unlisten(_musicDown);
    unlisten(_effectsDown);
    _musicDown =
        addEventListener(PointerEvent::MOUSE_DOWN, [this](Event& e) { _soundBoard->music(e); });
    _effectsDown =
        addEventListener(PointerEvent::MOUSE_DOWN, [this](Event& e) { _soundBoard->musicFun1(e); });
}

void GameRoot::enterInstructions() {
    wire("moreBtn1", [this](Event& e) { moreFun(e); });
    // This listener also stays on the root after the screen changes, which is why instFun01 first
    // checks that the pages are there.
    unlisten(_instTaps);
    _instTaps = addEventListener(PointerEvent::CLICK, [this](Event& e) { instFun01(e); });
}

void GameRoot::enterLevelSelect() {
    wire("moreBtn2", [this](Event& e) { moreFun(e); });
    if (!mColourMatrix) mColourMatrix = colourFilter.toFilter();
    for (int n = 1; n <= 5; ++n) {
        auto* button = _screen->child<Sprite>("Lev" + std::to_string(n));
        if (!button) continue;
        button->setButtonMode(true);
        // With its children out of the way the button itself is the click's target, so nameOf sees
        // "Lev1" and not the name of an inner part.
        button->setMouseChildren(false);
        // The buttons start closed, and open() below frees the ones the player has reached.
        button->setMouseEnabled(false);
        // Lev1 shows frame 6 and Lev5 frame 10.
        button->gotoAndStop(n + 5);
        addHover(*button);
        button->setFilters({mColourMatrix});
        using platform::Transition;
        startTransition(*button, Transition::Type::Zoom, Transition::Direction::In);
        startTransition(*button, Transition::Type::PhotoBurst, Transition::Direction::In);
    }
    auto open = [this](int n) {
        if (auto* button = _screen->child<Sprite>("Lev" + std::to_string(n))) {
            button->setFilters({});
            button->setMouseEnabled(true);
        }
    };
    open(1);
    // Winning level k opens level k + 1. With only LevNum1 at 1, levels 1 and 2 are open; a win in
    // level 4 opens the dress-up level.
    for (int k = 1; k <= 4; ++k)
        if (levelFlag(k) == 1) open(k + 1);
    unlisten(_levelTaps);
    _levelTaps = addEventListener(PointerEvent::CLICK, [this](Event& e) { instFun02(e); });
}

void GameRoot::enterCareLevel(int level) {
    if (level >= 3) _soundBoard->stopShower();
    wire("moreBtn", [this](Event& e) { moreFun(e); });
    score = 0;
    if (auto* text = dynamic_cast<platform::TextField*>(_screen->getChildByName("score_txt")))
        text->setText("0");
    // The assignment destroys the previous level's object, so pointers to it must not be kept
    // across a level entry.
    _care = std::make_unique<CareLevel>(*this, _app, _screen, level);
    _care->start();
    using Handler = void (GameRoot::*)(Event&);
    static constexpr Handler clicks[] = {&GameRoot::clickFun01, &GameRoot::clickFun02,
                                         &GameRoot::clickFun03, &GameRoot::clickFun04};
    static constexpr Handler downs[] = {&GameRoot::downFun01, &GameRoot::downFun02,
                                        &GameRoot::downFun03, &GameRoot::downFun04};
    static constexpr Handler ups[] = {&GameRoot::upFun01, &GameRoot::upFun02, &GameRoot::upFun03,
                                      &GameRoot::upFun04};
    static constexpr Handler moves[] = {&GameRoot::moveFun01, &GameRoot::moveFun02,
                                        &GameRoot::moveFun03, &GameRoot::moveFun04};
    auto subscribe = [this, level](const char* type, const Handler* table) {
        // Valid for levels 1 to 4 only: level 2 takes entry 1, clickFun02 in the click table.
        Handler fn = table[level - 1];
        return _app.stage().addEventListener(type, [this, fn](Event& e) { (this->*fn)(e); });
    };
    // The ids are about to be overwritten; listeners still on the stage could not be removed
    // afterwards.
    removeCareListeners();
    _careClick = subscribe(PointerEvent::CLICK, clicks);
    _careDown = subscribe(PointerEvent::MOUSE_DOWN, downs);
    _careUp = subscribe(PointerEvent::MOUSE_UP, ups);
    _careMove = subscribe(PointerEvent::MOUSE_MOVE, moves);
}

void GameRoot::enterWin(int level) {
    _soundBoard->stopShower();
    // The level select reads this flag to open the next level. The labels give 1 to 4 here.
    levelFlag(level) = 1;
    _soundBoard->congSound();
    wire("p1.moreBtn1", [this](Event& e) { moreFun(e); });
    wire("p2.nextBtn", [this](Event& e) { nextFun01(e); });
}

void GameRoot::enterLose(int level) {
    _soundBoard->stopShower();
    _soundBoard->gameover();
    wire("moreBtn1", [this](Event& e) { moreFun(e); });
    wire("againBtn", [this, level](Event&) { againFun(level); });
}

void GameRoot::enterDressUp() {
    // Kept for the whole run, so the final screen can still ask what the horse wore after the
    // level's screen is gone.
    if (!_dressUp) _dressUp = std::make_unique<DressUpLevel>(_app, *this);
    _dressUp->enter(*_screen);
}

void GameRoot::enterFinal() {
    if (!_final) _final = std::make_unique<FinalScreen>(*this);
    // Without a dress-up level in this run the horse appears in its starting poses.
    _final->enter(*_screen, _dressUp ? _dressUp->outfit() : DressUpLevel::startingOutfit());

    // The screen's services: the house interstitial with the banner hidden, the gallery on the
    // keepsake, and the cross-promotion banner in its holder.
    platform::Log::line("showInterstitialAds");
    (adMob ? *adMob : *_services.advertising).setVisibility(false);
    _services.crossPromotion->showInterstitialAds(*this, FinalScreen::INTERSTITIAL_DELAY_MS);
    auto shared = [this](const char* name) {
        platform::DisplayObject* o = _screen->find(name);
        return o ? o->shared_from_this() : platform::DisplayObjectPtr();
    };
    // FinalScreen::enter has by now moved the background and horse into "saveMc", so the gallery
    // receives a filled keepsake. Parts the screen lacks are passed as empty pointers.
    _services.wallpaperGallery->startWallpaperGallery(
        *this, *_soundBoard,
        {shared("saveMc"), shared("btnSave"), shared("btnWall"), shared("tallybirdMc")});
    if (auto* holder = _screen->child<platform::DisplayContainer>("tallybirdMc"))
        _services.crossPromotion->showBanner(*holder);
}

// ---- Gates and handlers ----------------------------------------------------------------

void GameRoot::playFun(Event& event) {
    if (!adMob->isSupported()) return playHd(event);
    activateSound(false);
    preloaderActive = 1;
    // Listening starts before the ad is requested, so a failure reported during the call is still
    // heard. A failed ad leads on to the level select just as a dismissed one does.
    listenForAd(_playDismissed, _playFailed, &GameRoot::playHd);
    adMob->showInterstitialAd(true);
}

void GameRoot::playHd(Event&) {
    // This runs after an ad or straight from playFun. Only with a listener in place was an ad
    // waited for, and then the flag, the listeners and the sound have to be put back.
    if (adMob->isSupported() && adMob->adEvents().hasEventListener(Advertising::SCREEN_DISMISSED)) {
        preloaderActive = 0;
        unlistenAd(_playDismissed, _playFailed);
        activateSound(true);
    }
    _soundBoard->rollsound();
    gotoAndStop("Levelselect");
}

void GameRoot::instFun01(Event& event) {
    auto* pages = _screen ? _screen->child<Sprite>("instMc") : nullptr;
    if (!pages) return;
    const std::string& name = nameOf(event);
    if (name == "nxt_Btn" || name == "st_Btn") {
        _soundBoard->rollsound();
        pages->nextFrame();
    } else if (name == "back_Btn") {
        _soundBoard->rollsound();
        pages->prevFrame();
    }
}

void GameRoot::addConfigBtn(platform::DisplayContainer& holder) {
    _services.consent->addConfigBtn(holder);
}

void GameRoot::levSelectFun() {
    unlisten(_instTaps);
    gotoAndStop("Levelselect");
}

void GameRoot::instFun02(Event& event) {
    const std::string& name = nameOf(event);
    for (int n = 1; n <= 5; ++n) {
        if (name != "Lev" + std::to_string(n)) continue;
        levelNum = "Lev" + std::to_string(n);
        levelNumN = n;
        // One tap is enough: a second during the ad would start another wait. The listener returns
        // with the next level select entry.
        unlisten(_levelTaps);
        // Level 3 is the one level that waits for an interstitial; the others open at once.
        if (n == 3 && adMob->isSupported()) {
            activateSound(false);
            preloaderActive = 1;
            listenForAd(_adDismissed, _adFailed, &GameRoot::adDimissed);
            adMob->showInterstitialAd(true);
        } else {
            gotoAndStop("level" + std::to_string(n));
        }
        return;
    }
}

void GameRoot::adDimissed(Event&) {
    preloaderActive = 0;
    unlistenAd(_adDismissed, _adFailed);
    activateSound(true);
    // The event here comes from the ad and names no level, so the number stored by instFun02 is
    // used: 3 gives "level3".
    gotoAndStop("level" + std::to_string(levelNumN));
}

void GameRoot::againFun(int level) {
    gotoAndStop("level" + std::to_string(level));
}

void GameRoot::nextFun01(Event&) {
    gotoAndStop("Levelselect");
}

void GameRoot::menuFun_01(Event&) {
    if (platform::DisplayObject* wall = _screen->getChildByName("btnWall"))
        if (wall->parent()) wall->parent()->removeChild(wall);
    gotoAndStop("Levelselect");
}

void GameRoot::replayFun(Event&) {
    for (const char* name : {"btnWall", "tallybirdMc"})
        if (platform::DisplayObject* o = _screen->getChildByName(name))
            if (o->parent()) o->parent()->removeChild(o);
    gotoAndStop("playgame");
}

// ---- Care levels ---------------------------------------------------------------------

CareLevel* GameRoot::careLevel() const {
    // The level object outlives its screen, so it counts as current only while its screen is the
    // one on show.
    return _care && _care->screen() == _screen.get() ? _care.get() : nullptr;
}

CareLevel* GameRoot::careLevel(int level) const {
    CareLevel* care = careLevel();
    // A late call for a level that has been left, such as one for level 2 during level 3, gets
    // null and is ignored.
    return care && care->settings().level == level && _label == care->settings().label() ? care
                                                                                         : nullptr;
}

void GameRoot::endCareLevel(int level, bool won) {
    CareLevel* care = careLevel(level);
    // A level that is already finished cannot be ended again, so a win and a loss arriving
    // together change the screen once.
    if (!care || care->finished()) return;
    _soundBoard->stopLastEffect();
    _soundBoard->stopShower();
    removeCareListeners();
    care->finish();
    // The settings can still be read here because gotoAndStop does not destroy the level object.
    gotoAndStop(won ? care->settings().winLabel() : care->settings().loseLabel());
}

void GameRoot::endLevel(int level, bool won) {
    using Routine = void (GameRoot::*)();
    // The first index is 0 for lost and 1 for won, the second the level minus one: a won level 3
    // gives routines[1][2], scoreCheckFun03.
    static constexpr Routine routines[2][4] = {
        {&GameRoot::gameoverFun01, &GameRoot::gameoverFun02, &GameRoot::gameoverFun03,
         &GameRoot::gameoverFun04},
        {&GameRoot::scoreCheckFun01, &GameRoot::scoreCheckFun02, &GameRoot::scoreCheckFun03,
         &GameRoot::scoreCheckFun04}};
    // Keeps the table index in range; the dress-up level has no win or loss routine.
    if (level < 1 || level > 4) return;
    Routine routine = routines[won ? 1 : 0][level - 1];
    (this->*routine)();
}

void GameRoot::horFun(int horse) {
    if (CareLevel* care = careLevel()) care->washDone(horse);
}

void GameRoot::careClick(int level, Event& e) {
    if (CareLevel* care = careLevel(level)) care->click(e);
}

void GameRoot::careDown(int level, Event& e) {
    if (CareLevel* care = careLevel(level)) care->down(e);
}

void GameRoot::careUp(int level, Event& e) {
    if (CareLevel* care = careLevel(level)) care->up(e);
}

void GameRoot::careMove(int level, Event& e) {
    if (CareLevel* care = careLevel(level)) care->move(e);
}

bool GameRoot::dialogUp() {
    return (_services.leaveDialog && _services.leaveDialog->shown()) ||
           _services.crossPromotion->coversGame();
}

void GameRoot::pauseFun() {
    if (CareLevel* care = careLevel()) care->pauseFun();
}

void GameRoot::resumeFun() {
    if (CareLevel* care = careLevel()) care->resumeFun();
}

void GameRoot::removeCareListeners() {
    // Clearing the ids makes repeated calls harmless, which matters because a level's end, the
    // screen change and the next level's entry all come through here.
    for (platform::ListenerId* id : {&_careClick, &_careDown, &_careUp, &_careMove}) {
        if (*id) _app.stage().removeEventListener(*id);
        *id = 0;
    }
}

// ---- Helpers ---------------------------------------------------------------------------

platform::DisplayObject* GameRoot::wire(const std::string& path,
                                        std::function<void(Event&)> onClick) {
    // The path may reach into a child, as "p1.moreBtn1" does. A missing control is logged and
    // skipped, so the rest of the screen still works.
    platform::DisplayObject* control = _screen->find(path);
    if (!control) {
        platform::Log::line(std::string(LOG_TAG) + "\"" + _label + "\" has no " + path);
        return nullptr;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(control)) sprite->setButtonMode(true);
    addHover(*control);
    // No id is kept, since the listener belongs to a control of a screen that is made afresh on
    // each entry.
    control->addEventListener(PointerEvent::CLICK, std::move(onClick));
    return control;
}

void GameRoot::unlisten(platform::ListenerId& id) {
    if (id) removeEventListener(id);
    id = 0;
}

void GameRoot::listenForAd(platform::ListenerId& dismissed, platform::ListenerId& failed,
                           void (GameRoot::*handler)(Event&)) {
    // A second request before the first has ended leaves one wait, not two.
    unlistenAd(dismissed, failed);
    platform::EventDispatcher& ads = adMob->adEvents();
    // Both ids lead to the same handler, and that handler must remove the pair: one request ends
    // in a dismissal or a failure, and the other listener would be left waiting.
    dismissed = ads.addEventListener(Advertising::SCREEN_DISMISSED,
                                     [this, handler](Event& e) { (this->*handler)(e); });
    failed = ads.addEventListener(Advertising::FAILED_LOAD,
                                  [this, handler](Event& e) { (this->*handler)(e); });
}

void GameRoot::unlistenAd(platform::ListenerId& dismissed, platform::ListenerId& failed) {
    platform::EventDispatcher& ads = adMob->adEvents();
    for (platform::ListenerId* id : {&dismissed, &failed}) {
        if (*id) ads.removeEventListener(*id);
        *id = 0;
    }
}

// Returns a reference so that enterWin can set the flag through it. Numbers other than 1 to 3 all
// reach the flag of level 4, so callers keep to 1 to 4.
double& GameRoot::levelFlag(int level) {
    switch (level) {
        case 1:
            return LevNum1;
        case 2:
            return LevNum2;
        case 3:
            return LevNum3;
        default:
            return LevNum4;
    }
}

}  // namespace game
