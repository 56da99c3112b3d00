/*
 * Runs the game's banner, interstitial and rewarded ads over one ad network object and reports
 * outcomes as dispatched events. The constructor picks the ad unit ids and waits for consent;
 * initialise() then creates the ad objects and hooks the application's activation events, so those
 * objects are null until then. Interstitials are loaded first and shown later, either directly,
 * from a tick of the single timer, or at the end of a curtain counted in frames. The showing paths
 * share _showAds, which drops while the application is inactive, and the hold-off measured from
 * the last activation. Delayed fades clean up the curtain and the black rectangle afterwards.
 */
#include "services/AdMobAsV3.h"

#include <cmath>
#include <exception>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequestBuilder.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/Easing.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/motion/Tween.h"

namespace services {
using platform::AdEvent;
using platform::Event;

namespace {
// Returns a reference, so the network passed in has to live as long as the wrapper; with null, the
// application's test network service is used instead.
platform::AdNetwork& networkOf(platform::AdNetwork* given) {
    if (given) return *given;
    return platform::Application::instance().service<platform::TestAdNetwork>();
}

// Having a parent is what counts as being displayed here; null gives false, so callers can pass a
// curtain or rectangle that was never made.
bool onDisplay(const platform::DisplayObjectPtr& object) {
    return object && object->parent();
}

// Does nothing for null or for an object without a parent, so the clean-up paths can call it
// repeatedly on the same object without tracking who removed it first.
void takeOff(const platform::DisplayObjectPtr& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}
}  // namespace

// ---- construction and initialisation ---------------------------------------------------------

struct AdMobAsV3::RunState : platform::Service {
    explicit RunState(platform::Application&) {}
    int interstialShowedUp = 0;
    int interstialShowedUpMax = 8;
    bool _isInit = false;
};

AdMobAsV3::RunState& AdMobAsV3::run() {
    return platform::Application::instance().service<RunState>();
}

// Hands out a reference into the run state, so a caller can change the count as well as read it,
// and two wrappers in one run share it.
int& AdMobAsV3::interstialShowedUp() {
    return run().interstialShowedUp;
}

int& AdMobAsV3::interstialShowedUpMax() {
    return run().interstialShowedUpMax;
}

bool AdMobAsV3::isInit() {
    return run()._isInit;
}

AdMobAsV3::AdMobAsV3(platform::Stage& stage, std::string androidBannerId,
                     std::string androidInterstitialId, std::string iosBannerId,
                     std::string iosInterstitialId, int, int, bool, bool testEnabled,
                     bool preloadInterstital, std::string iosAppId, std::string androidRewardId,
                     std::string iosRewardId, ConsentSource* consent, platform::AdNetwork* network)
    : _stage(stage),
      _app(&platform::Application::instance()),
      _network(networkOf(network)),
      _consent(consent),
      _preloadInterstitial(preloadInterstital),
      _stageWidth(int(stage.stageWidth())),
      _stageHeight(int(stage.stageHeight())) {
    // Set before the support and consent checks, so isInit() is true even when this wrapper never
    // gets as far as initialise().
    run()._isInit = true;
    // The platform is told by finding "iOS" in the manufacturer text; any other text selects the
    // Android ids.
    bool ios = _app->device().manufacturer.find("iOS") != std::string::npos;
    if (testEnabled) {
        _bannerId = ios ? TEST_IOS_BANNER_ID : TEST_ANDROID_BANNER_ID;
        _interstitialId = ios ? TEST_IOS_INTERSTITIAL_ID : TEST_ANDROID_INTERSTITIAL_ID;
        _rewardId = ios ? TEST_IOS_REWARD_ID : TEST_ANDROID_REWARD_ID;
    } else {
        _bannerId = ios ? iosBannerId : androidBannerId;
        _interstitialId = ios ? iosInterstitialId : androidInterstitialId;
        _rewardId = ios ? iosRewardId : androidRewardId;
    }
    _iosAppId = std::move(iosAppId);
    _adIsVisible = true;

    _timer.addEventListener(platform::Timer::TIMER, [this](Event&) { timerTick(); });
    _timer.addEventListener(platform::Timer::TIMER_COMPLETE, [this](Event&) { timerComplete(); });

    // This return and the next leave the ad objects null. Later calls have to cope with that,
    // which is why the load and show methods test their pointers.
    if (!_network.isSupported()) {
        log("AdMob is not supported on this platform.");
        return;
    }
    if (!_consent) {
        log("no consent start-up to wait for: ads stay off");
        return;
    }
    // Consent may already have been settled before this wrapper was built, in which case no event
    // would be waited for; otherwise the listener id is kept so that it can be removed exactly
    // once.
    if (_consent->isInit()) {
        initialise();
    } else {
        _consentListener = _consent->consentEvents().addEventListener(
            ConsentSource::CONSENT_ACQUIRE, [this](Event&) { initialise(); });
    }
}

AdMobAsV3::~AdMobAsV3() {
    *_alive = false;
    // The listeners removed below capture this while the application and the consent source live
    // on, so leaving one registered would call into a destroyed object.
    _timer.stop();
    if (_consentListener) _consent->consentEvents().removeEventListener(_consentListener);
    _app->removeEventListener(_deactivateListener);
    _app->removeEventListener(_exitingListener);
    _app->removeEventListener(_activateListener);
    // The stage also outlives the wrapper, so whatever was put on it has to be taken off here.
    takeOff(_subBanner);
    takeOff(_secondBanner);
    takeOff(_transitionRec);
    if (_loadingMc) takeOff(_loadingMc->display());
}

void AdMobAsV3::log(const std::string& text) const {
    platform::Log::line("[AdMob] " + text);
}

void AdMobAsV3::initialise() {
    // Guards against a second run, which would create a second set of ad objects and register the
    // application listeners twice.
    if (_initialised) return;
    _initialised = true;
    if (_consentListener) {
        _consent->consentEvents().removeEventListener(_consentListener);
        // Zeroing the id tells the destructor that the consent listener is already gone.
        _consentListener = 0;
    }
    log(std::string("consent acquired, isIBA : ") + (_consent->isIBA() ? "true" : "false"));
    _network.initialise(_iosAppId);

    if (_network.isInterstitialSupported()) {
        // This one object serves every interstitial of the wrapper: later loads reuse it, so its
        // listeners are added once, here.
        _interstitial = _network.createInterstitial();
        _interstitial->setAdUnitId(_interstitialId);
        _interstitial->addEventListener(AdEvent::LOADED,
                                        [this](Event&) { log("Interstitial Ad loaded"); });
        _interstitial->addEventListener(AdEvent::ERROR, [this](Event& e) {
            onInterstitialError(static_cast<AdEvent&>(e).errorCode());
        });
        _interstitial->addEventListener(AdEvent::OPENED,
                                        [this](Event&) { onInterstitialOpened(); });
        _interstitial->addEventListener(AdEvent::CLOSED,
                                        [this](Event&) { onInterstitialClosed(); });
        _interstitial->addEventListener(AdEvent::LEFT_APPLICATION, [this](Event&) {
            dispatch(LEAVE_APPLICATION);
            if (_preloadInterstitial) loadInterstitialAd(false, 0, true);
        });
        if (_preloadInterstitial) loadInterstitialAd(false, 0, true);
    }

    // An empty reward id leaves _rewardedVideoAd null, and showRewardAd() then ends in
    // FAILED_LOAD.
    if (!_rewardId.empty() && _network.isRewardedVideoSupported()) {
        _rewardedVideoAd = _network.createRewardedVideo();
        _rewardedVideoAd->load(_rewardId, buildRequest());
        auto& v = *_rewardedVideoAd;
        v.addEventListener(AdEvent::LOADED, [this](Event&) { log("Reward Ad loaded"); });
        v.addEventListener(AdEvent::ERROR, [this](Event& e) {
            log("ERROR receiving Reward Ad, error code: '" +
                std::to_string(static_cast<AdEvent&>(e).errorCode()) + "'");
            dispatch(FAILED_LOAD);
        });
        v.addEventListener(AdEvent::OPENED, [this](Event&) {
            dispatch(REWARDED_OPENED);
            // Opening or starting a video clears the previous answer. Closing does not touch it,
            // so didReceiveReward() can still be asked after REWARDED_CLOSED, until the next video
            // opens.
            _rewardReceived = false;
        });
        v.addEventListener(AdEvent::VIDEO_STARTED, [this](Event&) {
            dispatch(REWARDED_STARTED);
            _rewardReceived = false;
        });
        v.addEventListener(AdEvent::LEFT_APPLICATION, [this](Event&) {
            dispatch(LEAVE_APPLICATION);
            _rewardedVideoAd->load(_rewardId, buildRequest());
        });
        v.addEventListener(AdEvent::CLOSED, [this](Event&) {
            dispatch(REWARDED_CLOSED);
            _showAds = true;
            // Requests the next video straight away, because showRewardAd() only shows what is
            // already loaded and never starts a load itself.
            _rewardedVideoAd->load(_rewardId, buildRequest());
        });
        v.addEventListener(AdEvent::REWARD, [this](Event& e) {
            auto& reward = static_cast<AdEvent&>(e);
            log("Reward received: " + std::to_string(reward.rewardAmount()) + " " +
                reward.rewardType());
            dispatch(REWARDED_REWARDED);
            _rewardReceived = true;
        });
    }

    if (!_bannerId.empty()) {
        _adView = _network.createBannerView(platform::AdBannerView::Size::SmartBanner);
        _adView->setAdUnitId(_bannerId);
    }

    // These are registered only here, so before consent _showAds keeps its initial true and the
    // hold-off time stays at 0.
    _deactivateListener =
        _app->addEventListener(Event::DEACTIVATE, [this](Event&) { onDeactivate(); });
    _exitingListener = _app->addEventListener(Event::EXITING, [this](Event&) { onExiting(); });
    _activateListener = _app->addEventListener(Event::ACTIVATE, [this](Event&) { onActivate(); });
}

// Built anew for each load, so a change in the consent values reaches the next request without a
// restart.
platform::AdRequest AdMobAsV3::buildRequest() {
    std::string rating = _consent ? _consent->getContentRating() : std::string();
    // An empty rating keeps the last known one, which starts as "T", so a request is never built
    // with an empty rating.
    if (!rating.empty() && rating != _contentRating) _contentRating = rating;
    log("Content Rating : " + _contentRating);
    const bool personalised = !_consent || _consent->isIBA();
    platform::AdRequestBuilder builder;
    builder.setMaxAdContentRating(_contentRating);
    // Only one age tag is set: when both checks are true, the under-age-of-consent tag wins and
    // the child-directed one is left out.
    if (_consent && _consent->isCoppaEU()) {
        builder.tagForUnderAgeOfConsent(true);
        log("COPPA EU served");
    } else if (_consent && _consent->isCoppa()) {
        builder.tagForChildDirectedTreatment(true);
        log("COPPA served");
    } else {
        log(personalised ? "IBA served" : "NPA served");
    }
    // A No to interest-based ads holds whatever the age: the network must not personalise.
    builder.setNonPersonalisedAds(!personalised);
    for (const char* device : TEST_DEVICES) builder.addTestDevice(device);
    return builder.build();
}

bool AdMobAsV3::isSupported() const {
    return _network.isSupported();
}

int AdMobAsV3::now() const {
    return int(_app->millisecondsSinceStart());
}

bool AdMobAsV3::holdOver(int delayMs) const {
    // The comparison is strict. With an activation at 20000 ms and a delay of 7000, a call at
    // 27000 gives false and one at 27001 gives true. As _timerLastActivate starts at 0, the same
    // hold applies to the first seconds of the application's clock.
    return now() - _timerLastActivate > delayMs;
}

bool AdMobAsV3::interstitialLoaded() const {
    return _interstitial && _interstitial->isLoaded();
}

bool AdMobAsV3::isInterstitialReady() const {
    return interstitialLoaded() && _showAds;
}

// Divides the pixel diagonal by the dpi, taking 160 when the device reports none. A 900 by 1200
// screen without a dpi gives 1500 / 160 = 9.375, a tablet for isTablet(); 600 by 800 gives 1000 /
// 160 = 6.25, which is not.
double AdMobAsV3::getScreenInche() const {
    const auto& d = _app->device();
    double dpi = d.screenDpi > 0 ? d.screenDpi : 160;
    return std::hypot(double(d.screenWidth), double(d.screenHeight)) / dpi;
}

bool AdMobAsV3::isTablet() const {
    return getScreenInche() >= 7;
}

// ---- interstitials ---------------------------------------------------------------------------

void AdMobAsV3::loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload) {
    if (!_showAds) return;
    if (!_network.isInterstitialSupported()) {
        log("Interstitials Ad not supported");
        dispatch(FAILED_LOAD);
        return;
    }
    // The cap is tested when loading, not when showing. With 7 counted and a cap of 8 a load still
    // goes ahead; showing that ad makes the count 8, and the next load, preloads included, ends in
    // FAILED_LOAD.
    if (interstialShowedUp() >= interstialShowedUpMax()) {
        log("reached Maximum Interstitial Limit");
        dispatch(FAILED_LOAD);
        return;
    }
    // These loads start no timer: the ad stays in _interstitial until a later call shows it.
    if (autoDisplay || preload) {
        if (!_interstitial || !_interstitial->load(buildRequest())) {
            log("interstitial load could not be started");
            dispatch(FAILED_LOAD);
            return;
        }
        if (autoDisplay) ++interstialShowedUp();
        return;
    }
    // An ad already in hand takes the same route as a fresh one: a single tick after 3 seconds
    // lets timerTick() show it.
    if (interstitialLoaded()) {
        startTimer(3000, 1, TimerUse::Wait);
        return;
    }
    if (!_interstitial || !_interstitial->load(buildRequest())) {
        // An earlier wait may still be running. Without the reset it would go on after this
        // failure and report its own FAILED_LOAD later.
        _timer.reset();
        _timerUse = TimerUse::None;
        log("interstitial load could not be started");
        dispatch(FAILED_LOAD);
        return;
    }
    // Ticks once a second, and each tick looks whether the ad has arrived. With maxDelaySecond at
    // 5 there are up to five looks, after which timerComplete() reports the failure.
    startTimer(1000, std::max(0, maxDelaySecond), TimerUse::Wait);
}

void AdMobAsV3::showInterstitialAd(bool displayLoadMc) {
    if (!_showAds) return;
    if (!_network.isInterstitialSupported()) {
        log("Interstitials not supported");
        dispatch(FAILED_LOAD);
        return;
    }
    // The banner goes before readiness is tested, so a call that ends in FAILED_LOAD has removed
    // it too, and the caller must ask for a banner again.
    destroyAd();
    if (!displayLoadMc) {
        if (interstitialLoaded() && _showAds && holdOver(ACTIVATE_TIME_DELAY)) {
            presentInterstitial();
        } else {
            log("interstitial not ready or loadinterstitial was set autodisplay to true");
            dispatch(FAILED_LOAD);
        }
        return;
    }
    // stopCountdown() removes its listener through _loadingMc, so it has to run before _loadingMc
    // is replaced below; afterwards the id would be looked up on the wrong curtain.
    if (_loadingMc) {
        // A curtain still fading from an earlier wait gives way to the new one.
        stopCountdown();
        takeOff(_loadingMc->display());
    }
    _loadingMc = std::make_unique<Loading>(&_app->service<platform::Library>());
    const platform::SpritePtr& curtain = _loadingMc->display();
    curtain->setPosition(0, 0);
    curtain->setWidth(_stageWidth);
    curtain->setHeight(_stageHeight);
    curtain->setName(LOADING_NAME);
    _stage.addChild(curtain);
    // Both counters restart with the new curtain; otherwise it would begin at the progress of the
    // previous one.
    _frameLoaded = 0;
    _percentage = 0;
    _countdownListener =
        curtain->addEventListener(Event::ENTER_FRAME, [this](Event&) { curtainTick(); });
    try {
        _loadingMc->setProgress(0);
    } catch (const std::exception&) {
        // The first tick reports it and ends the wait.
    }
}

void AdMobAsV3::presentInterstitial() {
    if (!_interstitial->show()) {
        // A loaded ad that will not show ends as a failed load: the game hears FAILED_LOAD and
        // the curtain, when it is up, fades and closes instead of staying over the game.
        log("interstitial not ready or loadinterstitial was set autodisplay to true");
        // The curtain is copied before the event goes out, because a listener may call
        // showInterstitialAd(true) and replace _loadingMc. The fade then still works on the
        // curtain of this attempt.
        platform::SpritePtr curtain = _loadingMc ? _loadingMc->display() : nullptr;
        dispatch(FAILED_LOAD);
        if (onDisplay(curtain)) fadeOutThen(curtain, [this, curtain] { closeCurtain(curtain); });
        return;
    }
    // Counted only once show() has accepted the ad, so a refused one does not use up the cap.
    ++interstialShowedUp();
}

void AdMobAsV3::curtainTick() {
    try {
        // The wait is counted in frames, three seconds' worth at the stage's rate. At 30 frames a
        // second full is 90, so tick 45 gives 0.5 and tick 90 gives 1. Frames that pass while the
        // application is inactive are not counted, so the progress stands still.
        double full = _stage.frameRate() * 3.0;
        if (!_deactivateMode) _frameLoaded += 1;
        _percentage = _frameLoaded / full;
        _loadingMc->setProgress(_percentage);
        // The small addition keeps a product that rounding left just under 100 from being floored
        // to 99, which would cost an extra frame.
        if (int(std::floor(_percentage * 100 + 1e-9)) < 100) return;
        // Stopped before the ad is presented, so that later frames of the curtain cannot present
        // it or report a failure again.
        stopCountdown();
        if (interstitialLoaded() && _showAds && holdOver(ACTIVATE_TIME_DELAY)) {
            presentInterstitial();
            return;
        }
        curtainNotReady();
    } catch (const std::exception&) {
        log("showLoadingCallBack error");
        // An exception ends the wait as if the ad were not ready, so the caller still gets its
        // events and the curtain is faded rather than left up. The inner try keeps a second
        // exception from leaving the frame handler.
        stopCountdown();
        try {
            curtainNotReady();
        } catch (const std::exception&) {
            log("showLoadingCallBack error sublevel");
        }
    }
}

// The id doubles as the running flag: it is zeroed on removal, so another call returns at once.
void AdMobAsV3::stopCountdown() {
    if (!_countdownListener) return;
    if (_loadingMc) _loadingMc->display()->removeEventListener(_countdownListener);
    _countdownListener = 0;
}

void AdMobAsV3::curtainNotReady() {
    log("interstitial not ready or loadinterstitial was set autodisplay to true");
    platform::SpritePtr curtain = _loadingMc ? _loadingMc->display() : nullptr;
    dispatch(FAILED_LOAD);
    dispatch(TIMER_ENDED);
    if (onDisplay(curtain)) fadeOutThen(curtain, [this, curtain] { closeCurtain(curtain); });
}

// Waits, fades the object from opaque to clear, then calls then(). The callbacks hold only a weak
// pointer to _alive, which expires with the wrapper, so a call that comes due later does not touch
// it. If the object is null or already destroyed, the fade is skipped but then() still runs, so
// clean-up chained to it is not lost.
void AdMobAsV3::fadeOutThen(const platform::DisplayObjectPtr& object, std::function<void()> then) {
    std::weak_ptr<bool> alive = _alive;
    std::weak_ptr<platform::DisplayObject> target = object;
    double seconds = _transitionDelay;
    _app->delayedCall(_transitionStartDelay, [alive, target, seconds, then] {
        if (alive.expired()) return;
        auto faded = target.lock();
        if (!faded) {
            then();
            return;
        }
        auto tween = platform::Tween::create(faded, platform::Tween::Property::Alpha,
                                             platform::Easing::none, 1, 0, seconds);
        tween->setOnFinish([alive, then] {
            if (!alive.expired()) then();
        });
        tween->start();
    });
}

void AdMobAsV3::fadeOutTransition() {
    platform::DisplayObjectPtr rec = _transitionRec;
    std::weak_ptr<platform::DisplayObject> weak = rec;
    // Captures the rectangle weakly, so a pending fade does not keep one alive that
    // onInterstitialOpened() has already replaced; such a fade ends at the log line.
    fadeOutThen(rec, [this, weak] {
        auto shown = weak.lock();
        if (!onDisplay(shown)) {
            log("transitionRec doesnt exist");
            return;
        }
        takeOff(shown);
        // The member is cleared only if it still names the faded rectangle; a newer one must stay
        // for its own fade.
        if (_transitionRec == shown) _transitionRec.reset();
    });
}

// The curtain goes first, while the black rectangle starts its own delay and fade, so the game is
// uncovered by the rectangle's fade and not by the curtain's.
void AdMobAsV3::closeCurtain(const platform::SpritePtr& curtain) {
    fadeOutTransition();
    forgetCurtain(curtain);
}

void AdMobAsV3::forgetCurtain(const platform::SpritePtr& curtain) {
    takeOff(curtain);
    // A fade started for an older curtain can finish after a new one is up. The comparison lets it
    // remove its own curtain without ending the new countdown.
    if (_loadingMc && _loadingMc->display() == curtain) {
        stopCountdown();
        _loadingMc.reset();
    }
}

void AdMobAsV3::onInterstitialOpened() {
    dispatch(SCREEN_PRESENTED);
    log("Adding black transition scene");
    // Removes a rectangle left from an earlier ad before the pointer is overwritten; after that
    // nothing here could take it off the stage.
    takeOff(_transitionRec);
    _transitionRec = std::make_shared<platform::Shape>();
    _transitionRec->setName("transitionRec");
    _transitionRec->graphics().beginFill(0x000000);
    _transitionRec->graphics().drawRect(0, 0, _stage.stageWidth(), _stage.stageHeight());
    _transitionRec->graphics().endFill();
    // Added last, so it lies above the curtain already on the stage and covers it while the ad is
    // open.
    _stage.addChild(_transitionRec);
    if (_loadingMc && onDisplay(_loadingMc->display())) _loadingMc->hideDecorations();
}

void AdMobAsV3::onInterstitialClosed() {
    dispatch(SCREEN_DISMISSED);
    if (_preloadInterstitial) {
        // Opening the ad may have deactivated the application and lowered this flag, and
        // loadInterstitialAd() returns at once while it is false, so it is raised before the
        // preload.
        _showAds = true;
        loadInterstitialAd(false, 0, true);
    }
    // With a curtain up, closeCurtain() starts the rectangle's fade once the curtain has faded;
    // without one, the rectangle is faded directly.
    if (_loadingMc && onDisplay(_loadingMc->display())) {
        platform::SpritePtr curtain = _loadingMc->display();
        fadeOutThen(curtain, [this, curtain] { closeCurtain(curtain); });
    } else {
        fadeOutTransition();
    }
}

void AdMobAsV3::onInterstitialError(int code) {
    log("ERROR receiving Interstitial Ad, error code: '" + std::to_string(code) + "'");
    dispatch(FAILED_LOAD);
    // After an error the curtain is removed at once, without a fade, and its countdown stops with
    // it, so curtainTick() does not report the same attempt again.
    if (_loadingMc) forgetCurtain(_loadingMc->display());
}

// ---- the timer slot --------------------------------------------------------------------------

void AdMobAsV3::startTimer(double delayMs, int repeats, TimerUse use) {
    _timer.reset();
    _timer.setDelay(delayMs);
    _timer.setRepeatCount(repeats);
    _timerUse = use;
    _timer.start();
}

void AdMobAsV3::timerTick() {
    if (_timerUse == TimerUse::DestroyBanner) {
        destroyStep();
        return;
    }
    if (_timerUse != TimerUse::Wait) return;
    if (interstitialLoaded() && _showAds) {
        // The slot is freed before the ad is shown. Showing dispatches events, and a wait started
        // by a listener would be stopped if these lines came afterwards.
        _timer.stop();
        _timerUse = TimerUse::None;
        showInterstitialAd(false);
    } else if (!_showAds && _deactivateMode && _timer.repeatCount() > 0) {
        // Time in the background does not count against the wait.
        _timer.setRepeatCount(_timer.repeatCount() + 1);
        if (!_timer.running()) _timer.start();
    }
}

void AdMobAsV3::timerComplete() {
    // A tick that showed the ad, or a wait that was extended, has moved the slot on.
    if (_timer.running()) return;
    TimerUse use = _timerUse;
    // Cleared before the dispatches, so a listener that starts a new wait on FAILED_LOAD does not
    // have its use wiped here.
    _timerUse = TimerUse::None;
    if (use == TimerUse::Wait) {
        dispatch(FAILED_LOAD);
        dispatch(TIMER_ENDED);
    } else if (use == TimerUse::DestroyBanner) {
        destroyStep();
    }
}

void AdMobAsV3::destroyStep() {
    dispatch(TIMER_ENDED);
    destroyAd();
}

// A delay of 1000 ms or more goes to the timer. Anything shorter, the default 0 included, destroys
// the banner within this call, without TIMER_ENDED: 999 acts now, 1000 a second later.
void AdMobAsV3::timerHandlerEndDestroyBannerStart(int destroyAdDelayMilliSecond) {
    if (destroyAdDelayMilliSecond > 999) {
        startTimer(destroyAdDelayMilliSecond, 1, TimerUse::DestroyBanner);
        return;
    }
    destroyAd();
    log("failed starting timerHandlerEndDestroyBannerStart function because the delay is below 1 "
        "second");
}

// ---- banners ---------------------------------------------------------------------------------

void AdMobAsV3::showAdTop() {
    showBanner(true);
}

void AdMobAsV3::showAdBottom() {
    showBanner(false);
}

void AdMobAsV3::showBanner(bool top) {
    if (!_showAds) return;
    if (_bannerId.empty()) {
        log("[WARNING] no banner Id set in constructor!");
        return;
    }
    // The view is created in initialise(), so a banner asked for before consent is dropped, not
    // queued; the caller has to ask again.
    if (!_adView) {
        log("no banner view before consent");
        return;
    }
    if (!_adView->load(buildRequest())) log("banner load could not be started");
    // The same view is loaded again on every call, so the flag keeps the listeners from being
    // added twice and each event from being handled twice.
    if (!_bannerListening) {
        _bannerListening = true;
        _adView->addEventListener(AdEvent::LOADED, [this](Event&) { onBannerLoaded(); });
        _adView->addEventListener(AdEvent::ERROR, [this](Event& e) {
            log("Error receiving banner ad, error code: " +
                std::to_string(static_cast<AdEvent&>(e).errorCode()));
        });
        _adView->addEventListener(AdEvent::OPENED, [this](Event&) { log("Banner opened"); });
        _adView->addEventListener(AdEvent::CLOSED, [this](Event&) { log("Banner closed"); });
        _adView->addEventListener(AdEvent::LEFT_APPLICATION, [this](Event&) {
            dispatch(LEAVE_APPLICATION);
            _adView->setVisible(false);
        });
    }
    using V = platform::AdBannerView::VerticalAlign;
    _adView->setAlignment(platform::AdBannerView::HorizontalAlign::Center,
                          top ? V::Top : V::Bottom);
    _bannerPosition = top ? "top" : "bottom";
    _adView->setVisible(true);
}

void AdMobAsV3::onBannerLoaded() {
    log("Banner Ad loaded");
    // The old strips come off before the pointers are replaced, since a refreshed banner arrives
    // here again and would leave them on the stage.
    removeStrips();
    double screenPixels = std::max(1, _stage.windowHeight());
    // Converts window pixels to stage units. With a stage 500 high in a window 1000 high, k is
    // 0.5, so a 100-pixel banner needs a backing of (100 + 16) * 0.5 = 58 and an accent of 8 * 0.5
    // = 4. At the bottom the backing starts at 442 and the accent at 438; at the top they start at
    // 0 and 58. The max keeps a window height of 0 from dividing by zero.
    double k = _stageHeight / screenPixels;
    double backing = (_adView->heightInPixels() + SUB_BANNER_SPACE) * k;
    double accent = _additionalHeight * k;
    bool top = _bannerPosition == "top";
    _subBanner = std::make_shared<platform::Shape>();
    _subBanner->setName("subBanner");
    _subBanner->graphics().beginFill(_subBannerColor);
    _subBanner->graphics().drawRect(0, 0, _stageWidth, backing);
    _subBanner->graphics().endFill();
    _subBanner->setY(top ? 0 : _stageHeight - backing);
    _secondBanner = std::make_shared<platform::Shape>();
    _secondBanner->setName("secondBanner");
    _secondBanner->graphics().beginFill(_additionalColor);
    _secondBanner->graphics().drawRect(0, 0, _stageWidth, accent);
    _secondBanner->graphics().endFill();
    _secondBanner->setY(top ? backing : _stageHeight - backing - accent);
    // A banner that arrives while it is meant to be hidden keeps its strips off until shown.
    if (_adIsVisible) placeStrips();
}

void AdMobAsV3::placeStrips() {
    if (_subBanner) _stage.addChild(_subBanner);
    if (_secondBanner) _stage.addChild(_secondBanner);
}

void AdMobAsV3::removeStrips() {
    takeOff(_subBanner);
    takeOff(_secondBanner);
}

void AdMobAsV3::setVisibility(bool visible) {
    if (visible)
        placeStrips();
    else
        removeStrips();
    // Recorded even when there is no view yet, because onBannerLoaded() reads it to decide whether
    // the strips go up.
    _adIsVisible = visible;
    if (!_adView) {
        log("cant change visibility - do you have an ad loaded?");
        removeStrips();
        return;
    }
    _adView->setVisible(visible);
}

void AdMobAsV3::toggleAdVisibility() {
    bool before = _adIsVisible;
    setVisibility(!before);
    // setVisibility() stores the new value even without a view, so it is put back here: toggling
    // before a banner view exists changes nothing.
    if (!_adView) _adIsVisible = before;
}

void AdMobAsV3::refreshAd() {
    if (!_adView) {
        log("cant refresh - do you have an ad loaded?");
        return;
    }
    if (!_adView->load(buildRequest())) log("banner load could not be started");
}

// The view object is kept after destroy(), and showBanner() loads it again. DESTROY_BANNER is
// dispatched even when no banner was up, for instance on each interstitial show that gets this
// far.
void AdMobAsV3::destroyAd() {
    if (_adView)
        _adView->destroy();
    else
        log("destroyAd: no banner view");
    _bannerPosition = "";
    // The strips belong to the banner that is gone: only the next banner to arrive brings
    // strips back, so showing the ads again cannot put them up over an empty place.
    removeStrips();
    _subBanner.reset();
    _secondBanner.reset();
    dispatch(DESTROY_BANNER);
}

// ---- rewarded video --------------------------------------------------------------------------

void AdMobAsV3::showRewardAd() {
    if (!_showAds) return;
    if (!_network.isRewardedVideoSupported()) {
        log("Reward Ad not supported");
        dispatch(FAILED_LOAD);
        return;
    }
    // show() stands last so that it is called only when the other conditions hold; if it returns
    // false, the call falls through to FAILED_LOAD like a video that is not loaded.
    if (_rewardedVideoAd && _rewardedVideoAd->isLoaded() && _showAds &&
        holdOver(ACTIVATE_TIME_DELAY_REWARD) && _rewardedVideoAd->show())
        return;
    dispatch(FAILED_LOAD);
    log("The rewarded video is not yet preloaded!");
}

// ---- application activation ------------------------------------------------------------------

void AdMobAsV3::onDeactivate() {
    _showAds = false;
    // Kept apart from _showAds because onExiting() and the ad handlers change that flag too; this
    // one alone tells the curtain and the wait timer that the application is in the background.
    _deactivateMode = true;
}

void AdMobAsV3::onExiting() {
    _showAds = false;
}

void AdMobAsV3::onActivate() {
    // Restarts the hold-off, so even a loaded interstitial is refused for the next 7 seconds and a
    // rewarded video for the next 2.
    _timerLastActivate = now();
    _showAds = true;
    _deactivateMode = false;
    if (_timer.running()) {
        // The timer is stopped and its use cleared before the events go out, so a listener that
        // answers FAILED_LOAD with a new load keeps the wait it starts.
        _timer.stop();
        _timerUse = TimerUse::None;
        dispatch(FAILED_LOAD);
        dispatch(TIMER_ENDED);
    }
}

}  // namespace services
