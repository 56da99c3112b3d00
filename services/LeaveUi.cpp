#include "services/LeaveUi.h"

#include "platform/core/Log.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/PointerEvent.h"
#include "platform/library/Library.h"

namespace services {
using platform::Event;
using platform::Keyboard;
using platform::KeyEvent;
using platform::PointerEvent;

LeaveUi::LeaveUi(platform::Stage& stage, LeaveHost& root, int width, int height)
    : _app(platform::Application::instance()),
      _stage(stage),
      _stageAlive(stage.weak_from_this()),
      _root(root) {
    // With no size given on a stage 1280 wide, w is 1216 and h is 1216 * 480 / 800 = 729.6. w and
    // h are doubles, so these divisions keep their fraction.
    double w = width, h = height;
    if (width <= 0 && height <= 0) {
        w = stage.stageWidth() * 0.95;
        h = w * DESIGN_HEIGHT / DESIGN_WIDTH;
    } else if (height <= 0) {
        h = w * DESIGN_HEIGHT / DESIGN_WIDTH;
    } else if (width <= 0) {
        w = DESIGN_WIDTH * h / DESIGN_HEIGHT;
    }
    // The size is cut to whole numbers before the ratios are taken, so the panels scale to the
    // size reported: 1216 x 729 gives 1.52 and 1.51875.
    _uiWidth = int(w);
    _uiHeight = int(h);
    _widthRatio = double(_uiWidth) / DESIGN_WIDTH;
    _heightRatio = double(_uiHeight) / DESIGN_HEIGHT;
    // Read once; centring uses these numbers, so a later change of the stage size does not move
    // the dialog.
    _stageWidth = int(stage.stageWidth());
    _stageHeight = int(stage.stageHeight());

    // The resume panel sits behind the question; only one of them is visible at a time.
    _resumeUi = makePanel("McLeaveResume", "resume_ui");
    _leaveUi = makePanel("McLeaveQuestion", "leave_ui");
    // The whole resume panel answers a tap, wherever on it the finger lands.
    _resumeUi->setMouseChildren(false);
    // The empty panel makePanel substitutes has no children and is logged there, so a missing
    // button is reported only for a panel with content.
    for (const char* button : {"leaveui_yes", "leaveui_no"}) {
        if (auto* s = _leaveUi->child<platform::Sprite>(button)) {
            s->setButtonMode(true);
            s->stop();
        } else if (_leaveUi->numChildren() > 0) {
            platform::Log::line(std::string("[LEAVEUI] the leave panel has no sprite ") + button);
        }
    }

    // These factors, about 0.495 and 0.493, shrink the inner numbers to the 386 x 148 area before
    // the dialog's own ratios apply: 742 becomes about 367 and 264 about 130.
    const double a = 386.0 / 780, b = 148.0 / 300;
    _banner.type = "horizontal";
    _banner.container = this;
    _banner.x = 206 * _widthRatio;
    _banner.y = 300 * _heightRatio;
    _banner.width = 386 * _widthRatio;
    _banner.height = 148 * _heightRatio;
    _banner.containerX = 20 * a * _widthRatio;
    _banner.containerY = 20 * b * _heightRatio;
    _banner.containerWidth = 742 * a * _widthRatio;
    _banner.containerHeight = 264 * b * _heightRatio;
    _banner.thumbnailSize = 242 * a * _widthRatio;

    // The callbacks on the stage and the application capture this, so their ids are kept for the
    // destructor to remove.
    _keyListener = _stage.addEventListener(KeyEvent::KEY_DOWN, [this](Event& e) { onKeyDown(e); });
    _deactivateListener =
        _app.addEventListener(Event::DEACTIVATE, [this](Event&) { onDeactivate(); });
    _activateListener = _app.addEventListener(Event::ACTIVATE, [this](Event&) {
        // The resume panel stays until the player taps it.
        _backgroundMode = false;
    });
    _exitingListener =
        _app.addEventListener(Event::EXITING, [this](Event&) { _root.activateSound(false); });

    setVisible(false);
    // The target test keeps an event that belongs to another object, such as a child, from being
    // taken for the dialog's own arrival.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
}

LeaveUi::~LeaveUi() {
    // A dialog kept past the end of its application finds the stage gone with it, and nothing
    // left to unsubscribe from.
    if (_stageAlive.expired()) return;
    _stage.removeEventListener(_keyListener);
    _app.removeEventListener(_deactivateListener);
    _app.removeEventListener(_activateListener);
    _app.removeEventListener(_exitingListener);
}

// Returns the panel hidden and already added as a child, so the order of the calls decides which
// panel lies in front.
platform::SpritePtr LeaveUi::makePanel(const std::string& className, const std::string& name) {
    auto& library = _app.service<platform::Library>();
    platform::SpritePtr panel = library.has(className) ? library.createSprite(className) : nullptr;
    if (!panel) {
        // Without its art the dialog still works (an empty panel), so a broken install can be
        // left by the keys as always.
        platform::Log::line("[LEAVEUI] no art for " + className + ", the panel stays empty");
        panel = std::make_shared<platform::Sprite>();
    }
    panel->setName(name);
    panel->stop();
    panel->setScaleX(_widthRatio);
    panel->setScaleY(_heightRatio);
    panel->setVisible(false);
    addChild(panel);
    return panel;
}

void LeaveUi::onKeyDown(Event& event) {
    auto* key = dynamic_cast<KeyEvent*>(&event);
    if (!key) return;
    switch (key->keyCode()) {
        case Keyboard::BACK:
            // The system would leave the application; the player is asked instead.
            event.preventDefault();
            putOnTop();
            showLeaveUI();
            break;
        case Keyboard::MENU:
            putOnTop();
            showLeaveUI();
            break;
        case Keyboard::SEARCH:
            break;
        default:
            // Volume and other hardware keys: the game goes quiet until something starts the
            // music again. A desktop keyboard is the child's to press: of its keys only the
            // media keys stand for a phone's.
            if (_app.device().handheld() || Keyboard::isVolumeKey(key->keyCode()))
                _root.activateSound(false);
            break;
    }
}

// Needs an owning shared_ptr, so it cannot work from the constructor. Without an owner it only
// logs, and the callers carry on.
void LeaveUi::putOnTop() {
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    if (!self) {
        platform::Log::line("[LEAVEUI] the dialog is not owned by a shared_ptr, it cannot show");
        return;
    }
    // Adding a child the stage has already only moves it to the front.
    _stage.addChild(std::move(self));
}

// Does nothing when the dialog is off the display. Callers still write fields afterwards, so the
// game must hold its own shared_ptr and not leave the stage as the only owner.
void LeaveUi::takeOff() {
    if (parent()) parent()->removeChild(this);
}

void LeaveUi::onAddedToStage() {
    setVisible(true);
    // A dialog larger than the stage overhangs equally on both sides: 1216 x 729 on 1280 x 720
    // lands at 32, -4.5.
    setPosition((_stageWidth - _uiWidth) / 2.0, (_stageHeight - _uiHeight) / 2.0);
    if (_tallyBirdShow) _tallyBirdShow(_banner);
    setAdVisibility(false);
}

void LeaveUi::onRemovedFromStage() {
    setVisible(false);
    setAdVisibility(true);
}

void LeaveUi::setAdVisibility(bool visible) {
    LeaveHost::AdMob* ad = _root.adMob();
    if (ad && ad->isSupported()) ad->setVisibility(visible);
}

void LeaveUi::showLeaveUI() {
    dispatch(EVENT_LEAVE_OPEN);
    // The buttons are wired at the first opening; the flag keeps later openings from adding a
    // second listener, which would run each answer twice.
    if (!_leaveButtonsSubscribed) {
        _leaveButtonsSubscribed = true;
        if (auto* yes = _leaveUi->getChildByName("leaveui_yes"))
            yes->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) { onYes(); });
        if (auto* no = _leaveUi->getChildByName("leaveui_no"))
            no->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) { onNo(); });
    }
    _leaveUi->setVisible(true);
    _resumeUi->setVisible(false);
    _resumeOn = false;
}

void LeaveUi::onYes() {
    _app.exit();
}

void LeaveUi::onNo() {
    takeOff();
    _resumeOn = false;
}

void LeaveUi::onDeactivate() {
    _backgroundMode = true;
    // The claim is read here before it is cleared below; the other order would show the panel on
    // the very trip the claim covers.
    if (!_root.preloaderActive() && !_root.tallybirdInterstitial()) displayResumeUI();
    // The cross-promotion client's claim covers one trip to the background only.
    if (_root.tallybirdInterstitial()) _root.setTallybirdInterstitial(false);
}

void LeaveUi::displayResumeUI() {
    platform::Log::line("[LEAVEUI] displayResumeUIonResumeUI");
    _root.activateSound(false);
    putOnTop();
    dispatch(EVENT_RESUME_OPEN);
    _leaveUi->setVisible(false);
    _resumeUi->setVisible(true);
    // This method runs at many deactivations, but the tap listener must be added once.
    if (!_resumeTapSubscribed) {
        _resumeTapSubscribed = true;
        _resumeUi->addEventListener(PointerEvent::CLICK, [this](Event&) { onResumeTap(); });
    }
    _resumeOn = true;
}

void LeaveUi::onResumeTap() {
    // Listeners are told while the panel is still visible and resumeOn still true; the sound comes
    // back last, after the dialog is gone.
    dispatch(EVENT_RESUME_CLOSE);
    _resumeUi->setVisible(false);
    takeOff();
    _resumeOn = false;
    _root.activateSound(true);
}

}  // namespace services
