#pragma once

#include <set>
#include <string>

namespace loc_testing {

// Constants of the game's dictionary whose texts no file holds under their own name.
inline const std::set<std::string> GAME_CONSTANTS_WITHOUT_TEXT = {
    "IDS_TR_GAMENAME",
    "IDS_TR_BONUS",
    "IDS_TR_COOKING_GAMES",
    "IDS_TR_INSTALL",
    "IDS_TR_PLAY_MODE",
    "IDS_TR_PARTY_MODE",
    "IDS_TR_LEADERBOARD",
    "IDS_TR_FAILED",
    "IDS_TR_BEST_TIME",
    "IDS_TR_CURRENT_TIME",
    "IDS_TR_NEXT_LEVEL",
    "IDS_TR_SAVED_SUCCESSFULLY",
    "IDS_TR_WALLPAPER_SUCESSFULLY_SET",
    "IDS_TR_COMING_SOON",
    "IDS_TR_NEW_RECORD",
    "IDS_TR_GIVE_UP",
    "IDS_TR_MOVES",
    "IDS_TR_BEST",
    "IDS_TR_NEW"};

}  // namespace loc_testing
