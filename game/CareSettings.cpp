/*
 * Builds the four levels' settings once and translates between hand poses, request numbers and
 * feeding labels. A delivery goes through requestFor first, and a non-zero result can then go to
 * feedingLabel.
 */
#include "game/CareSettings.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// Foods 1 to 4 give hand poses 2 to 5, the optional fifth gives 9, and tools 1 to 4 give 10 to 13,
// the range that stepForTool accepts.
std::vector<std::pair<std::string, int>> foodsThenTools(bool fifthFood) {
    std::vector<std::pair<std::string, int>> order;
    for (int k = 1; k <= 4; ++k) order.emplace_back("food" + std::to_string(k), k + 1);
    if (fifthFood) order.emplace_back("food5", 9);
    for (int k = 1; k <= 4; ++k) order.emplace_back("item" + std::to_string(k), k + 9);
    return order;
}

std::array<CareSettings, 4> makeAll() {
    std::array<CareSettings, 4> all;
    // Values follow the declaration order of the fields in CareSettings, so reordering those
    // fields would silently change their meaning here.
    all[0] = {1, {1, 3}, 4,  0,
              3, 200,    15, {{"food1", 2}, {"food2", 3}, {"food3", 4}, {"food4", 5}}};
    all[1] = {2, {1, 2, 4}, 4,  0,
              3, 400,       16, {{"food1", 6}, {"food2", 7}, {"food3", 8}, {"food4", 5}}};
    // Level 3 offers each tool beside the food of the same number.
    all[2] = {3,
              {1, 2, 3, 4},
              5,
              5,
              10,
              600,
              16,
              {{"food1", 2},
               {"item1", 10},
               {"food2", 3},
               {"item2", 11},
               {"food3", 4},
               {"item3", 12},
               {"food4", 5},
               {"item4", 13}}};
    all[3] = {4, {1, 2, 3, 4}, 6, 6, 10, 800, 16, foodsThenTools(true)};
    return all;
}

}  // namespace

const CareSettings& CareSettings::of(int level) {
    // Built on first use and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::array<CareSettings, 4> all = makeAll();
    return all[size_t(std::clamp(level, 1, 4) - 1)];
}

bool CareSettings::takesPart(int horse) const {
    return std::find(horses.begin(), horses.end(), horse) != horses.end();
}

int CareSettings::requestFor(int handPose) const {
    if (handPose == 5) return 4;  // water, in every level
    // Level 2 has its own foods: poses 6 to 8 become requests 1 to 3. Elsewhere poses 2 to 4 do.
    if (level == 2) return handPose >= 6 && handPose <= 8 ? handPose - 5 : 0;
    if (handPose >= 2 && handPose <= 4) return handPose - 1;
    return handPose == 9 && level == 4 ? 5 : 0;
}

std::string CareSettings::feedingLabel(int request) const {
    // Water is tested first, since level 2's offset would turn request 4 into "food8". Request 0
    // must be filtered out beforehand.
    if (request == 4) return "food4";
    if (level == 2) return "food" + std::to_string(request + 4);
    return request == 5 ? "food8" : "food" + std::to_string(request);
}

}  // namespace game
