#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdInterstitial.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/display/DisplayContainer.h"

namespace platform {

// The desktop test network's full-screen ad: a card over the whole stage with a close control.
class TestAdInterstitial : public AdInterstitial,
                           public std::enable_shared_from_this<TestAdInterstitial> {
  public:
    explicit TestAdInterstitial(std::shared_ptr<TestAdSettings> settings);
    ~TestAdInterstitial() override;

    void setAdUnitId(const std::string& id) override { _adUnitId = id; }
    const std::string& adUnitId() const override { return _adUnitId; }
    bool load(const AdRequest& request) override;
    bool isLoaded() const override { return _loaded; }
    bool show() override;
    bool showing() const { return _card != nullptr; }

  private:
    // Above every listener of the game, the cross-promotion client's 100 included.
    static constexpr int BACK_KEY_PRIORITY = 1000;

    void answer(int errorCode, bool nonPersonalised);
    void close();
    void tapBody();

    std::shared_ptr<TestAdSettings> _settings;
    std::string _adUnitId;
    bool _loaded = false;
    // The ad on hand was served for a request of non-personalised ads.
    bool _nonPersonalised = false;
    std::shared_ptr<DisplayContainer> _card;
    ListenerId _backKey = 0;
};

}  // namespace platform
