#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/app/Application.h"
#include "platform/app/Timer.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "services/ConsentSource.h"
#include "services/Loading.h"

namespace services {

// The one way the game shows AdMob advertising. Around the advertising extension it keeps the
// policy of the game: nothing starts before consent, every request carries the consent values,
// interstitials come behind a three-second loading curtain, at most 8 a run and never within
// 7 s of the application coming back, a banner sits on two coloured strips, and every outcome
// is an event, so that a caller waiting for the end of an ad (SCREEN_DISMISSED or FAILED_LOAD)
// always goes on.
//
// The consent source and the extension must outlive the wrapper. Without a consent source ads
// stay off; without an extension, the desktop test-ad network of the running application.
class AdMobAsV3 : public platform::EventDispatcher {
  public:
    static constexpr const char* DESTROY_BANNER = "DESTROY_BANNER";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* LEAVE_APPLICATION = "LEAVE_APPLICATION";
    static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
    static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
    static constexpr const char* REWARDED_OPENED = "REWARDED_OPENED";
    static constexpr const char* REWARDED_STARTED = "REWARDED_STARTED";
    static constexpr const char* REWARDED_REWARDED = "REWARDED_REWARDED";
    static constexpr const char* REWARDED_CLOSED = "REWARDED_CLOSED";

    static constexpr int ACTIVATE_TIME_DELAY = 7000;
    static constexpr int ACTIVATE_TIME_DELAY_REWARD = 2000;
    static constexpr int SUB_BANNER_SPACE = 16;
    static constexpr const char* LOADING_NAME = "loadingMessageAd";

    // The network's published sample units, which always serve test ads.
    static constexpr const char* TEST_ANDROID_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TEST_ANDROID_INTERSTITIAL_ID =
        "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TEST_ANDROID_REWARD_ID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* TEST_IOS_BANNER_ID = "ca-app-pub-3940256099942544/2934735716";
    static constexpr const char* TEST_IOS_INTERSTITIAL_ID =
        "ca-app-pub-3940256099942544/4411468910";
    static constexpr const char* TEST_IOS_REWARD_ID = "ca-app-pub-3940256099942544/1712485313";
    // The studio's test handsets, named in every request so they never count real impressions.
    static constexpr std::array<const char*, 2> TEST_DEVICES = {"3F9A1C7E5B2D48A6901E7C3B5D2F8A41",
                                                                "B7E24D09C61F4A38952D7E0A1C6B3F85"};

    // Interstitials shown in this run of the application (never stored) and the cap on it;
    // they belong to the application, so the next one starts from none.
    static int& interstialShowedUp();
    static int& interstialShowedUpMax();

    // `stageWidth`, `stageHeight` and `isChildDirected` are accepted for the game's call and
    // ignored: the stage's own size is used, and child treatment comes from consent.
    explicit AdMobAsV3(platform::Stage& stage, std::string androidBannerId = "",
                       std::string androidInterstitialId = "", std::string iosBannerId = "",
                       std::string iosInterstitialId = "", int stageWidth = 700,
                       int stageHeight = 500, bool isChildDirected = false,
                       bool testEnabled = false, bool preloadInterstital = true,
                       std::string iosAppId = "", std::string androidRewardId = "",
                       std::string iosRewardId = "", ConsentSource* consent = nullptr,
                       platform::AdNetwork* network = nullptr);
    ~AdMobAsV3() override;
    AdMobAsV3(const AdMobAsV3&) = delete;
    AdMobAsV3& operator=(const AdMobAsV3&) = delete;

    bool isSupported() const;
    // A wrapper has been constructed in this run.
    static bool isInit();

    void showInterstitialAd(bool displayLoadMc = false);
    void loadInterstitialAd(bool autoDisplay = true, int maxDelaySecond = 0, bool preload = false);
    bool isInterstitialReady() const;

    void setVisibility(bool visible);
    void toggleAdVisibility();
    void showAdTop();
    void showAdBottom();
    void refreshAd();
    void destroyAd();
    void timerHandlerEndDestroyBannerStart(int destroyAdDelayMilliSecond = 0);

    void showRewardAd();
    bool didReceiveReward() const { return _rewardReceived; }
    void setPreloadInterstitial(bool value) { _preloadInterstitial = value; }

    double getScreenInche() const;
    bool isTablet() const;

    // State the game and its tests look at.
    bool initialised() const { return _initialised; }
    bool showAds() const { return _showAds; }
    bool deactivateMode() const { return _deactivateMode; }
    int timerLastActivate() const { return _timerLastActivate; }
    bool adIsVisible() const { return _adIsVisible; }
    const std::string& bannerPosition() const { return _bannerPosition; }
    const std::string& contentRating() const { return _contentRating; }
    const std::string& bannerId() const { return _bannerId; }
    const std::string& interstitialId() const { return _interstitialId; }
    const std::string& rewardId() const { return _rewardId; }
    Loading* loadingMc() const { return _loadingMc.get(); }
    double frameLoaded() const { return _frameLoaded; }
    double percentage() const { return _percentage; }
    // The backing and accent strips, null until a banner has arrived.
    platform::Shape* subBanner() const { return _subBanner.get(); }
    platform::Shape* secondBanner() const { return _secondBanner.get(); }
    platform::Shape* transitionRec() const { return _transitionRec.get(); }
    // The one timer slot; running while a wait or a banner-destroy delay is on.
    const platform::Timer& timer() const { return _timer; }

  private:
    enum class TimerUse { None, Wait, DestroyBanner };

    // The class-wide fields of one run, kept by the application.
    struct RunState;
    static RunState& run();

    void log(const std::string& text) const;
    void initialise();
    platform::AdRequest buildRequest();
    bool interstitialLoaded() const;
    bool holdOver(int delayMs) const;
    int now() const;
    void presentInterstitial();

    void curtainTick();
    void stopCountdown();
    void curtainNotReady();
    void closeCurtain(const platform::SpritePtr& curtain);
    void forgetCurtain(const platform::SpritePtr& curtain);
    void fadeOutThen(const platform::DisplayObjectPtr& object, std::function<void()> then);
    void fadeOutTransition();

    void timerTick();
    void timerComplete();
    void startTimer(double delayMs, int repeats, TimerUse use);
    void destroyStep();

    void onInterstitialOpened();
    void onInterstitialClosed();
    void onInterstitialError(int code);
    void onBannerLoaded();
    void placeStrips();
    void removeStrips();
    void showBanner(bool top);

    void onDeactivate();
    void onExiting();
    void onActivate();

    platform::Stage& _stage;
    platform::Application* _app;
    platform::AdNetwork& _network;
    ConsentSource* _consent;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    std::string _bannerId, _interstitialId, _rewardId, _iosAppId;
    std::shared_ptr<platform::AdBannerView> _adView;
    std::shared_ptr<platform::AdInterstitial> _interstitial;
    std::shared_ptr<platform::AdRewardedVideo> _rewardedVideoAd;

    bool _initialised = false;
    bool _showAds = true;
    bool _deactivateMode = false;
    int _timerLastActivate = 0;
    platform::Timer _timer{1000};
    TimerUse _timerUse = TimerUse::None;
    bool _preloadInterstitial;
    bool _rewardReceived = false;
    bool _adIsVisible = true;
    std::string _bannerPosition;
    bool _bannerListening = false;
    int _stageWidth, _stageHeight;
    std::string _contentRating = "T";

    std::unique_ptr<Loading> _loadingMc;
    platform::ListenerId _countdownListener = 0;
    double _frameLoaded = 0, _percentage = 0;

    std::shared_ptr<platform::Shape> _subBanner;
    std::shared_ptr<platform::Shape> _secondBanner;
    std::uint32_t _subBannerColor = 0;
    std::uint32_t _additionalColor = 16047656;
    double _additionalHeight = 8;
    std::shared_ptr<platform::Shape> _transitionRec;
    unsigned _transitionStartDelay = 900;
    double _transitionDelay = 0.1;

    platform::ListenerId _consentListener = 0;
    platform::ListenerId _deactivateListener = 0, _exitingListener = 0, _activateListener = 0;
};

}  // namespace services
