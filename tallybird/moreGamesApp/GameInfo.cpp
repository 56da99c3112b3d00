// Reading and writing one more-games entry, tolerant of the types a server may send.
#include "tallybird/moreGamesApp/GameInfo.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tallybird {
namespace {

// Turns one JSON record into an entry and an entry back into JSON, reading each field on its own
// so that a bad one costs only its own value. The two readers at the top replace what they cannot
// use: a missing, wrongly typed or out-of-range number becomes 0, and a missing or structured text
// becomes empty. The entry builder calls them field by field and refuses only a record that is not
// an object.
std::int32_t intOf(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end()) return 0;
    if (it->is_number_integer()) {
        long long v = it->get<long long>();
        if (v > std::numeric_limits<std::int32_t>::max() ||
            v < std::numeric_limits<std::int32_t>::min())
            return 0;
        return std::int32_t(v);
    }
    if (it->is_number_float()) {
        double v = it->get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<std::int32_t>::max()) return 0;
        // The fraction is cut off towards zero: 3.9 gives 3 and -3.9 gives -3.
        return std::int32_t(v);
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        std::int32_t v = 0;
        // Parsing stops at the first character that is not part of the number, so "12px" gives 12,
        // while "px" or a value too large for 32 bits gives 0.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() ? v : 0;
    }
    return 0;
}

std::string textOf(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A bare number keeps its JSON spelling, so 15 becomes "15"; arrays and objects fall through
    // to the empty text.
    if (it->is_number() || it->is_boolean()) return it->dump();
    return {};
}

}  // namespace

std::optional<GameInfo> GameInfo::fromRecord(const nlohmann::json& record) {
    if (!record.is_object()) return std::nullopt;
    GameInfo info;
    auto loaded = record.find("icon_loaded");
    info.icon_loaded = loaded != record.end() && loaded->is_boolean() && loaded->get<bool>();
    info.icon_load_try = intOf(record, "icon_load_try");
    info.icon_load_timer = intOf(record, "icon_load_timer");
    info.campaign_id = intOf(record, "campaign_id");
    info.id_game = intOf(record, "id_game");
    info.title = textOf(record, "title");
    info.icon_url = textOf(record, "icon_url");
    info.icon_last_update = textOf(record, "icon_last_update");
    info.market_url = textOf(record, "market_url");
    info.featured = intOf(record, "featured");
    info.priority = intOf(record, "priority");
    return info;
}

std::string GameInfo::keyOf(std::int32_t campaign, std::int32_t game) {
    return std::to_string(campaign) + "_" + std::to_string(game);
}

// The flag is written as true whatever the entry holds, so the next start tries the icon file
// first and queues a download only if that fails.
nlohmann::json GameInfo::toStored() const {
    return nlohmann::json{{"icon_bmp", nullptr},
                          {"icon_loaded", true},
                          {"icon_load_try", icon_load_try},
                          {"icon_load_timer", icon_load_timer},
                          {"campaign_id", campaign_id},
                          {"id_game", id_game},
                          {"title", title},
                          {"icon_url", icon_url},
                          {"icon_last_update", icon_last_update},
                          {"market_url", market_url},
                          {"featured", featured},
                          {"priority", priority}};
}

}  // namespace tallybird
