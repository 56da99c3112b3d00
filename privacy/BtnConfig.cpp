/*
 * Builds a menu with a toggle, moves it to the nearest corner of the stage and removes it when its
 * host changes. makeWrapper() puts a new button into a wrapper that the caller adds to a host;
 * going on stage runs setUp(), which picks the corner, takes in the main buttons of PrivacyPolicy
 * and records the host and its pose. From then on onTick() compares that record with the present
 * on each frame of the stage. The tick listener sits on the stage, not on the button, so the
 * destructor has to take it off.
 */
#include "privacy/BtnConfig.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/library/Library.h"
#include "privacy/PrivacyPolicy.h"

namespace privacy {
using namespace platform;

namespace {
SpritePtr fromLibrary(const char* name, int poses) {
    Library& library = Application::instance().service<Library>();
    SpritePtr made = library.has(name) ? library.createSprite(name) : nullptr;
    if (made && made->totalFrames() >= poses) return made;
    Log::line(std::string("[BtnConfig] the art \"") + name +
              "\" is missing; a plain one stands in");
    made = std::make_shared<Sprite>();
    made->graphics().beginFill(0xFF9715);
    made->graphics().drawCircle(0, 0, 40);
    for (const char* holder : {"btnPrv", "btnCns"}) {
        auto h = std::make_shared<Sprite>();
        h->setName(holder);
        h->addChild(std::make_shared<Sprite>());
        made->addChild(h);
    }
    return made;
}

// The placeholder child of a holder gives way to the main button.
void putInto(Sprite& menu, const char* holder, const SpritePtr& button) {
    auto* h = dynamic_cast<DisplayContainer*>(menu.find(holder));
    if (!h || !button) return;
    // The comparison matters when setUp() runs again: the button already in place must not be
    // removed as if it were the placeholder.
    if (h->numChildren() > 0 && h->getChildAt(0) != button.get()) h->removeChildAt(0);
    h->addChildAt(button, 0);
}
}  // namespace

BtnConfig::BtnConfig() {
    _menu = fromLibrary("McBtnConfigMenu", 8);
    _btnConfig = fromLibrary("McBtnConfigToggle", 2);
    _menu->stop();
    _btnConfig->stop();
    _btnConfig->setVisible(false);
    addChild(_menu);
    addChild(_btnConfig);
    addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) {
        // The target test leaves out arrivals of the button's children, which must not run setUp()
        // again.
        if (e.target() == this) setUp();
    });
}

BtnConfig::~BtnConfig() {
    // The stage may have gone with its application before this button.
    if (auto stage = _tickStage.lock(); stage && _tickId) stage->removeEventListener(_tickId);
}

SpritePtr BtnConfig::makeWrapper() {
    Library& library = Application::instance().service<Library>();
    SpritePtr wrapper = library.has("BtnConfigMc") ? library.createSprite("BtnConfigMc") : nullptr;
    if (!wrapper) wrapper = std::make_shared<Sprite>();
    wrapper->setName("BtnConfigMc");
    wrapper->addChild(std::make_shared<BtnConfig>());
    return wrapper;
}

// On a 1280 by 768 stage the middle is (640, 384): (1000, 100) gives 2, (1000, 700) gives 3, (100,
// 700) gives 4, and (640, 700), on a middle line, gives 1.
int BtnConfig::cornerOf(double x, double y, double stageWidth, double stageHeight) {
    double midX = stageWidth / 2, midY = stageHeight / 2;
    if (x == midX || y == midY) return 1;
    bool right = x > midX, lower = y > midY;
    if (!lower) return right ? 2 : 1;
    return right ? 3 : 4;
}

void BtnConfig::setUp() {
    Stage* stage = this->stage();
    if (stage) {
        Point origin = localToGlobal({0, 0});
        _orientation = cornerOf(origin.x, origin.y, stage->stageWidth(), stage->stageHeight());
    } else {
        _orientation = 1;
    }
    // setUp() runs each time the button goes on stage; the stored ids keep a second run from
    // adding the listeners twice.
    if (!_toggleId)
        _toggleId =
            _btnConfig->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) { onToggle(); });
    // The odd pose of the corner: corners 1 to 4 give poses 1, 3, 5 and 7.
    _menu->gotoAndStop(1 + 2 * (_orientation - 1));
    alignBtnConfig();

    PrivacyPolicy& policy = PrivacyPolicy::INS();
    putInto(*_menu, "btnPrv", policy.btnMainPrivacy());
    SpritePtr consent = policy.btnMainConsent();
    putInto(*_menu, "btnCns", consent);

    DisplayContainer* wrapper = parent();
    // Kept to recognise the host later; onTick() compares this pointer but never follows it.
    _host = wrapper ? wrapper->parent() : nullptr;
    if (_host) _host->bringToFront(wrapper);
    auto* hostSprite = dynamic_cast<Sprite*>(_host);
    _hostPose = hostSprite ? hostSprite->currentFrame() : 0;
    // On the stage itself: a button whose host has left the stage gets no ticks of its own.
    if (!_tickId && stage) {
        _tickStage = stage->shared_from_this();
        _tickId = stage->addEventListener(Event::ENTER_FRAME, [this](Event&) { onTick(); });
    }
    // A scaleX above 0 marks the consent button as shown and picks the even pose beside the odd
    // one set above, so the bottom right corner goes from 5 to 6.
    if (consent && consent->scaleX() > 0) _menu->gotoAndStop(_menu->currentFrame() + 1);
}

void BtnConfig::alignBtnConfig() {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    DisplayContainer* wrapper = parent();
    if (!wrapper) return;
    if (policy.btnConfigMagnetCorner) {
        // Far beyond the stage in the direction of the corner; the limits below bring the button
        // back to the edge.
        static constexpr double FAR = 5000;
        double x = _orientation == 2 || _orientation == 3 ? FAR : -FAR;
        double y = _orientation == 3 || _orientation == 4 ? FAR : -FAR;
        wrapper->setPosition(x, y);
    }
    wrapper->setScale(policy.btnConfigSize);

    double border = policy.btnConfigBorder - 10;
    double halfW = std::trunc(_btnConfig->DisplayObject::width() / 2);
    double halfH = std::trunc(_btnConfig->DisplayObject::height() / 2);
    Stage* stage = this->stage();
    if (!stage) return;
    Point origin = localToGlobal({0, 0});
    // Keeps the toggle's half width plus the border inside both edges. With a half width of 40 and
    // btnConfigBorder at -12 the border is -22 and the margin 18, so on a stage 1280 wide an
    // origin at 5000 ends at 1262 and one at -5000 at 18.
    double x = std::max(halfW + border, std::min(stage->stageWidth() - (halfW + border), origin.x));
    double y =
        std::max(halfH + border, std::min(stage->stageHeight() - (halfH + border), origin.y));
    // The limited point is in stage coordinates, while setPosition() works in those of the
    // wrapper. The wrapper must already have its place and scale, or the conversion would be off.
    Point inParent = wrapper->globalToLocal({x, y});
    setPosition(inParent.x, inParent.y);
}

void BtnConfig::onToggle() {
    _menu->setVisible(!_menu->visible());
    _btnConfig->gotoAndStop(_menu->visible() ? 2 : 1);
}

void BtnConfig::onTick() {
    DisplayContainer* wrapper = parent();
    DisplayContainer* host = wrapper ? wrapper->parent() : nullptr;
    auto* hostSprite = dynamic_cast<Sprite*>(host);
    int pose = hostSprite ? hostSprite->currentFrame() : 0;
    if (stage() && host == _host && pose == _hostPose) return;
    // The listener goes before the wrapper: removing the wrapper may free this button with it, so
    // removeChild() has to stay the last step.
    if (auto tickStage = _tickStage.lock()) tickStage->removeEventListener(_tickId);
    _tickId = 0;
    if (host) host->removeChild(wrapper);
}

}  // namespace privacy
