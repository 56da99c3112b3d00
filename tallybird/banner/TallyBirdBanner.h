// The cross-promotion banner inside a holder: version 2, a carousel of one game at a time with
// arrows that turns every 5 seconds and reports each game once per build; version 1, three
// thumbnails on a background. Each placement shows the set that arrived before it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/Sprite.h"
#include "tallybird/BannerPlacement.h"
#include "tallybird/TallyBirdState.h"

namespace platform {
class Application;
}

namespace tallybird {

class Background;
class Frame1;

class TallyBirdBanner : public BannerPlacement {
  public:
    static constexpr double ICON_SIZE = 140;
    static constexpr double SKIN_WIDTH = 290;
    static constexpr double SKIN_HEIGHT = 240;
    static constexpr double MIN_THUMB_SPACE = 5;
    static constexpr int THUMBS = 3;
    static constexpr double DESIGN_THUMB_SIZE = 242;
    // A set holds three games; the carousel turns over at most this many of a longer one (a
    // minute of turns), and only the THUMBS icons that can be shown are made and loaded.
    static constexpr std::size_t MAX_GAMES = 12;

    TallyBirdBanner();
    ~TallyBirdBanner() override;

    void makeBackgrounds(const nlohmann::json& authAnswer) override;
    void loadBannerImages(const nlohmann::json& bannerSet) override;
    void remember(platform::DisplayContainer& holder) override;
    void placeNext() override;
    void hide() override;
    bool built() const override { return back != nullptr; }
    void iconLoaded(const std::shared_ptr<platform::DisplayObject>& icon) override;

    // The carousel's moves: step -1, 0 or +1; effects restart the icon's sparkle.
    void showNextBannerIcon(int step, bool effects);
    void bannerMcEnterFrame();
    void setThumbDimentions();

    // The banner's state, by the names the client gives them. The carousel fields carry a
    // Cyrillic capital "С" after "banner", as the client's own names do.
    nlohmann::json dataLoaded;
    std::vector<std::shared_ptr<Frame1>> icons;
    nlohmann::json dataNextLoaded;
    std::vector<std::shared_ptr<Frame1>> iconsNext;
    std::weak_ptr<platform::DisplayContainer> root;
    std::shared_ptr<platform::DisplayContainer> back;
    std::shared_ptr<platform::DisplayContainer> _thumbsContainer;
    platform::SpritePtr bannerMc;
    std::shared_ptr<Background> bgH, bgV;
    int iconInxNow = 0;
    double bannerСarouselPause = 0;
    double bannerСarouselPauseMax = 5;
    double bannerСarouselTime = 0;
    double bannerСarouselTimeMax = 5;
    std::set<std::string> bannerAlreadySendedImpressions;
    double _thumbSeparation = 0;
    double _thumbSize = 0;

  private:
    // Gives the banner back to the holder it was taken from, once the holder that borrowed it
    // has left the display.
    void giveBack(const platform::DisplayContainer* borrower);
    void watch(const std::shared_ptr<platform::DisplayContainer>& holder);
    void constructV1();
    void constructV2();
    void makeSkin();
    void removeBack();
    std::shared_ptr<platform::DisplayContainer> makeBack();

    platform::Application& _app;
    // A placement that took the banner from a holder still on the display (the leave dialog
    // over the final screen) borrows it: that holder and its placement, to give it back.
    std::weak_ptr<platform::DisplayContainer> _returnTo;
    TallyBirdState::Params _returnParams;
    std::weak_ptr<platform::DisplayContainer> _watched;
    platform::ListenerId _watchId = 0;
    bool _toldTooLong = false;
};

}  // namespace tallybird
