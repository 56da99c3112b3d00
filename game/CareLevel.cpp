#include "game/CareLevel.h"

#include <array>
#include <cmath>
#include <memory>

#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace game {

using platform::Event;
using platform::Sprite;

namespace {

const char* const STEP_BUBBLE[] = {"sponge", "shower", "towel"};
const char* const STEP_HORSE[] = {"shampooremove", "bubblesremove", "waterremove"};

const std::string& nameOf(Event& event) {
    static const std::string none;
    auto* target = dynamic_cast<platform::DisplayObject*>(event.target());
    return target ? target->name() : none;
}

void goTo(Sprite* s, int pose) {
    if (s) s->gotoAndStop(pose);
}

void goTo(Sprite* s, const std::string& label) {
    if (s) s->gotoAndStop(label);
}

}  // namespace

CareLevel::CareLevel(ScreenHost& host, platform::Application& app, platform::SpritePtr screen,
                     int level)
    : _host(host), _app(app), _screen(std::move(screen)), _settings(CareSettings::of(level)) {}

CareLevel::~CareLevel() {
    if (_tick) _screen->removeEventListener(_tick);
}

void CareLevel::start() {
    // The screen's own tick runs before any sprite of it moves on in that tick.
    _tick = _screen->addEventListener(Event::ENTER_FRAME, [this](Event&) { tick(); });
    if (Sprite* h = hand()) {
        // The hand shows what is carried; taps go to what lies beneath it.
        h->setMouseEnabled(false);
        h->setMouseChildren(false);
        platform::Stage& stage = _app.stage();
        placeHand({stage.mouseX(), stage.mouseY()});
    }
    _app.stage().setPointerVisible(false);
}

// ---- Parts -----------------------------------------------------------------------------

Sprite* CareLevel::part(const std::string& name) const {
    return _screen->child<Sprite>(name);
}

Sprite* CareLevel::horse(int k) const {
    return part("horse" + std::to_string(k));
}

Sprite* CareLevel::pop(int k) const {
    return part("pop" + std::to_string(k));
}

Sprite* CareLevel::hand() const {
    return part("mousepointer");
}

std::string CareLevel::propOfState(int pose) {
    switch (pose) {
        case 3:
        case 11:
            return "food1";
        case 5:
        case 13:
            return "food2";
        case 7:
        case 15:
            return "food3";
        case 9:
            return "food4";
        case 17:
            return "food5";
        case 19:
            return "item1";
        case 21:
            return "item2";
        case 23:
            return "item3";
        case 25:
            return "item4";
        default:
            return {};
    }
}

bool CareLevel::over(const platform::DisplayObject& other) const {
    Sprite* h = hand();
    return h && h->hitTestObject(other);
}

bool CareLevel::grabs(const platform::DisplayObject& other) const {
    Sprite* h = hand();
    if (!h) return false;
    // The whole hand is a finger's width and more: at the edge of a prop it would reach the
    // neighbour, which may come first in the pick-up order. The grab zone is the finger.
    platform::DisplayObject* zone = h->getChildByName("grabMc");
    return zone ? zone->hitTestObject(other) : h->hitTestObject(other);
}

void CareLevel::nodTheBin() {
    Sprite* bin = part("dustbinMc");
    if (bin && bin->currentFrame() == 1 && bin->totalFrames() > 1) bin->gotoAndPlay(2);
}

bool CareLevel::rubbingPlace() const {
    Sprite* h = hand();
    int step = h ? _settings.stepForTool(h->currentFrame()) : 0;
    for (int k = 1; k <= 4 && step; ++k) {
        Sprite* bubble = pop(k);
        Sprite* horse = this->horse(k);
        platform::DisplayObject* zone = horse ? horse->getChildByName("h_hit") : nullptr;
        if (bubble && zone && bubble->currentFrame() == step && over(*zone)) return true;
    }
    return false;
}

// ---- Pointer ---------------------------------------------------------------------------

void CareLevel::follow(Event& event) {
    if (auto* pointer = dynamic_cast<platform::PointerEvent*>(&event))
        placeHand({pointer->stageX(), pointer->stageY()});
}

void CareLevel::placeHand(platform::Point stagePoint) {
    Sprite* h = hand();
    if (!h || !h->parent()) return;
    platform::Point p = h->parent()->globalToLocal(stagePoint);
    h->setPosition(p.x, p.y);
}

void CareLevel::click(Event& event) {
    if (_finished) return;
    const std::string& name = nameOf(event);
    Sprite* control = part("pauseMc");
    if (name == "pause_btn") {
        pauseFun();
        goTo(control, 2);
    } else if (name == "p_Btn") {
        resumeFun();
        goTo(control, 1);
    } else {
        return;
    }
    // The button under the finger has just gone: the hand comes back without waiting for a move.
    hideOverControls();
}

void CareLevel::down(Event& event) {
    if (_finished) return;
    follow(event);
    // A press on what covers the level is not meant for the props beneath it.
    if (_host.dialogUp()) return;
    Sprite* h = hand();
    if (!h) return;
    bool empty = h->currentFrame() == EMPTY_HAND;
    for (const auto& [name, pose] : _settings.pickUps) {
        Sprite* prop = part(name);
        if (!prop || !grabs(*prop)) continue;
        if (empty)
            h->gotoAndStop(pose);
        else if (_settings.stepForTool(h->currentFrame()))
            nodTheBin();  // a tool stays until it goes in the bin; the bin says so
        return;
    }
}

void CareLevel::up(Event& event) {
    if (_finished) return;
    follow(event);
    if (_host.dialogUp()) return;
    Sprite* h = hand();
    if (!h) return;
    int carried = h->currentFrame();
    if (carried >= 2 && carried <= 9) return deliver(carried);
    if (carried >= 10 && carried <= 13) {
        // A tool stays in the hand for the next stroke unless it goes into the bin. Let go
        // anywhere but where it can rub, the bin nods to show the way out.
        Sprite* bin = part("dustbinMc");
        if (!bin || !grabs(*bin)) {
            if (!rubbingPlace()) nodTheBin();
            return;
        }
        h->gotoAndStop(EMPTY_HAND);
        _host.soundBoard().stopShower();
        _host.soundBoard().wrongclicksound();
    }
}

void CareLevel::deliver(int handPose) {
    Sprite* h = hand();
    int request = _settings.requestFor(handPose);
    for (int k : _settings.horses) {
        Sprite* horse = this->horse(k);
        Sprite* bubble = pop(k);
        if (!horse || !bubble || !request || bubble->currentFrame() != request || !grabs(*horse))
            continue;
        h->gotoAndStop(EMPTY_HAND);
        horse->gotoAndStop(_settings.feedingLabel(request));
        _host.soundBoard().pickupsound();
        return;
    }
    Sprite* bin = part("dustbinMc");
    bool thrown = bin && grabs(*bin);
    h->gotoAndStop(EMPTY_HAND);
    if (thrown) _host.soundBoard().wrongclicksound();
}

void CareLevel::move(Event& event) {
    if (_finished) return;
    follow(event);
    if (!hand()) return;
    hideOverControls();
    if (_settings.washPose) rub();
}

void CareLevel::hideOverControls() {
    Sprite* h = hand();
    if (!h) return;
    bool onControl = false;
    if (platform::DisplayObject* more = _screen->getChildByName("moreBtn"))
        onControl |= over(*more);
    // Of the pause control only its button counts: paused, the control is a wide panel over the
    // horses, and a hand that vanished all around it would leave a child pointing at nothing.
    if (Sprite* pause = part("pauseMc"))
        for (const char* button : {"pause_btn", "p_Btn"})
            if (platform::DisplayObject* b = pause->getChildByName(button)) onControl |= over(*b);
    for (Sprite* toggle : {_host.soundBoard().snd_mc.get(), _host.soundBoard().snd_mc1.get()})
        if (toggle) onControl |= over(*toggle);
    h->setVisible(!onControl);
}

void CareLevel::rub() {
    // Every horse is judged against the stroke as it was made: the step that one horse finishes
    // empties the hand, and a second horse under the same stroke must still get its pose.
    Sprite* h = hand();
    int step = h ? _settings.stepForTool(h->currentFrame()) : 0;
    if (!step) return;
    std::array<std::weak_ptr<platform::DisplayObject>, 4> rubbed;
    for (int k = 1; k <= 4; ++k) {
        Sprite* bubble = pop(k);
        Sprite* horse = this->horse(k);
        if (!bubble || !horse || bubble->currentFrame() != step) continue;
        platform::DisplayObject* zone = horse->getChildByName("h_hit");
        auto* progress = horse->child<Sprite>("animMc");
        if (!zone || !progress || !over(*zone) || progress->currentFrame() > WASH_DONE) continue;
        rubbed[size_t(k - 1)] = progress->shared_from_this();
    }
    for (const auto& weak : rubbed) {
        if (_finished) return;
        auto progress = std::dynamic_pointer_cast<Sprite>(weak.lock());
        // A step finished on an earlier horse may have ended the level or moved this one on.
        if (progress && progress->stage()) progress->nextFrame();
    }
}

// ---- Pause -----------------------------------------------------------------------------

void CareLevel::pauseFun() {
    if (_finished || _paused) return;
    SoundBoard& sound = _host.soundBoard();
    if (sound.bgChannel) sound.bgChannel->stop();
    sound.stopShower();
    _paused = true;
    hold(true);
}

void CareLevel::resumeFun() {
    if (_finished || !_paused) return;
    _paused = false;
    SoundBoard& sound = _host.soundBoard();
    // The music comes back whatever its toggle showed before.
    sound.snd_mc->gotoAndStop(1);
    sound.bgsoundChannel();
    Sprite* h = hand();
    if (h && h->currentFrame() == SHOWER_HAND && !_dialogUp) sound.showerSound();
    if (!_dialogUp) hold(false);
}

void CareLevel::tick() {
    if (_finished) return;
    bool dialog = _host.dialogUp();
    if (dialog != _dialogUp) {
        _dialogUp = dialog;
        // The hand stays with the level beneath; over the cover the player needs a pointer.
        _app.stage().setPointerVisible(dialog);
        // The dialog leaves the sound to itself; only the play screen stands still. Coming
        // back, the shower in the hand sounds again if the dialog silenced it.
        if (!dialog && !_paused) {
            hold(false);
            Sprite* h = hand();
            auto& shower = _host.soundBoard().showersoundChannel;
            if (h && h->currentFrame() == SHOWER_HAND && !(shower && shower->playing()))
                _host.soundBoard().showerSound();
        }
    }
    if (standingStill()) hold(true);
}

void CareLevel::hold(bool still) {
    auto set = [still](platform::DisplayObject* o) {
        auto* s = dynamic_cast<Sprite*>(o);
        if (!s) return;
        if (still)
            s->stop();
        else
            s->play();
    };
    for (int k : _settings.horses) {
        if (Sprite* horse = this->horse(k)) set(horse->getChildByName("horse"));
        Sprite* bubble = pop(k);
        if (!bubble) continue;
        auto* life = bubble->child<Sprite>("life");
        // A bar at its end has done its work; it must not start over.
        if (life && (still || life->currentFrame() < COUNTDOWN_POSES)) set(life);
        set(bubble->find("scores.coin"));
        if (bubble->currentLabel() == "end") {
            auto* end = bubble->child<Sprite>("end");
            if (end && (still || end->currentFrame() < _settings.endLastPose)) set(end);
        }
    }
    // Between the last loss and its check the meter plays on by itself.
    if (Sprite* lives = part("lives")) {
        int pose = lives->currentFrame();
        if (pose > _settings.restingLives && pose < _settings.livesCheckPose()) set(lives);
    }
}

// ---- Reports of the sprites ------------------------------------------------------------

void CareLevel::award(int points) {
    if (_finished) return;
    _host.soundBoard().pointss();
    _host.addScore(points);
    showTheScore();
}

void CareLevel::showTheScore() {
    auto* text = dynamic_cast<platform::TextField*>(_screen->getChildByName("score_txt"));
    if (!text) return;
    double s = _host.currentScore();
    text->setText(s == std::floor(s) ? std::to_string(static_cast<long long>(s))
                                     : std::to_string(s));
}

void CareLevel::countdownEnded(int k, Sprite& bubble) {
    if (_finished) return;
    // Whatever the horse was doing for this request is cut off, and earns nothing.
    Sprite* horse = this->horse(k);
    if (horse && horse->currentFrame() != IDLE) {
        goTo(part(propOfState(horse->currentFrame())), 1);
        horse->gotoAndStop(IDLE);
    }
    if (Sprite* lives = part("lives")) lives->gotoAndStop(lives->currentFrame() + 1);
    if (_finished) return;
    bubble.gotoAndStop("end");
}

void CareLevel::feedingAwarded(int k, int state) {
    if (_finished) return;
    Sprite* bubble = pop(k);
    if (!bubble) return;
    goTo(bubble->child<Sprite>("scores"), state == 4 ? WATER_AWARD : FOOD_AWARD);
    goTo(part(propOfState(1 + 2 * state)), 1);
    bubble->gotoAndStop("end");
}

void CareLevel::stepDone(int k, int step) {
    if (_finished || step < 1 || step > 3) return;
    Sprite* bubble = pop(k);
    if (!bubble) return;
    goTo(bubble->child<Sprite>("scores"), step == 3 ? WATER_AWARD : FOOD_AWARD);
    bubble->gotoAndStop(STEP_BUBBLE[step - 1]);
    goTo(part("item" + std::to_string(step)), 1);
    goTo(hand(), EMPTY_HAND);
    goTo(horse(k), STEP_HORSE[step - 1]);
}

void CareLevel::washDone(int k) {
    if (_finished) return;
    Sprite* bubble = pop(k);
    if (!bubble) return;
    goTo(bubble->child<Sprite>("scores"), WATER_AWARD);
    bubble->gotoAndStop("end");
    goTo(hand(), EMPTY_HAND);
    goTo(part("item4"), 1);
    goTo(horse(k), IDLE);
}

void CareLevel::endAnimationDone(Sprite& bubble) {
    if (_finished) return;
    if (_host.currentScore() >= _settings.threshold)
        win();
    else
        bubble.gotoAndStop(1);
}

void CareLevel::livesChecked() {
    if (_finished) return;
    if (_host.currentScore() >= _settings.threshold)
        win();
    else
        lose();
}

void CareLevel::win() {
    _host.endLevel(_settings.level, true);
}

void CareLevel::lose() {
    _host.endLevel(_settings.level, false);
}

void CareLevel::finish() {
    if (_finished) return;
    _finished = true;
    // The pause had stopped the music; the next screens play it again if its toggle is on.
    if (_paused) _host.soundBoard().bgsoundChannel();
    goTo(hand(), EMPTY_HAND);
    _app.stage().setPointerVisible(true);
    for (int k : _settings.horses) {
        goTo(horse(k), IDLE);
        goTo(pop(k), "reast");
    }
}

}  // namespace game
