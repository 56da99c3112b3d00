/*
 * Names the texts the game can ask for and binds them to one dictionary object per application. A
 * screen takes the object from INS() and passes a constant to locText or lcTxt; the base looks the
 * key up in the current language's table, falls back to the reserve, and fits the result into the
 * field. The constants, the list from keyConstants and the keys in the language files have to stay
 * in step, and checkForError, made public here, compares such a list with the loaded table. A
 * directly constructed object has its own table and its own placed fields.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "localization/Localization.h"
#include "platform/app/Application.h"

// The game's dictionary: its key constants, one file per language in the order the picker
// lists them, English as the reserve, and the picker with two columns of flags. The choice of
// language is shared with every other dictionary of the game through the stored choice.
class LocalizationGAMETITLE : public Localization, public platform::Service {
  public:
    // Each constant's value repeats its own name, and that value is the key searched for in the
    // table. locText(field, IDS_TR_PLAY) therefore looks up "IDS_TR_PLAY", and if neither the
    // language nor the reserve has a text, the field shows "!!!IDS_TR_PLAY!!!". Using the constant
    // instead of a literal turns a mistyped key into a compile error.
    static constexpr std::string_view IDS_TR_GAMENAME = "IDS_TR_GAMENAME";
    static constexpr std::string_view IDS_TR_BONUS = "IDS_TR_BONUS";
    // Lookup takes the whole key, so a shared beginning means nothing: IDS_TR_PLAY,
    // IDS_TR_PLAY_MORE, IDS_TR_PLAY_AGAIN and IDS_TR_PLAY_MODE are four unrelated entries, and a
    // missing one is never answered by a shorter one.
    static constexpr std::string_view IDS_TR_PLAY = "IDS_TR_PLAY";
    static constexpr std::string_view IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
    static constexpr std::string_view IDS_TR_NEXT = "IDS_TR_NEXT";
    static constexpr std::string_view IDS_TR_SKIP = "IDS_TR_SKIP";
    static constexpr std::string_view IDS_TR_PLAY_MORE = "IDS_TR_PLAY_MORE";
    static constexpr std::string_view IDS_TR_SHOW = "IDS_TR_SHOW";
    static constexpr std::string_view IDS_TR_RESET = "IDS_TR_RESET";
    static constexpr std::string_view IDS_TR_REPLAY = "IDS_TR_REPLAY";
    static constexpr std::string_view IDS_TR_PRINT = "IDS_TR_PRINT";
    static constexpr std::string_view IDS_TR_SAVE = "IDS_TR_SAVE";
    static constexpr std::string_view IDS_TR_MORE_GIRL_GAMES = "IDS_TR_MORE_GIRL_GAMES";
    static constexpr std::string_view IDS_TR_HELP = "IDS_TR_HELP";
    static constexpr std::string_view IDS_TR_MENU = "IDS_TR_MENU";
    static constexpr std::string_view IDS_TR_START = "IDS_TR_START";
    static constexpr std::string_view IDS_TR_TIME = "IDS_TR_TIME";
    static constexpr std::string_view IDS_TR_SCORE = "IDS_TR_SCORE";
    // Singular and plural are separate entries. Lookup knows nothing of numbers, so the caller
    // picks the key that suits its count.
    static constexpr std::string_view IDS_TR_HINT = "IDS_TR_HINT";
    static constexpr std::string_view IDS_TR_HINTS = "IDS_TR_HINTS";
    static constexpr std::string_view IDS_TR_COOKING_GAMES = "IDS_TR_COOKING_GAMES";
    static constexpr std::string_view IDS_TR_DRESS_UP_GAMES = "IDS_TR_DRESS_UP_GAMES";
    static constexpr std::string_view IDS_TR_TIMES_UP = "IDS_TR_TIMES_UP";
    // Letter case belongs to the placing and not to the key, so one entry serves several styles. A
    // text "well done" stays as it is with CASE_NO, and becomes "Well done" with CASE_UP_FIRST,
    // "Well Done" with CASE_UP_FIRST_ALL and "WELL DONE" with CASE_UP.
    static constexpr std::string_view IDS_TR_WELL_DONE = "IDS_TR_WELL_DONE";
    static constexpr std::string_view IDS_TR_BACK = "IDS_TR_BACK";
    static constexpr std::string_view IDS_TR_TRY_AGAIN = "IDS_TR_TRY_AGAIN";
    // A field that switches between this text and the next keeps the parameters of its first
    // placement, so a different line limit or case passed along with the second text is not taken
    // up.
    static constexpr std::string_view IDS_TR_ON = "IDS_TR_ON";
    static constexpr std::string_view IDS_TR_OFF = "IDS_TR_OFF";
    static constexpr std::string_view IDS_TR_DONE = "IDS_TR_DONE";
    static constexpr std::string_view IDS_TR_PLAY_AGAIN = "IDS_TR_PLAY_AGAIN";
    static constexpr std::string_view IDS_TR_HAPPINESS_BAR = "IDS_TR_HAPPINESS_BAR";
    static constexpr std::string_view IDS_TR_RANDOM = "IDS_TR_RANDOM";
    static constexpr std::string_view IDS_TR_RATE_US = "IDS_TR_RATE_US";
    static constexpr std::string_view IDS_TR_RATE_AND_COMMENT = "IDS_TR_RATE_AND_COMMENT";
    static constexpr std::string_view IDS_TR_RATE_NOW = "IDS_TR_RATE_NOW";
    static constexpr std::string_view IDS_TR_NOT_NOW = "IDS_TR_NOT_NOW";
    static constexpr std::string_view IDS_TR_DO_NOT_ASK_AGAIN = "IDS_TR_DO_NOT_ASK_AGAIN";
    static constexpr std::string_view IDS_TR_WALLPAPER_SUCCESS = "IDS_TR_WALLPAPER_SUCCESS";
    static constexpr std::string_view IDS_TR_WALLPAPER_SAVED = "IDS_TR_WALLPAPER_SAVED";
    static constexpr std::string_view IDS_TR_LOADING = "IDS_TR_LOADING";
    static constexpr std::string_view IDS_TR_PLEASE_WAIT = "IDS_TR_PLEASE_WAIT";
    static constexpr std::string_view IDS_TR_EXIT_THE_GAME = "IDS_TR_EXIT_THE_GAME";
    static constexpr std::string_view IDS_TR_YES = "IDS_TR_YES";
    static constexpr std::string_view IDS_TR_NO = "IDS_TR_NO";
    static constexpr std::string_view IDS_TR_RESUME_THE_GAME = "IDS_TR_RESUME_THE_GAME";
    static constexpr std::string_view IDS_TR_LEAVE_THE_GAME = "IDS_TR_LEAVE_THE_GAME";
    static constexpr std::string_view IDS_TR_TAP_HERE_TO_RESUME = "IDS_TR_TAP_HERE_TO_RESUME";
    static constexpr std::string_view IDS_TR_TAP = "IDS_TR_TAP";
    static constexpr std::string_view IDS_TR_LEVEL = "IDS_TR_LEVEL";
    // Longer texts like this one depend on the line limit given at placing. locText allows three
    // lines by default, breaks at spaces and lowers the size a point at a time until the text
    // fits; a limit of one line makes the same text shrink much sooner.
    static constexpr std::string_view IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME =
        "IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME";
    static constexpr std::string_view IDS_TR_RATE_SORRY_TEXT = "IDS_TR_RATE_SORRY_TEXT";
    static constexpr std::string_view IDS_TR_RATE_LEAVE_YOUR_MESSAGE =
        "IDS_TR_RATE_LEAVE_YOUR_MESSAGE";
    static constexpr std::string_view IDS_TR_CANCEL = "IDS_TR_CANCEL";
    static constexpr std::string_view IDS_TR_SEND = "IDS_TR_SEND";
    static constexpr std::string_view IDS_TR_THANK_YOU = "IDS_TR_THANK_YOU";
    static constexpr std::string_view IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME =
        "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME";
    static constexpr std::string_view IDS_TR_RATE_SEND_COMMENT = "IDS_TR_RATE_SEND_COMMENT";
    static constexpr std::string_view IDS_TR_RATE_TYPE_YOUR_MESSAGE =
        "IDS_TR_RATE_TYPE_YOUR_MESSAGE";
    static constexpr std::string_view IDS_TR_HISTORY = "IDS_TR_HISTORY";
    static constexpr std::string_view IDS_TR_LOAD = "IDS_TR_LOAD";
    static constexpr std::string_view IDS_TR_WALLPAPER = "IDS_TR_WALLPAPER";
    static constexpr std::string_view IDS_TR_PHOTO_ALBUM = "IDS_TR_PHOTO_ALBUM";
    static constexpr std::string_view IDS_TR_OK = "IDS_TR_OK";
    static constexpr std::string_view IDS_TR_CLOSE = "IDS_TR_CLOSE";
    // The three difficulties are declared as easy, hard, medium, and keyConstants follows
    // declaration order. A position in that list must therefore not be read as a degree of
    // difficulty.
    static constexpr std::string_view IDS_TR_EASY = "IDS_TR_EASY";
    static constexpr std::string_view IDS_TR_HARD = "IDS_TR_HARD";
    static constexpr std::string_view IDS_TR_MEDIUM = "IDS_TR_MEDIUM";
    static constexpr std::string_view IDS_TR_CHOOSE_A_SLOT = "IDS_TR_CHOOSE_A_SLOT";
    static constexpr std::string_view IDS_TR_CONTINUE = "IDS_TR_CONTINUE";
    static constexpr std::string_view IDS_TR_STORE = "IDS_TR_STORE";
    static constexpr std::string_view IDS_TR_MARKET = "IDS_TR_MARKET";
    static constexpr std::string_view IDS_TR_CHOOSE_AN_IMAGE = "IDS_TR_CHOOSE_AN_IMAGE";
    static constexpr std::string_view IDS_TR_BACKGROUND = "IDS_TR_BACKGROUND";
    // The words of praise from here to IDS_TR_VERY_NICE are independent entries with no ranking
    // attached; which one suits a result is the caller's choice. A translation may give two of
    // them the same text: checkForError looks for repeated constant values, not for repeated
    // texts.
    static constexpr std::string_view IDS_TR_FANTASTIC = "IDS_TR_FANTASTIC";
    static constexpr std::string_view IDS_TR_FABULOUS = "IDS_TR_FABULOUS";
    static constexpr std::string_view IDS_TR_GREAT_JOB = "IDS_TR_GREAT_JOB";
    static constexpr std::string_view IDS_TR_VERY_GOOD = "IDS_TR_VERY_GOOD";
    static constexpr std::string_view IDS_TR_NICE = "IDS_TR_NICE";
    static constexpr std::string_view IDS_TR_AMAZING = "IDS_TR_AMAZING";
    static constexpr std::string_view IDS_TR_AWESOME = "IDS_TR_AWESOME";
    static constexpr std::string_view IDS_TR_EXCELLENT = "IDS_TR_EXCELLENT";
    static constexpr std::string_view IDS_TR_GREAT_WORK = "IDS_TR_GREAT_WORK";
    static constexpr std::string_view IDS_TR_VERY_NICE = "IDS_TR_VERY_NICE";
    static constexpr std::string_view IDS_TR_OVERWRITE = "IDS_TR_OVERWRITE";
    static constexpr std::string_view IDS_TR_BEST_SCORE = "IDS_TR_BEST_SCORE";
    static constexpr std::string_view IDS_TR_WORLD_RANKING = "IDS_TR_WORLD_RANKING";
    static constexpr std::string_view IDS_TR_RANK = "IDS_TR_RANK";
    // The rank names run from IDS_TR_NEWBIE to IDS_TR_SUPER_GOD, and no score limits are attached
    // to them here. The table itself is sorted by key, so walking entries() meets them as GOD,
    // MASTER, NEWBIE, ROCKY, SUPER_GOD, VETERAN; code that needs the order written here has to
    // name the constants itself.
    static constexpr std::string_view IDS_TR_NEWBIE = "IDS_TR_NEWBIE";
    static constexpr std::string_view IDS_TR_ROCKY = "IDS_TR_ROCKY";
    static constexpr std::string_view IDS_TR_VETERAN = "IDS_TR_VETERAN";
    static constexpr std::string_view IDS_TR_MASTER = "IDS_TR_MASTER";
    static constexpr std::string_view IDS_TR_GOD = "IDS_TR_GOD";
    static constexpr std::string_view IDS_TR_SUPER_GOD = "IDS_TR_SUPER_GOD";
    static constexpr std::string_view IDS_TR_AVAILABLE_MINIGAMES = "IDS_TR_AVAILABLE_MINIGAMES";
    static constexpr std::string_view IDS_TR_CONGRATULATIONS = "IDS_TR_CONGRATULATIONS";
    static constexpr std::string_view IDS_TR_GAME_OVER = "IDS_TR_GAME_OVER";
    static constexpr std::string_view IDS_TR_TRASH = "IDS_TR_TRASH";
    static constexpr std::string_view IDS_TR_PAUSE = "IDS_TR_PAUSE";
    static constexpr std::string_view IDS_TR_GOAL = "IDS_TR_GOAL";
    static constexpr std::string_view IDS_TR_TARGET = "IDS_TR_TARGET";
    static constexpr std::string_view IDS_TR_CHOOSE_MODE = "IDS_TR_CHOOSE_MODE";
    static constexpr std::string_view IDS_TR_CHOOSE_LEVEL = "IDS_TR_CHOOSE_LEVEL";
    static constexpr std::string_view IDS_TR_CHOOSE_RECIPE = "IDS_TR_CHOOSE_RECIPE";
    static constexpr std::string_view IDS_TR_TAP_TO_EAT = "IDS_TR_TAP_TO_EAT";
    static constexpr std::string_view IDS_TR_ARCADE_MODE = "IDS_TR_ARCADE_MODE";
    static constexpr std::string_view IDS_TR_STEP = "IDS_TR_STEP";
    static constexpr std::string_view IDS_TR_BUY = "IDS_TR_BUY";
    static constexpr std::string_view IDS_TR_TOTAL_EARNINGS = "IDS_TR_TOTAL_EARNINGS";
    static constexpr std::string_view IDS_TR_COINS = "IDS_TR_COINS";
    static constexpr std::string_view IDS_TR_SECONDS = "IDS_TR_SECONDS";
    static constexpr std::string_view IDS_TR_EARNINGS = "IDS_TR_EARNINGS";
    static constexpr std::string_view IDS_TR_BUY_TIME = "IDS_TR_BUY_TIME";
    // A text joined with a number, such as getTxt(IDS_TR_DAY) followed by 3, is placed with
    // writeInArea, which remembers the finished string and not the key. A change of language fits
    // that old string again, so the owner has to compose it anew; changeLangEvent, called after
    // the change, is a place to do so.
    static constexpr std::string_view IDS_TR_DAY = "IDS_TR_DAY";
    static constexpr std::string_view IDS_TR_NEW_ITEM = "IDS_TR_NEW_ITEM";
    static constexpr std::string_view IDS_TR_ARE_YOU_SURE = "IDS_TR_ARE_YOU_SURE";
    static constexpr std::string_view IDS_TR_GOAL_OF_THE_DAY = "IDS_TR_GOAL_OF_THE_DAY";
    static constexpr std::string_view IDS_TR_INSTRUCTIONS = "IDS_TR_INSTRUCTIONS";
    static constexpr std::string_view IDS_TR_WRONG = "IDS_TR_WRONG";
    static constexpr std::string_view IDS_TR_COMPLETED = "IDS_TR_COMPLETED";
    static constexpr std::string_view IDS_TR_COOKING = "IDS_TR_COOKING";
    static constexpr std::string_view IDS_TR_FACTORY = "IDS_TR_FACTORY";
    static constexpr std::string_view IDS_TR_DECORATING = "IDS_TR_DECORATING";
    static constexpr std::string_view IDS_TR_SHOP = "IDS_TR_SHOP";
    static constexpr std::string_view IDS_TR_FREE = "IDS_TR_FREE";
    static constexpr std::string_view IDS_TR_ARCADE = "IDS_TR_ARCADE";
    static constexpr std::string_view IDS_TR_STATS = "IDS_TR_STATS";
    // The number is part of the key and is compared as text. In the sorted table IDS_TR_STORY_10
    // to IDS_TR_STORY_16 stand between IDS_TR_STORY_1 and IDS_TR_STORY_2, so the parts of the
    // story have to be fetched by key in counting order and not by walking the table. Numbers
    // carry no leading zero: "IDS_TR_STORY_01" is a different key.
    static constexpr std::string_view IDS_TR_STORY_1 = "IDS_TR_STORY_1";
    static constexpr std::string_view IDS_TR_STORY_2 = "IDS_TR_STORY_2";
    static constexpr std::string_view IDS_TR_STORY_3 = "IDS_TR_STORY_3";
    static constexpr std::string_view IDS_TR_STORY_4 = "IDS_TR_STORY_4";
    static constexpr std::string_view IDS_TR_STORY_5 = "IDS_TR_STORY_5";
    static constexpr std::string_view IDS_TR_STORY_6 = "IDS_TR_STORY_6";
    static constexpr std::string_view IDS_TR_STORY_7 = "IDS_TR_STORY_7";
    static constexpr std::string_view IDS_TR_STORY_8 = "IDS_TR_STORY_8";
    static constexpr std::string_view IDS_TR_STORY_9 = "IDS_TR_STORY_9";
    static constexpr std::string_view IDS_TR_STORY_10 = "IDS_TR_STORY_10";
    static constexpr std::string_view IDS_TR_STORY_11 = "IDS_TR_STORY_11";
    static constexpr std::string_view IDS_TR_STORY_12 = "IDS_TR_STORY_12";
    static constexpr std::string_view IDS_TR_STORY_13 = "IDS_TR_STORY_13";
    static constexpr std::string_view IDS_TR_STORY_14 = "IDS_TR_STORY_14";
    static constexpr std::string_view IDS_TR_STORY_15 = "IDS_TR_STORY_15";
    static constexpr std::string_view IDS_TR_STORY_16 = "IDS_TR_STORY_16";
    static constexpr std::string_view IDS_TR_INSTALL = "IDS_TR_INSTALL";
    static constexpr std::string_view IDS_TR_PLAY_MODE = "IDS_TR_PLAY_MODE";
    static constexpr std::string_view IDS_TR_PARTY_MODE = "IDS_TR_PARTY_MODE";
    static constexpr std::string_view IDS_TR_LEADERBOARD = "IDS_TR_LEADERBOARD";
    static constexpr std::string_view IDS_TR_FAILED = "IDS_TR_FAILED";
    static constexpr std::string_view IDS_TR_BEST_TIME = "IDS_TR_BEST_TIME";
    static constexpr std::string_view IDS_TR_CURRENT_TIME = "IDS_TR_CURRENT_TIME";
    static constexpr std::string_view IDS_TR_NEXT_LEVEL = "IDS_TR_NEXT_LEVEL";
    static constexpr std::string_view IDS_TR_SAVED_SUCCESSFULLY = "IDS_TR_SAVED_SUCCESSFULLY";
    // SUCESSFULLY is spelled this way in both the name and the value, unlike
    // IDS_TR_SAVED_SUCCESSFULLY above. Keys are matched character by character, so the value can
    // change only together with the entries stored under it in the language files.
    static constexpr std::string_view IDS_TR_WALLPAPER_SUCESSFULLY_SET =
        "IDS_TR_WALLPAPER_SUCESSFULLY_SET";
    // A message that is absent or left empty in the current language is logged and then taken from
    // the English reserve, so a player may see one English sentence among translated ones. The
    // exclamation marks appear only when the reserve has no text either.
    static constexpr std::string_view IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK =
        "IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK";
    static constexpr std::string_view IDS_TR_FOLDER_CANNOT_BE_WRITTEN =
        "IDS_TR_FOLDER_CANNOT_BE_WRITTEN";
    static constexpr std::string_view IDS_TR_FOLDER_NOT_FOUND = "IDS_TR_FOLDER_NOT_FOUND";
    static constexpr std::string_view IDS_TR_SOMETHING_WENT_WRONG = "IDS_TR_SOMETHING_WENT_WRONG";
    static constexpr std::string_view IDS_TR_COMING_SOON = "IDS_TR_COMING_SOON";
    static constexpr std::string_view IDS_TR_NEW_RECORD = "IDS_TR_NEW_RECORD";
    static constexpr std::string_view IDS_TR_GIVE_UP = "IDS_TR_GIVE_UP";
    static constexpr std::string_view IDS_TR_MOVES = "IDS_TR_MOVES";
    static constexpr std::string_view IDS_TR_BEST = "IDS_TR_BEST";
    // A new key needs a constant here, the same position in the list behind keyConstants, and an
    // entry in the language files. If the constant is left out of the list, checkForError reports
    // its text as one that no constant names; if the entry is left out, it reports a constant
    // without text.
    static constexpr std::string_view IDS_TR_NEW = "IDS_TR_NEW";

    // Registers the languages, chooses one (stored, else the device's, else the first) and
    // sets the reserve. Each object made this way is independent of the application's own.
    explicit LocalizationGAMETITLE(platform::Application& app);
    // The destructor is virtual from LocalizationDictionary down, so deleting through a pointer to
    // that base or to Localization destroys the whole object.
    ~LocalizationGAMETITLE() override;

    // The running application's dictionary (a service of it), made on first use.
    static LocalizationGAMETITLE& INS();
    // Second name for INS(): both return the same object, and whichever is called first creates
    // it.
    static LocalizationGAMETITLE& instance() { return INS(); }

    // Every key constant, in declaration order.
    static const std::vector<std::string>& keyConstants();
    using Localization::checkForError;
};
