// The games and answers of the local promotion server.
#include "tools/devserver/PromotionCatalogue.h"

namespace devserver {

// The order of the rows matters: moreApps numbers its priorities by it, bannerSet takes rows 0 to
// 5 by index, and interstitials steps through it. At least six rows must stay. Slugs become part
// of picture names, so they must keep to the letters, digits, underscores and dots that the
// picture route accepts.
PromotionCatalogue::PromotionCatalogue(std::string pictures) : _pictures(std::move(pictures)) {
    // Values are matched to PromotionGame's fields by position. Swapping two neighbouring strings,
    // such as the light and dark colours, still compiles and only shows in the pictures.
    _games = {
        {301, 11, "pony_pond", "Pony Pond Picnic", "horseshoe", "#9CCB86", "#3E8E41", true},
        {302, 12, "starlight", "Starlight Stables", "star", "#BFD7FF", "#4A62B8", false},
        {303, 13, "bunny_bakery", "Bunny Bakery", "heart", "#FFC6D9", "#D0507A", true},
        {304, 14, "meadow_foals", "Meadow Foals", "flower", "#FFE6A8", "#E0902A", false},
        {305, 15, "saddle_club", "Rainbow Saddle Club", "horseshoe", "#D9C6FF", "#7A4FC2", false},
        {306, 16, "puppy_parlour", "Puppy Parlour", "paw", "#FFD7B8", "#C2452D", false},
        {307, 17, "kitten_cafe", "Kitten Cocoa Cafe", "cup", "#F1DCC4", "#8B5A2B", false},
        {308, 18, "unicorn_garden", "Unicorn Dream Garden", "star", "#FFD1F0", "#B34FA0", true},
        {309, 19, "farm_vet", "Little Farm Vet", "heart", "#C8F0E0", "#2E9A78", false},
        {310, 20, "carousel", "Carousel Carnival", "flower", "#FFF0A0", "#D4A020", false},
        {311, 21, "duckling_dive", "Duckling Dive", "moon", "#BDEBFF", "#2A86C2", false},
        {312, 22, "hedgehog", "Hedgehog Hideaway", "paw", "#E6D5C0", "#6B4226", false},
    };
}

// PromotionRoutes::answer looks for this same package prefix and slug in package removal reports,
// so the prefix must be changed in both places.
std::string PromotionCatalogue::storeLink(const PromotionGame& g) const {
    return "market://details?id=com.quillmoor." + g.slug;
}

nlohmann::json PromotionCatalogue::moreApps() const {
    nlohmann::json list = nlohmann::json::array();
    // Raised before each use, so the first game gets priority 1 and the twelfth gets 12.
    int priority = 0;
    for (const PromotionGame& g : _games)
        list.push_back({{"campaign_id", g.campaignId},
                        {"id_game", g.gameId},
                        {"title", g.name},
                        {"icon_url", _pictures + "icon_" + g.slug + ".png"},
                        {"icon_last_update", "2026-12-01 09:00:00"},
                        {"market_url", storeLink(g)},
                        {"priority", ++priority},
                        {"featured", g.featured ? 1 : 0}});
    return {{"total", list.size()}, {"games", list}};
}

nlohmann::json PromotionCatalogue::bannerSet(int which) const {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) {
        // The remainder picks the set: an even number gives rows 0 to 2 and an odd one rows 3 to
        // 5, so 3 gives the same as 1. The number must not be negative, since -1 would lead to
        // index -3. Rows from 6 on do not appear in a banner.
        const PromotionGame& g = _games[std::size_t((which % 2) * 3 + i)];
        // The icon is a bare file name here, while moreApps sends the full address.
        list.push_back({{"game_id", g.gameId},
                        {"campaign_id", g.campaignId},
                        {"icon", "icon_" + g.slug + ".png"},
                        {"market_url", storeLink(g)},
                        {"name", g.name}});
    }
    return {{"total", 3}, {"games", list}};
}

// A frame in the wood of the game's own art, the close button at its top-right corner, an AD
// badge with a drop shadow and a glowing "New!" line.
nlohmann::json PromotionCatalogue::frameTemplate() const {
    // Built from fixed values alone, so each interstitial answer carries the same template.
    // Colours are written in hex here but go out as decimal JSON numbers: 0x1B3A5C is sent as
    // 1784412.
    return {{"fill_width", 84},
            {"fill_height", 84},
            {"x_offset", 0},
            {"y_offset", 0},
            {"x_align", "center"},
            {"y_align", "center"},
            {"bg_color", 0x1B3A5C},
            {"bg_alpha", 70},
            {"pic_frame", "default"},
            {"pic_btn_close", "default"},
            {"btn_close_x", 97},
            {"btn_close_y", 3},
            {"btn_close_scale", 100},
            {"additional_elements",
             {{{"type", "bmp"},
               {"bmd", "ads_default"},
               {"width", 96},
               {"height", 48},
               {"x", 0},
               {"y", 0},
               {"xi", 4},
               {"yi", 4},
               {"filtersArr", {{{"type", "shadow"}, {"distance", 4}, {"alpha", 0.5}}}}},
              {{"type", "txt"},
               {"text", "New!"},
               {"font", "Noto Sans"},
               {"size", 44},
               {"color", 0xFFD166},
               {"bold", true},
               {"align", "center"},
               {"width", 300},
               {"height", 64},
               {"x", -150},
               {"y", 0},
               {"xi", 50},
               // In the sky above the game's picture, clear of the creative's own button.
               {"yi", 6},
               {"filtersArr",
                {{{"type", "glow"},
                  {"color", 0x6B4226},
                  {"blurX", 8},
                  {"blurY", 8},
                  {"strength", 3}}}}}}}};
}

nlohmann::json PromotionCatalogue::interstitials(int turn) const {
    // Turns wrap at the end of the catalogue: with twelve games, turn 11 gives the last row and
    // turn 12 the first again.
    const PromotionGame& g = _games[std::size_t(turn) % _games.size()];
    nlohmann::json creatives = nlohmann::json::array();
    for (int ratio : {150, 177})
        creatives.push_back({{"ratio", ratio},
                             {"creative_url", _pictures + "creative_" + g.slug + "_" +
                                                  std::to_string(ratio) + ".png"}});
    // The games value is an array holding a single game, which is what the extra pair of braces is
    // for. The creative id comes from the last two digits of the game id, 301 giving 901 and 312
    // giving 912, so two games whose ids differ by 100 would share one.
    return {{"games",
             {{{"campaign_id", g.campaignId},
               {"game_id", g.gameId},
               {"interstitial_creative_id", 900 + g.gameId % 100},
               {"market_url", storeLink(g)},
               {"creative_set", creatives}}}},
            {"frame_template", frameTemplate()}};
}

// Bundles the other answers into one. It starts with banner set 0 and interstitial turn 0 whatever
// the counters in PromotionRoutes say, so only the master id differs between two calls.
nlohmann::json PromotionCatalogue::auth(int masterId) const {
    return {{"success", true},
            {"master_id", masterId},
            {"banners", bannerSet(0)},
            {"moreapps", moreApps()},
            {"interstitials", interstitials(0)},
            {"banner_version", 2},
            {"banner_align", 0},
            {"image_h", "banner_bg_h.png"},
            {"image_v", "banner_bg_v.png"}};
}

}  // namespace devserver
