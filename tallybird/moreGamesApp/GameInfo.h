// One entry of the more-games list: what a row shows, where its icon comes from and where its
// store link goes. Built from a server record or from the entry's file on disk.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class BitmapData;
}

namespace tallybird {

struct GameInfo {
    std::shared_ptr<platform::BitmapData> icon_bmp;
    bool icon_loaded = false;
    std::int32_t icon_load_try = 0;
    std::int32_t icon_load_timer = 0;
    std::int32_t campaign_id = 0;
    std::int32_t id_game = 0;
    std::string title;
    std::string icon_url;
    std::string icon_last_update;
    std::string market_url;
    std::int32_t featured = 0;
    std::int32_t priority = 0;

    // Copies the fields of the same names. Servers send numbers as numbers or as digit texts;
    // either is taken. `icon_loaded` is true only for the Boolean true. Nothing for a record
    // that is not an object.
    static std::optional<GameInfo> fromRecord(const nlohmann::json& record);
    // "campaign_game", both in decimal.
    static std::string keyOf(std::int32_t campaign, std::int32_t game);
    std::string key() const { return keyOf(campaign_id, id_game); }
    // What the entry's file holds: every field but the picture, with `icon_loaded` true.
    nlohmann::json toStored() const;
};

}  // namespace tallybird
