#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdRewardedVideo.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/display/DisplayContainer.h"
#include "platform/text/TextField.h"

namespace platform {

// The desktop test network's rewarded video: a card that counts down the video's seconds in
// ticks, grants its reward at zero, and closes on its close control at any time (before zero
// without a reward).
class TestAdRewardedVideo : public AdRewardedVideo,
                            public std::enable_shared_from_this<TestAdRewardedVideo> {
  public:
    static constexpr double REWARD_AMOUNT = 10;
    static constexpr const char* REWARD_TYPE = "coins";

    explicit TestAdRewardedVideo(std::shared_ptr<TestAdSettings> settings);
    ~TestAdRewardedVideo() override;

    bool load(const std::string& adUnitId, const AdRequest& request) override;
    bool isLoaded() const override { return _loaded; }
    bool show() override;
    bool showing() const { return _card != nullptr; }

  private:
    void answer(int errorCode, bool nonPersonalised);
    void tick();
    void close();
    void tapBody();

    std::shared_ptr<TestAdSettings> _settings;
    std::string _adUnitId;
    bool _loaded = false;
    // The ad on hand was served for a request of non-personalised ads.
    bool _nonPersonalised = false;
    std::shared_ptr<DisplayContainer> _card;
    TextField* _countdown = nullptr;
    int _ticksPlayed = 0;
    int _ticksTotal = 0;
    int _secondsShown = -1;
    bool _rewarded = false;
};

}  // namespace platform
