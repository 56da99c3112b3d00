/*
 * Drives the consent popups, the policy text with its scrolling view, and the EU notice bar.
 * Construction shows the cached policy text, then requests a fresh one; both go through updText,
 * which lays a short text out at once and hands a long one to the pager, one step a frame. init
 * builds the consent controller and feeds it one script: built-in settings, the server's answer or
 * the fallback. Frame listeners do the waiting, and an id of 0 means that listener is not running.
 * Answers arrive later through loader events, so handlers check the current state before acting.
 */
#include "privacy/PrivacyPolicy.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/library/Library.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "platform/web/UrlEncoding.h"
#include "platform/web/Web.h"
#include "platform/web/WebEvent.h"
#include "platform/web/WebRequest.h"
#include "privacy/ConsentSettings.h"
#include "privacy/CtrlEU.h"
#include "privacy/PolicyPages.h"
#include "privacy/PolicyText.h"
#include "privacy/PrivacyBottomBar.h"

namespace privacy {
using namespace platform;

namespace {
// View units, with the origin in the middle of a panel 768 units high. The box is 100 taller than
// its text, so at the end of the scroll its bottom sits at 400 and the last line ends at 300,
// inside the panel's lower edge of 384.
constexpr double TEXT_TOP = -340;
constexpr double TEXT_BOTTOM = 400;
constexpr double THUMB_TOP = -260;
constexpr double THUMB_BOTTOM = 295;
// A line of the policy text, in the view's units: how far one line of the wheel moves it.
constexpr double WHEEL_LINE = 18;
// Markup up to this size is read and cut into pages in the tick it arrives in.
constexpr std::size_t SMALL_PAGE_BYTES = 64 * 1024;

// Whether anything of `object` can be seen within `screen` (stage units): it and its parents
// shown and not transparent, and some leaf of it with an area that overlaps the screen. An
// element made only of commands has no area.
bool showsWithin(const DisplayObject& object, const Rect& screen) {
    if (!object.visible() || object.alpha() <= 0) return false;
    if (const auto* container = dynamic_cast<const DisplayContainer*>(&object)) {
        // One visible child is enough. A container with no children, or only hidden ones, counts
        // as not seen.
        for (const DisplayObjectPtr& child : container->children())
            if (showsWithin(*child, screen)) return true;
        return false;
    }
    return object.getBounds(nullptr).intersects(screen);
}

// showsWithin looks only downwards, so the parents are checked here first: a hidden or fully
// transparent one hides the object too. An object off the stage is not seen.
bool seenOnScreen(const DisplayObject& object) {
    const Stage* stage = object.stage();
    if (!stage) return false;
    for (const DisplayObject* up = object.parent(); up && up != stage; up = up->parent())
        if (!up->visible() || up->alpha() <= 0) return false;
    return showsWithin(object, Rect{0, 0, stage->stageWidth(), stage->stageHeight()});
}

// The stand-in panel when the art lacks "McPolicy" or its parts: plain, but it works.
SpritePtr plainPanel() {
    // Drawn around the origin, since show() puts the view's origin at the stage's centre and
    // scales it by height / 768. The part names must stay those the constructor looks up.
    auto panel = std::make_shared<Sprite>();
    panel->graphics().beginFill(0xFFF6E3);
    panel->graphics().drawRect(-640, -384, 1280, 768);
    auto txt = std::make_shared<TextField>();
    txt->setName("txt");
    txt->setMultiline(true);
    txt->setWordWrap(true);
    txt->setBoxSize(1040, 680);
    txt->setPosition(-560, TEXT_TOP);
    panel->addChild(txt);
    for (const char* name : {"btnScroll", "btnClose"}) {
        auto part = std::make_shared<Sprite>();
        part->setName(name);
        part->graphics().beginFill(0xFF9715);
        part->graphics().drawCircle(0, 0, 24);
        panel->addChild(part);
    }
    panel->getChildByName("btnScroll")->setPosition(585, THUMB_TOP);
    panel->getChildByName("btnClose")->setPosition(590, -330);
    return panel;
}
}  // namespace

const std::string& PrivacyPolicy::TEXT_URL() {
    return ConsentSettings::privacyPageUrl();
}

PrivacyPolicy& PrivacyPolicy::INS() {
    return Application::instance().service<PrivacyPolicy>();
}

PrivacyPolicy::PrivacyPolicy(Application& app) : _app(app), _platform(app.device()) {
    _bar = std::make_shared<PrivacyBottomBar>();

    Library& library = _app.service<Library>();
    _view = library.has("McPolicy") ? library.createSprite("McPolicy") : nullptr;
    if (_view) {
        _txt = dynamic_cast<TextField*>(_view->find("txt"));
        _thumb = _view->find("btnScroll");
        _close = _view->find("btnClose");
    }
    // A single missing part rejects the whole authored panel, so the text, thumb and close button
    // always come from the same view.
    if (!_txt || !_thumb || !_close) {
        Log::line(
            "[PrivacyPolicy] the panel \"McPolicy\" or its parts are missing; a plain one "
            "stands in");
        _view = plainPanel();
        _txt = dynamic_cast<TextField*>(_view->find("txt"));
        _thumb = _view->find("btnScroll");
        _close = _view->find("btnClose");
    }
    // Kept because updText replaces the field's default format with size 35 for the connect
    // message and needs this one to restore the policy's look.
    _authoredFormat = _txt->defaultTextFormat();
    _pages = std::make_unique<PolicyPages>(*_txt);
    _retryTick = _app.stage().addEventListener(Event::ENTER_FRAME,
                                               [this](Event&) { efLoadingTextFromServer(); });
    // Must be read before updText, whose call to placeThumb uses it as the upper end of the scroll
    // range.
    _startY = _txt->y();
    updText(readCache("privacypolicy.ptx"), false);
    getTextFromHtml();
}

PrivacyPolicy::~PrivacyPolicy() {
    // The listeners capture this, so they have to come off the stage and the view before the
    // object goes. hide() also drops the mouse-up listener that show() put on the stage.
    hide();
    disposeLoading();
    stopPages();
    if (_waitTick) _app.stage().removeEventListener(_waitTick);
    if (_arrivedTick) _app.stage().removeEventListener(_arrivedTick);
    if (_ctrl && _ctrl->parent()) _ctrl->parent()->removeChild(_ctrl.get());
    if (_bar && _bar->parent()) _bar->parent()->removeChild(_bar.get());
}

// ---- consent flow --------------------------------------------------------------------------

void PrivacyPolicy::init(DisplayContainer* root, int width, int height) {
    _root = root;
    // A repeated init keeps the existing controller and its state; only the parent, scale and
    // position are set again.
    if (!_ctrl) {
        _ctrl = std::make_shared<CtrlEU>(DEBUG_POPUP_ALWAYS_ASK_AGE != 1);
        // Read through at every use: the host may set or change them after the start.
        _ctrl->setController(CtrlEU::Controller{[this] { show(*_ctrl); },
                                                [this] {
                                                    if (allFormsClosedFun) allFormsClosedFun();
                                                },
                                                [this] { return popupSize; }});
        _ctrl->setConsentServer(ConsentSettings::serverBase());
    }
    if (root) root->addChild(_ctrl);
    // The popups are laid out for a height of 768: a 2048 by 1152 area gives scale 1.5, centre
    // (1024, 576) and aspect 1.78. A height of 0 would divide by zero, so the aspect is then 1.
    double scale = height / 768.0;
    _ctrl->setScaleX(scale);
    _ctrl->setScaleY(scale);
    _ctrl->setPosition(width / 2.0, height / 2.0);
    _ctrl->setAspectStageWH(height > 0 ? double(width) / height : 1);

    // A stored answer of 1 needs no server: the built-in settings script is enough. No answer, or
    // another value, starts the request together with the frame count that limits the wait for it.
    Value agree = _ctrl->getVal("int_agree");
    if (!agree.isEmpty() && agree.asInt() == 1) {
        loadPopupSettings();
        return;
    }
    loadPopupData();
    _waitCount = 0;
    if (!_waitTick)
        _waitTick =
            _app.stage().addEventListener(Event::ENTER_FRAME, [this](Event&) { efPopup(); });
}

// Before init there is no controller: reads give an empty value, and the setter below drops what
// it is given.
Value PrivacyPolicy::getGlobalValue(const std::string& name) const {
    return _ctrl ? _ctrl->getVal(name) : Value();
}

void PrivacyPolicy::setGlobalValue(const std::string& name, const Value& value) {
    if (_ctrl) _ctrl->setVal(name, value);
}

void PrivacyPolicy::makeCallbackToServer(bool checkCallBackVar) {
    if (_ctrl) _ctrl->makeCallbackToServer(checkCallBackVar);
}

// The returned pointer shares ownership with the controller's own, so a caller may hold it longer
// than this call. It is null before init.
SpritePtr PrivacyPolicy::btnMainPrivacy() const {
    return _ctrl ? std::static_pointer_cast<Sprite>(_ctrl->btnMainPrivacy().shared_from_this())
                 : nullptr;
}

SpritePtr PrivacyPolicy::btnMainConsent() const {
    return _ctrl ? std::static_pointer_cast<Sprite>(_ctrl->btnMainConsent().shared_from_this())
                 : nullptr;
}

void PrivacyPolicy::loadPopupSettings() {
    Log::line("[ccccccccccccccccccccc LOADPOPUPSETTINGS]:");
    _script = _ctrl->defaultSettingsData();
    _hasScript = true;
    _ctrl->parse(_script);
    // Read after parse, so a value set by the script is the one that counts.
    setConsentScaleFrom("int_btn_consent");
}

void PrivacyPolicy::loadPopupData() {
    std::string url = ConsentSettings::serverBase() + "consent.php?" +
                      "&application_id=" + UrlEncoding::encodeComponent(_platform.applicationID()) +
                      "&os=" + UrlEncoding::encodeComponent(_platform.platformOS());
    _popupRequest = std::make_unique<WebLoader>();
    _popupRequest->addEventListener(WebEvent::COMPLETE, [this](Event& e) {
        // Once a script has been taken, a later answer is dropped, so it cannot run over the one
        // in use.
        if (_hasScript) return;
        std::string body = static_cast<WebEvent&>(e).body();
        if (severStringLoaded) severStringLoaded();
        // DEBUG_POPUPS_DATA, when set, takes the place of the server's answer.
        _script = DEBUG_POPUPS_DATA ? std::string(DEBUG_POPUPS_DATA) : std::move(body);
        _hasScript = true;
        _popupRequest->close();
        _popupRequest.reset();
        // Only a start that waits for the popup flow can hang on a script that does nothing.
        const bool flowAwaited = getGlobalValue("int_agree").isEmpty();
        // Noted before parse, because the script may end the flow while it is being parsed. If the
        // count is 0 here and 1 afterwards, the flow is over and no watch is started. Taking it
        // after parse would make such a script look idle.
        _flowEndsAtArrival = _ctrl->flowEnds();
        _ctrl->parse(_script);
        if (!flowAwaited || _ctrl->flowEnds() != _flowEndsAtArrival) return;
        if (_ctrl->lastParseTook() == 0) {
            // Nothing in it is a script: no need to wait to know that it will show nothing.
            Log::line(
                "[PrivacyPolicy] the consent answer holds no script; the built-in script "
                "takes over");
            applyFallbackAndReport();
            return;
        }
        watchArrivedScript();
    });
    _popupRequest->addEventListener(WebEvent::IO_ERROR, [this](Event&) {
        Log::line("\t!!!!\tERROR [PrivacyPolice] loadPopupData: " + _popupRequest->url());
        _popupRequest->close();
        _popupRequest.reset();
        applyFallbackAndReport();
    });
    _popupRequest->load(WebRequest::get(url));
}

void PrivacyPolicy::efPopup() {
    // Counts frames: with a limit of N the fallback comes on frame N + 1. Unlike a failed request,
    // this path does not call makeCallbackToServer itself. loadDefaultGlobVar sets _hasScript, so
    // the block below ends the wait in the same frame.
    if (!_hasScript && ++_waitCount > POPUP_REQUST_DELAY) {
        if (_popupRequest) _popupRequest->close();
        _popupRequest.reset();
        loadDefaultGlobVar();
    }
    if (_hasScript && _waitTick) {
        _app.stage().removeEventListener(_waitTick);
        _waitTick = 0;
    }
}

// A 200 answer may be empty, garbage or a captive portal's page (which gives way at once), or a
// script that neither shows a popup nor ends the flow: the start would wait on it for good. One
// that shows nothing of its popup on screen and has not ended the flow when the wait is over
// gives way to the fallback, as a silent server does; a popup of invisible control elements
// counts as nothing. A popup that waits for the player is left alone however long the player
// takes.
void PrivacyPolicy::watchArrivedScript() {
    // Each arrived script gets the full wait; a listener already running is reused, since a second
    // one would count every frame twice.
    _arrivedCount = 0;
    if (!_arrivedTick)
        _arrivedTick = _app.stage().addEventListener(Event::ENTER_FRAME,
                                                     [this](Event&) { efScriptArrived(); });
}

bool PrivacyPolicy::scriptActed() const {
    return _ctrl->flowEnds() != _flowEndsAtArrival || seenOnScreen(_ctrl->curPopUp());
}

void PrivacyPolicy::efScriptArrived() {
    // An ended flow stops the watch at once. Otherwise the frames are counted first, and whether a
    // popup can be seen is asked only once, when the count passes the limit.
    if (_ctrl->flowEnds() == _flowEndsAtArrival && ++_arrivedCount <= POPUP_REQUST_DELAY) return;
    _app.stage().removeEventListener(_arrivedTick);
    _arrivedTick = 0;
    if (scriptActed()) return;
    Log::line("[PrivacyPolicy] the consent script showed no popup and did not end the flow in " +
              std::to_string(POPUP_REQUST_DELAY) + " ticks; the built-in script takes over");
    applyFallbackAndReport();
}

// As when the request fails: the fallback, then, with no answer stored, the report at once.
void PrivacyPolicy::applyFallbackAndReport() {
    // The fallback is parsed first because it may itself store int_agree; the report goes out only
    // if that is still empty afterwards.
    loadDefaultGlobVar();
    if (getGlobalValue("int_agree").isEmpty()) makeCallbackToServer(false);
}

void PrivacyPolicy::loadDefaultGlobVar() {
    Log::line("[PrivacyPolicy] loadDefaultGlobVar()");
    _script = FALLBACK_SCRIPT;
    // Marks the wait as over for efPopup and makes the request's handler ignore an answer that
    // comes later.
    _hasScript = true;
    _ctrl->parse(_script);
    setConsentScaleFrom("int_agree");
}

void PrivacyPolicy::setConsentScaleFrom(const std::string& name) {
    if (!_ctrl) return;
    Value v = getGlobalValue(name);
    // The value is used directly as the horizontal scale: 1 gives the button its full width, while
    // 0 or an empty value leaves it none.
    _ctrl->btnMainConsent().setScaleX(v.isEmpty() ? 0 : v.asDouble());
}

// ---- policy text ---------------------------------------------------------------------------

void PrivacyPolicy::getTextFromHtml() {
    // The loader and its handlers are made once and reused by each retry. A failure closes the
    // loader but keeps it; the next attempt comes from efLoadingTextFromServer.
    if (!_textRequest) {
        _textRequest = std::make_unique<WebLoader>();
        _textRequest->addEventListener(WebEvent::COMPLETE, [this](Event& e) {
            // A completed answer ends the retries, whatever its length.
            if (_retryTick) _app.stage().removeEventListener(_retryTick);
            _retryTick = 0;
            updText(static_cast<WebEvent&>(e).body(), true);
        });
        _textRequest->addEventListener(WebEvent::IO_ERROR, [this](Event&) {
            std::string url = _textRequest->url();
            _textRequest->close();
            Log::line("[errorPrivacyLoad]: " + url);
        });
    }
    _textRequest->load(WebRequest::get(
        TEXT_URL() + "?application_id=" + UrlEncoding::encodeComponent(_platform.applicationID()) +
        "&os=" + UrlEncoding::encodeComponent(_platform.platformOS())));
}

void PrivacyPolicy::efLoadingTextFromServer() {
    // Once the notice's root has moved to another frame than the one EUzone noted, the retries
    // stop for good. Before EUzone, or after the root is destroyed, lock() gives null and this
    // check is skipped.
    if (auto root = _barRoot.lock()) {
        auto* sprite = dynamic_cast<Sprite*>(root.get());
        if (sprite && sprite->currentFrame() != _barRootPose) {
            // Only the retries stop: a request on its way still shows its answer.
            if (_retryTick) _app.stage().removeEventListener(_retryTick);
            _retryTick = 0;
            return;
        }
    }
    // The field's own text serves as the state: retries run only while the connect message stands
    // there, so a cached policy on display stops them. Changing how that message is set would
    // break this comparison.
    if (_retryCount >= CALL_TRY_MAX || _txt->text() != TXT_PLEASE_CONNECT) return;
    // Drops by one per frame event, so CALL_TRY_EVERY_SEC is used here as a number of frames.
    if (--_retryCountdown <= 0) {
        _retryCountdown = CALL_TRY_EVERY_SEC;
        ++_retryCount;
        getTextFromHtml();
    }
}

void PrivacyPolicy::updText(const std::string& text, bool fromHtml) {
    // Any earlier paging ends first; otherwise its next tick would move _endY and could write the
    // old text to the cache over the new one.
    stopPages();
    // Counted in code points, not bytes, so accented or non-Latin text is held to the same length.
    // A text that is too short is not cached, and the stored copy survives.
    if (HtmlText::codePointCount(text) < MIN_TEXT_LEN) {
        _txt->setBoxSize(_txt->boxWidth(), 100);
        TextFormat big;
        big.size = 35;
        _txt->setDefaultTextFormat(big);
        _txt->setText(TXT_PLEASE_CONNECT);
        _txt->setY(_endY);
        placeThumb();
        return;
    }
    _txt->setY(TEXT_TOP);
    placeThumb();
    // A provisional height; the one-page path below replaces it with the measured one.
    _txt->setBoxSize(_txt->boxWidth(), 15000);
    _txt->setDefaultTextFormat(_authoredFormat);

    // The order matters. Cleaning comes first, so a 300 KB page with a 200 KB body is not cut;
    // styling comes last, so the added font tags neither use up the limit nor get split by it.
    // Cached text was cleaned before it was stored.
    std::string html = PolicyText::styleLinks(
        PolicyText::capped(fromHtml ? PolicyText::cleaned(text) : text), LINK_COLOR);
    if (html.size() > SMALL_PAGE_BYTES) {
        // Even reading it would take most of a tick: read, cut and measured over later ticks.
        _pages->startFrom(std::move(html), _txt->defaultTextFormat());
        startPages();
        return;
    }
    HtmlText::Parsed parsed = HtmlText::parse(html, _txt->defaultTextFormat(), true);
    std::vector<std::string> pages = PolicyText::pages(parsed, PolicyPages::PAGE_COST);
    if (pages.size() > 1) {
        // Too much to lay out in one tick: pages, measured one a tick.
        _pages->start(std::move(pages));
        startPages();
        return;
    }
    _txt->setHtmlText(html);
    writeCache("privacypolicy.ptx", _txt->htmlText());

    // For a text 1000 high the box becomes 1100 and _endY 400 - 1100 = -700, so with a start of
    // -340 the text can travel 360 units.
    double height = _txt->textHeight() + 100;
    _txt->setBoxSize(_txt->boxWidth(), height);
    _endY = TEXT_BOTTOM - height;
}

void PrivacyPolicy::startPages() {
    // What onPagesTick would compute for a height of 0, used until the first step has measured
    // something.
    _endY = TEXT_BOTTOM - 100;
    _pagesTick =
        _app.stage().addEventListener(Event::ENTER_FRAME, [this](Event&) { onPagesTick(); });
}

void PrivacyPolicy::onPagesTick() {
    bool done = _pages->step();
    // The height is taken anew after each step, so the scroll range follows what has been measured
    // so far and the thumb shifts with it. The cache is written only when the last step is done: a
    // text stopped halfway leaves the previous copy.
    _endY = TEXT_BOTTOM - (_pages->height() + 100);
    placeThumb();
    if (!done) return;
    if (_pagesTick) _app.stage().removeEventListener(_pagesTick);
    _pagesTick = 0;
    writeCache("privacypolicy.ptx", _pages->html());
}

void PrivacyPolicy::stopPages() {
    if (_pagesTick) _app.stage().removeEventListener(_pagesTick);
    _pagesTick = 0;
    if (_pages) _pages->clear();
}

void PrivacyPolicy::placeThumb() {
    // The text moves up while the thumb moves down, so the position is carried over as a fraction.
    // From -340 to -700, a text at -520 gives t = 0.5 and the thumb stands at -260 + 555 * 0.5 =
    // 17.5. An empty span puts it at the top.
    double span = _endY - _startY;
    double t = span == 0 ? 0 : (_txt->y() - _startY) / span;
    _thumb->setY(THUMB_TOP + (THUMB_BOTTOM - THUMB_TOP) * t);
    // The view's own units: it is centred on the stage and scaled to its height.
    if (_pages && _pages->active()) _pages->place(-384, 384);
}

std::string PrivacyPolicy::readCache(std::string_view file) const {
    FileStore& files = _app.service<Storage>().files(Folder::Private);
    return LengthPrefixedText::read(files, std::string(DIRECTORY) + "/" + std::string(file));
}

void PrivacyPolicy::writeCache(std::string_view file, std::string_view text) {
    // A text too long for the file, or a failed write, is logged by the file layer and leaves
    // the previous copy in place: the next run shows that one until a fresh page arrives.
    FileStore& files = _app.service<Storage>().files(Folder::Private);
    LengthPrefixedText::write(files, std::string(DIRECTORY) + "/" + std::string(file), text);
}

// ---- policy view ---------------------------------------------------------------------------

bool PrivacyPolicy::shown() const {
    return _view->parent() != nullptr;
}

void PrivacyPolicy::show(DisplayObject& object) {
    Stage* stage = object.stage();
    if (!stage) {
        Log::line("[PrivacyPolicy] the policy view was asked for off the stage");
        return;
    }
    // Calling show again while the view is open must not add the listeners twice, since only one
    // set of ids is kept for removal; the view is just placed again.
    if (!_scrolling) {
        _scrolling = true;
        _scrollTickId =
            _view->addEventListener(Event::ENTER_FRAME, [this](Event&) { onScrollTick(); });
        _viewDownId =
            _view->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event& e) { onViewDown(e); });
        _viewWheelId = _view->addEventListener(PointerEvent::MOUSE_WHEEL, [this](Event& e) {
            e.stopPropagation();
            scrollBy(static_cast<PointerEvent&>(e).delta() * WHEEL_LINE);
        });
        // The release is listened for on the stage, because the pointer may have left the view by
        // then and the drag would go on. The stage is remembered so that disposeScrolling takes
        // the listener off the same one.
        _stageOfUp = stage;
        _stageUpId = stage->addEventListener(
            PointerEvent::MOUSE_UP, [this](Event&) { _pressed = false; }, true);
    }
    stage->addChild(_view);
    _view->setPosition(stage->stageWidth() / 2, stage->stageHeight() / 2);
    _view->setScale(stage->stageHeight() / 768.0);
}

void PrivacyPolicy::hide() {
    if (!shown()) return;
    disposeScrolling();
    _view->parent()->removeChild(_view.get());
}

void PrivacyPolicy::disposeScrolling() {
    if (!_scrolling) return;
    _scrolling = false;
    _pressed = false;
    _view->removeEventListener(_scrollTickId);
    _view->removeEventListener(_viewDownId);
    _view->removeEventListener(_viewWheelId);
    if (_stageOfUp) _stageOfUp->removeEventListener(_stageUpId);
    _stageOfUp = nullptr;
}

void PrivacyPolicy::disposeLoading() {
    if (_retryTick) _app.stage().removeEventListener(_retryTick);
    _retryTick = 0;
    if (_textRequest) _textRequest->close();
}

// In the view's own units, so a drag moves the text exactly with the pointer at any scale: with
// the view at 1.5, 30 stage units are 20 here.
double PrivacyPolicy::viewPointerY() const {
    const Stage& stage = _app.stage();
    return _view->globalToLocal({stage.mouseX(), stage.mouseY()}).y;
}

void PrivacyPolicy::onViewDown(Event& event) {
    event.stopPropagation();
    // The drag's starting point; without it the first tick would jump by the distance from the
    // previous press.
    _lastPointerY = viewPointerY();
    auto* target = dynamic_cast<DisplayObject*>(event.target());
    auto* close = dynamic_cast<DisplayContainer*>(_close);
    // The press may land on a part inside the close button, so its descendants count as well.
    // Returning here keeps a press on the button from starting a drag.
    if (target && (target == _close || (close && close->contains(target)))) {
        hide();
        return;
    }
    _pressed = true;
}

// The drag is sampled once a frame rather than per pointer event; each tick moves the text by the
// distance since the last one.
void PrivacyPolicy::onScrollTick() {
    if (!_pressed) return;
    double pointerY = viewPointerY();
    double dy = pointerY - _lastPointerY;
    _lastPointerY = pointerY;
    scrollBy(dy);
}

// A positive dy moves the text down, towards its beginning. With a range of -700 to -340, a wheel
// step of 18 from -350 would give -332 and is held at -340.
void PrivacyPolicy::scrollBy(double dy) {
    double y = _txt->y() + dy;
    if (y > _startY) y = _startY;
    if (y < _endY) y = _endY;
    _txt->setY(y);
    placeThumb();
}

// ---- EU zone -------------------------------------------------------------------------------

void PrivacyPolicy::EUzone(DisplayContainer* root, int barHeight) {
    if (!root) return;
    // The root must already be owned by a shared pointer. What is kept does not hold it alive, so
    // the answer's handler has to lock it again.
    _euRoot = std::static_pointer_cast<DisplayContainer>(root->shared_from_this());
    show_EUbar = true;
    if (barHeight != 0) _barHeight = barHeight;
    _barRoot = _euRoot;
    auto* sprite = dynamic_cast<Sprite*>(root);
    // The frame efLoadingTextFromServer compares with later. The 0 for a root that is no Sprite is
    // not used there, as the same cast fails.
    _barRootPose = sprite ? sprite->currentFrame() : 0;

    _euRequest = std::make_unique<WebLoader>();
    _euRequest->addEventListener(WebEvent::COMPLETE, [this](Event& e) {
        std::string agreed = readCache("agree.ptx");
        // Read when the answer arrives, so an agreement given meanwhile counts. A missing or
        // non-numeric text converts to 0, meaning not agreed; saveAgree stores "1".
        if (std::strtod(agreed.c_str(), nullptr) != 0 && DEBUG != 1) return;
        // The last argument turns exceptions off: a malformed body gives a discarded value, and
        // the bar is not shown.
        auto json = nlohmann::json::parse(static_cast<WebEvent&>(e).body(), nullptr, false);
        if (json.is_discarded() || !json.is_object()) return;
        auto text = [&json](const char* key) {
            auto it = json.find(key);
            return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        auto ans = json.find("ans");
        // Only the JSON boolean true counts; the string "true" or the number 1 does not.
        bool yes = ans != json.end() && ans->is_boolean() && ans->get<bool>();
        if (!yes && DEBUG != 1) return;
        auto barRoot = _euRoot.lock();
        // hideBar may have been called, or the root destroyed, while the request was on its way.
        if (!show_EUbar || !barRoot) return;
        _bar->show(*barRoot, _barHeight, text("text_msg"), text("learn_more_msg"),
                   text("learn_more_link"), text("okay_button_msg"));
    });
    _euRequest->addEventListener(WebEvent::IO_ERROR, [this](Event&) {
        std::string url = _euRequest->url();
        _euRequest->close();
        Log::line("[errorPrivacyEUzone]: " + url);
    });
    _euRequest->load(WebRequest::get(ConsentSettings::serverBase() + "cookie.privacy.php"));
}

void PrivacyPolicy::saveAgree() {
    writeCache("agree.ptx", "1");
}

void PrivacyPolicy::hideBar() {
    // Cleared even when the bar is not up, so an answer still on its way does not bring it back;
    // EUzone sets it again.
    show_EUbar = false;
    if (_bar->parent()) _bar->parent()->removeChild(_bar.get());
}

}  // namespace privacy
