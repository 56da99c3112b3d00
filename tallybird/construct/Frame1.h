// One icon of the cross-promotion banner: a game's picture from the server's picture folder,
// and its click (an event, a report, the store link), which waits for the parents' gate.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "tallybird/utils/LoadThumb.h"

namespace tallybird {

class Frame1 : public platform::Sprite {
  public:
    // Made through create(): the picture's load names the icon, which needs it whole.
    static std::shared_ptr<Frame1> create(const std::string& game, const std::string& iconName,
                                          std::optional<std::string> udid,
                                          const std::string& campaign, const std::string& market,
                                          std::int32_t masterId, double size);
    Frame1(const std::string& game, std::optional<std::string> udid, const std::string& campaign,
           const std::string& market, std::int32_t masterId, double size);

    const std::string& game_id() const { return _game_id; }
    const std::string& campaign_id() const { return _campaign_id; }
    const std::string& market() const { return _market; }
    double size() const { return _size; }
    // The picture, once it has arrived; null before.
    platform::Bitmap* picture() const { return _loader.bitmap().get(); }
    // The holder the picture goes into.
    const std::shared_ptr<platform::DisplayContainer>& thumb() const { return _thumb; }

    // The release over the icon: "bannerClicked", the click report, then the store link.
    void click_fnc();

  private:
    std::string _game_id;
    std::string _campaign_id;
    std::optional<std::string> _udid;
    std::string _market;
    std::int32_t _master_id = 0;
    double _size = 0;
    std::shared_ptr<platform::DisplayContainer> _thumb;
    LoadThumb _loader;
};

}  // namespace tallybird
