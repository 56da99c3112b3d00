/*
 * Runs a banner from request to removal. A load is recorded in the shared settings and answered
 * later on the application clock, either with an error event or with a new strip on the stage and
 * LOADED. Side and visibility live in fields, so they can be set before a strip exists and are
 * applied to each new one. The view must be owned by a shared_ptr, since the delayed answer and
 * the tap reach it through weak_from_this().
 */
#include "platform/ads/TestAdBannerView.h"

#include "platform/ads/AdEvent.h"
#include "platform/ads/TestAdArt.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"

namespace platform {

TestAdBannerView::TestAdBannerView(std::shared_ptr<TestAdSettings> settings)
    : _settings(std::move(settings)) {}

TestAdBannerView::~TestAdBannerView() {
    if (Application::current()) destroy();
}

// The request is recorded before the checks, so refused ones are listed too. The outcome is fixed
// here: changing the settings while the answer is pending does not alter it. True only means that
// an answer was scheduled.
bool TestAdBannerView::load(const AdRequest& request) {
    _settings->requests.push_back({"banner", _adUnitId, request});
    Application* app = Application::current();
    if (!app || _adUnitId.empty() || !_settings->supported) {
        Log::line("[Platform] test ads: banner load refused (no unit id or unsupported)");
        return false;
    }
    int code = _settings->outcome();
    bool nonPersonalised = request.nonPersonalisedAds;
    std::weak_ptr<TestAdBannerView> self = weak_from_this();
    app->delayedCall(_settings->loadDelayMs, [self, code, nonPersonalised] {
        if (auto ad = self.lock()) ad->answer(code, nonPersonalised);
    });
    return true;
}

int TestAdBannerView::widthInPixels() const {
    Application* app = Application::current();
    return app ? app->stage().windowWidth() : 0;
}

// Example: a window 1080 pixels high at 320 dpi is 540 dp, which picks 50 dp, or 100 pixels. An
// unknown density counts as 160, where one dp is one pixel.
int TestAdBannerView::heightInPixels() const {
    Application* app = Application::current();
    if (!app) return 0;
    double dpi = app->device().screenDpi > 0 ? app->device().screenDpi : 160;
    double heightDp = app->stage().windowHeight() * 160 / dpi;
    int dp = heightDp <= 400 ? 32 : heightDp <= 720 ? 50 : 90;
    return int(dp * dpi / 160 + 0.5);
}

void TestAdBannerView::answer(int errorCode, bool nonPersonalised) {
    if (errorCode >= 0) {
        AdEvent e{AdEvent::ERROR, errorCode};
        dispatchEvent(e);
        return;
    }
    Application* app = Application::current();
    if (!app) return;
    _nonPersonalised = nonPersonalised;
    if (_strip && _strip->parent()) _strip->parent()->removeChild(_strip.get());
    Stage& stage = app->stage();
    // From window pixels to design units: 50 pixels in a window 720 high become 50/720 of
    // Stage::HEIGHT.
    double height = heightInPixels() * Stage::HEIGHT / std::max(1, stage.windowHeight());
    _strip = TestAdArt::banner(Stage::WIDTH, height, _adUnitId, _nonPersonalised);
    std::weak_ptr<TestAdBannerView> self = weak_from_this();
    _strip->find("body")->addEventListener(PointerEvent::CLICK, [self](Event&) {
        if (auto ad = self.lock()) ad->tapBody();
    });
    TestAdArt::keepOnTop(*_strip);
    place();
    stage.addChild(_strip);
    dispatch(AdEvent::LOADED);
    // Listeners of LOADED may have destroyed the strip or added objects above it, hence the second
    // check.
    if (_strip && _strip->parent()) _strip->parent()->bringToFront(_strip.get());
}

void TestAdBannerView::setAlignment(HorizontalAlign, VerticalAlign vertical) {
    // The smart size spans the full width, so only the vertical side matters.
    if (_vertical == vertical) return;
    _vertical = vertical;
    place();
}

void TestAdBannerView::place() {
    if (!_strip) return;
    _strip->setVisible(_visible);
    _strip->setPosition(0, _vertical == VerticalAlign::Top ? 0 : Stage::HEIGHT - _strip->height());
}

void TestAdBannerView::setVisible(bool visible) {
    if (_visible == visible) return;
    _visible = visible;
    if (_strip) _strip->setVisible(visible);
}

void TestAdBannerView::destroy() {
    if (!_strip) return;
    // Emptying the member first makes isLoaded() false before the removal, while the local pointer
    // keeps the strip alive through it.
    auto strip = std::move(_strip);
    if (strip->parent()) strip->parent()->removeChild(strip.get());
}

// Without leaving the application, a tap reports an opening and a closing at once, as nothing is
// actually opened.
void TestAdBannerView::tapBody() {
    if (!_settings->tapLeavesApplication) {
        dispatch(AdEvent::OPENED);
        dispatch(AdEvent::CLOSED);
        return;
    }
    dispatch(AdEvent::LEFT_APPLICATION);
    if (Application* app = Application::current()) app->deactivate();
}

}  // namespace platform
