#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdBannerView.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/display/DisplayContainer.h"

namespace platform {

// The desktop test network's banner: a strip across the full width of the stage, at the top or
// the bottom, of the height the network's smart size gives the window (32, 50 or 90
// density-independent pixels for screens up to 400, up to 720 and above).
class TestAdBannerView : public AdBannerView,
                         public std::enable_shared_from_this<TestAdBannerView> {
  public:
    explicit TestAdBannerView(std::shared_ptr<TestAdSettings> settings);
    ~TestAdBannerView() override;

    void setAdUnitId(const std::string& id) override { _adUnitId = id; }
    const std::string& adUnitId() const override { return _adUnitId; }
    bool load(const AdRequest& request) override;
    bool isLoaded() const override { return _strip != nullptr; }
    void setAlignment(HorizontalAlign horizontal, VerticalAlign vertical) override;
    void setVisible(bool visible) override;
    bool visible() const override { return _visible; }
    void destroy() override;
    int widthInPixels() const override;
    int heightInPixels() const override;
    // The strip on the stage, or null.
    DisplayContainer* strip() const { return _strip.get(); }

  private:
    void answer(int errorCode, bool nonPersonalised);
    void place();
    void tapBody();

    std::shared_ptr<TestAdSettings> _settings;
    std::string _adUnitId;
    VerticalAlign _vertical = VerticalAlign::Bottom;
    bool _visible = false;
    // The ad on hand was served for a request of non-personalised ads.
    bool _nonPersonalised = false;
    std::shared_ptr<DisplayContainer> _strip;
};

}  // namespace platform
