#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace platform {
class DisplayContainer;
class DisplayObject;
}  // namespace platform

namespace tallybird {

// What the client asks of its cross-promotion banner: it takes the banner sets and backgrounds
// that answers bring, builds the banner when a placement falls due, and takes it down.
class BannerPlacement {
  public:
    virtual ~BannerPlacement() = default;

    // The two version-1 backgrounds from an authentication answer that succeeded.
    virtual void makeBackgrounds(const nlohmann::json& authAnswer) = 0;
    // A banner set (`total` and `games`) becomes the next set; its icons start loading.
    virtual void loadBannerImages(const nlohmann::json& bannerSet) = 0;
    // The holder the next placement goes into (TallyBird::show names it).
    virtual void remember(platform::DisplayContainer& /*holder*/) {}
    // 100 ms after a placement: the next set, if any, becomes the current one and is built.
    virtual void placeNext() = 0;
    // Forgets the current set and takes the banner out of the display tree.
    virtual void hide() = 0;
    // Whether a banner is built (a placement first hides it).
    virtual bool built() const = 0;
    // A banner icon's picture arrived.
    virtual void iconLoaded(const std::shared_ptr<platform::DisplayObject>& icon) = 0;
};

}  // namespace tallybird
