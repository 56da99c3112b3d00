/*
 * Checks the resources that DictionaryResources hands out against the text files in the source
 * tree and against keys and wordings listed here. A resource name is a DictionarySet prefix plus a
 * suffix, such as LocTALLYBIRD_DE; the tests form these names, fetch the bytes and let
 * FileDictionary parse them into keys and texts. One test covers bytes, format and key sets,
 * another compares the languages with English, and others pin chosen wordings and the list of
 * names. The fixture captures the log throughout, because a clean parse is recognised by an empty
 * log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "localization/DictionaryResources.h"
#include "localization/LocalizationDictionary.h"
#include "platform/core/Log.h"
#include "tests/localization/ConstantsWithoutText.h"

namespace {

// Together with the two prefixes in DICTIONARIES these 27 suffixes give the 54 names that
// ResourcesAreTheDictionaryFilesOnly expects, so a language added to the resources or dropped from
// them must be changed here too. AR is the file of Argentine Spanish, not of Arabic.
const std::vector<std::string> SUFFIXES = {"EN",  "UK", "RU", "FR", "AR", "MX", "BR", "PT", "NL",
                                           "ZH",  "DE", "ES", "IT", "JA", "PL", "SV", "TR", "KO",
                                           "ARA", "MS", "TH", "DA", "FI", "HU", "NB", "HI", "CS"};

// The key constants of the game's dictionary apart from the story lines.
const std::vector<std::string> GAME_CONSTANTS = {"IDS_TR_GAMENAME",
                                                 "IDS_TR_BONUS",
                                                 "IDS_TR_PLAY",
                                                 "IDS_TR_MORE_GAMES",
                                                 "IDS_TR_NEXT",
                                                 "IDS_TR_SKIP",
                                                 "IDS_TR_PLAY_MORE",
                                                 "IDS_TR_SHOW",
                                                 "IDS_TR_RESET",
                                                 "IDS_TR_REPLAY",
                                                 "IDS_TR_PRINT",
                                                 "IDS_TR_SAVE",
                                                 "IDS_TR_MORE_GIRL_GAMES",
                                                 "IDS_TR_HELP",
                                                 "IDS_TR_MENU",
                                                 "IDS_TR_START",
                                                 "IDS_TR_TIME",
                                                 "IDS_TR_SCORE",
                                                 "IDS_TR_HINT",
                                                 "IDS_TR_HINTS",
                                                 "IDS_TR_COOKING_GAMES",
                                                 "IDS_TR_DRESS_UP_GAMES",
                                                 "IDS_TR_TIMES_UP",
                                                 "IDS_TR_WELL_DONE",
                                                 "IDS_TR_BACK",
                                                 "IDS_TR_TRY_AGAIN",
                                                 "IDS_TR_ON",
                                                 "IDS_TR_OFF",
                                                 "IDS_TR_DONE",
                                                 "IDS_TR_PLAY_AGAIN",
                                                 "IDS_TR_HAPPINESS_BAR",
                                                 "IDS_TR_RANDOM",
                                                 "IDS_TR_RATE_US",
                                                 "IDS_TR_RATE_AND_COMMENT",
                                                 "IDS_TR_RATE_NOW",
                                                 "IDS_TR_NOT_NOW",
                                                 "IDS_TR_DO_NOT_ASK_AGAIN",
                                                 "IDS_TR_WALLPAPER_SUCCESS",
                                                 "IDS_TR_WALLPAPER_SAVED",
                                                 "IDS_TR_LOADING",
                                                 "IDS_TR_PLEASE_WAIT",
                                                 "IDS_TR_EXIT_THE_GAME",
                                                 "IDS_TR_YES",
                                                 "IDS_TR_NO",
                                                 "IDS_TR_RESUME_THE_GAME",
                                                 "IDS_TR_LEAVE_THE_GAME",
                                                 "IDS_TR_TAP_HERE_TO_RESUME",
                                                 "IDS_TR_TAP",
                                                 "IDS_TR_LEVEL",
                                                 "IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME",
                                                 "IDS_TR_RATE_SORRY_TEXT",
                                                 "IDS_TR_RATE_LEAVE_YOUR_MESSAGE",
                                                 "IDS_TR_CANCEL",
                                                 "IDS_TR_SEND",
                                                 "IDS_TR_THANK_YOU",
                                                 "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME",
                                                 "IDS_TR_RATE_SEND_COMMENT",
                                                 "IDS_TR_RATE_TYPE_YOUR_MESSAGE",
                                                 "IDS_TR_HISTORY",
                                                 "IDS_TR_LOAD",
                                                 "IDS_TR_WALLPAPER",
                                                 "IDS_TR_PHOTO_ALBUM",
                                                 "IDS_TR_OK",
                                                 "IDS_TR_CLOSE",
                                                 "IDS_TR_EASY",
                                                 "IDS_TR_HARD",
                                                 "IDS_TR_MEDIUM",
                                                 "IDS_TR_CHOOSE_A_SLOT",
                                                 "IDS_TR_CONTINUE",
                                                 "IDS_TR_STORE",
                                                 "IDS_TR_MARKET",
                                                 "IDS_TR_CHOOSE_AN_IMAGE",
                                                 "IDS_TR_BACKGROUND",
                                                 "IDS_TR_FANTASTIC",
                                                 "IDS_TR_FABULOUS",
                                                 "IDS_TR_GREAT_JOB",
                                                 "IDS_TR_VERY_GOOD",
                                                 "IDS_TR_NICE",
                                                 "IDS_TR_AMAZING",
                                                 "IDS_TR_AWESOME",
                                                 "IDS_TR_EXCELLENT",
                                                 "IDS_TR_GREAT_WORK",
                                                 "IDS_TR_VERY_NICE",
                                                 "IDS_TR_OVERWRITE",
                                                 "IDS_TR_BEST_SCORE",
                                                 "IDS_TR_WORLD_RANKING",
                                                 "IDS_TR_RANK",
                                                 "IDS_TR_NEWBIE",
                                                 "IDS_TR_ROCKY",
                                                 "IDS_TR_VETERAN",
                                                 "IDS_TR_MASTER",
                                                 "IDS_TR_GOD",
                                                 "IDS_TR_SUPER_GOD",
                                                 "IDS_TR_AVAILABLE_MINIGAMES",
                                                 "IDS_TR_CONGRATULATIONS",
                                                 "IDS_TR_GAME_OVER",
                                                 "IDS_TR_TRASH",
                                                 "IDS_TR_PAUSE",
                                                 "IDS_TR_GOAL",
                                                 "IDS_TR_TARGET",
                                                 "IDS_TR_CHOOSE_MODE",
                                                 "IDS_TR_CHOOSE_LEVEL",
                                                 "IDS_TR_CHOOSE_RECIPE",
                                                 "IDS_TR_TAP_TO_EAT",
                                                 "IDS_TR_ARCADE_MODE",
                                                 "IDS_TR_STEP",
                                                 "IDS_TR_BUY",
                                                 "IDS_TR_TOTAL_EARNINGS",
                                                 "IDS_TR_COINS",
                                                 "IDS_TR_SECONDS",
                                                 "IDS_TR_EARNINGS",
                                                 "IDS_TR_BUY_TIME",
                                                 "IDS_TR_DAY",
                                                 "IDS_TR_NEW_ITEM",
                                                 "IDS_TR_ARE_YOU_SURE",
                                                 "IDS_TR_GOAL_OF_THE_DAY",
                                                 "IDS_TR_INSTRUCTIONS",
                                                 "IDS_TR_WRONG",
                                                 "IDS_TR_COMPLETED",
                                                 "IDS_TR_COOKING",
                                                 "IDS_TR_FACTORY",
                                                 "IDS_TR_DECORATING",
                                                 "IDS_TR_SHOP",
                                                 "IDS_TR_FREE",
                                                 "IDS_TR_ARCADE",
                                                 "IDS_TR_STATS",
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
                                                 "IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK",
                                                 "IDS_TR_FOLDER_CANNOT_BE_WRITTEN",
                                                 "IDS_TR_FOLDER_NOT_FOUND",
                                                 "IDS_TR_SOMETHING_WENT_WRONG",
                                                 "IDS_TR_COMING_SOON",
                                                 "IDS_TR_NEW_RECORD",
                                                 "IDS_TR_GIVE_UP",
                                                 "IDS_TR_MOVES",
                                                 "IDS_TR_BEST",
                                                 "IDS_TR_NEW"};

using loc_testing::GAME_CONSTANTS_WITHOUT_TEXT;

// Every promotion file must hold exactly these five keys, whatever its language. Key sets are
// compared whole, so a sixth key in one file fails just as a missing one does.
const std::set<std::string> TALLYBIRD_KEYS = {"IDS_TR_NEW", "IDS_TR_INSTALL", "IDS_TR_MORE_GAMES",
                                              "IDS_TR_GROWN_UPS_ONLY", "IDS_TR_NOT_QUITE"};

// Words that are the same in English and in the language that uses them.
const std::set<std::string> SAME_AS_ENGLISH = {"ok",     "menu",    "no",    "pause",
                                               "arcade", "veteran", "legend"};

// UTF-8 byte order mark, which each dictionary file must start with.
const std::string BOM = "\xEF\xBB\xBF";
// The line ending belongs to the constant, so a file that stops short of the CRLF, or has a blank
// line after this one, fails the ends_with check.
const std::string CLOSING = "// end of document DO NOT REMOVE THAT LINE\r\n";

// Builds the full key set of one game file: the constants less those known to have no text, plus
// the cooking-games key and the story lines. The 146 names of GAME_CONSTANTS and the 16 story
// lines add up to the 162 constants that DictionaryCheckTest counts, so a new constant that has a
// text needs an entry here as well.
std::set<std::string> expectedGameKeys(const std::string& suffix) {
    std::set<std::string> keys;
    for (const std::string& k : GAME_CONSTANTS)
        if (!GAME_CONSTANTS_WITHOUT_TEXT.count(k)) keys.insert(k);
    // The spelling must match to the character, the trailing space of the French key included,
    // because the set is compared with the keys as the parser yields them.
    keys.insert(suffix == "FR" ? "IDS_TR_COOKING_GAMES " : "IDS_TR_COOKING GAMES");
    // IDS_TR_STORY_1 to IDS_TR_STORY_16, without leading zeros. They do not pass through the
    // filter above, so every game file must hold all sixteen.
    for (int n = 1; n <= 16; ++n) keys.insert("IDS_TR_STORY_" + std::to_string(n));
    return keys;
}

// Reads one resource without an application, a language table or a stored choice. The constructor
// goes through decodeResource and parseAndFillDic of the base class, so the tests see keys and
// texts just as the dictionary code reads them, and whatever parsing logs is logged during
// construction. The resource is not checked for being empty here; a test that depends on its
// contents has to do that first.
class FileDictionary : public LocalizationDictionary {
  public:
    explicit FileDictionary(std::span<const std::uint8_t> resource) {
        parseAndFillDic(decodeResource(resource));
    }
    // Returns a copy, so a caller may write FileDictionary(...).all() on a temporary and keep the
    // map after the dictionary is gone. As a std::map it can also be compared directly with a map
    // of expected texts.
    std::map<std::string, std::string> all() const { return {entries().begin(), entries().end()}; }
    std::set<std::string> keys() const {
        std::set<std::string> out;
        for (const auto& [k, v] : entries()) out.insert(k);
        return out;
    }
};

// Binary mode keeps the bytes as they are on disk; a text mode that turns CRLF into LF would make
// each comparison with the resource fail. A file that cannot be opened gives an empty string, not
// an error, so the caller must make sure that the other side of its comparison is not empty.
std::string fileBytes(const std::string& name) {
    std::ifstream in(std::string(HS_SOURCE_DIR) + "/localization/dictionaries/" + name + ".txt",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies by pointer and length, so a zero byte inside the resource would not cut the text short,
// and the result does not depend on the span afterwards.
std::string asString(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// One family of files: the prefix is completed by a suffix to a resource name, and expectedKeys
// gives the keys that this file must hold. It is a function of the suffix, not a fixed set,
// because the French game file spells one key in its own way.
struct DictionarySet {
    std::string prefix;
    std::set<std::string> (*expectedKeys)(const std::string& suffix);
};

// Ignores the suffix, since the promotion keys are the same in each language; the parameter is
// there to fit the function pointer in DictionarySet.
std::set<std::string> tallybirdKeys(const std::string&) {
    return TALLYBIRD_KEYS;
}

const std::vector<DictionarySet> DICTIONARIES = {{"LocalizationGAMETITLE_", expectedGameKeys},
                                                 {"LocTALLYBIRD_", tallybirdKeys}};

// Silences and captures the log for each test. Log is reached through static functions, so
// TearDown has to undo both settings, or they would carry over to tests of other fixtures in the
// same process.
class DictionaryFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
    }
    void TearDown() override {
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
    }
};

// Looks at the raw bytes of each resource first and at the parsed contents afterwards. The
// comparison with the file on disk catches a text file that was edited while the resource stayed
// as it was; the format checks after it catch a mistake that both share.
TEST_F(DictionaryFilesTest, EveryResourceIsItsFileInTheDictionaryFormat) {
    for (const DictionarySet& set : DICTIONARIES) {
        for (const std::string& suffix : SUFFIXES) {
            const std::string name = set.prefix + suffix;
            SCOPED_TRACE(name);
            const std::string bytes = asString(DictionaryResources::get(name));
            // An unknown name gives an empty span. Without this stop a missing resource and a
            // missing file would both be empty strings and would pass as equal below.
            ASSERT_FALSE(bytes.empty());
            EXPECT_EQ(bytes, fileBytes(name));
            EXPECT_TRUE(bytes.starts_with(BOM));
            EXPECT_TRUE(bytes.ends_with(CLOSING));
            // Lines must end in CRLF, and the pair is checked from both sides. In the bytes a, CR,
            // LF, b the LF at index 2 looks back to index 1 and the CR at index 1 looks ahead to
            // index 2. The bounds come first in each condition, so an LF at index 0 or a CR as the
            // last byte fails without an index outside the text. The first lone character ends the
            // test, as a file with wrong line endings would otherwise report a failure for each
            // line.
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                if (bytes[i] == '\n') {
                    ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF alone at " << i;
                }
                if (bytes[i] == '\r') {
                    ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n')
                        << "CR alone at " << i;
                }
            }

            // Starts the list afresh, so that it holds only what fetching and parsing this one
            // resource logs.
            platform::Log::startCapture();
            const FileDictionary dic(DictionaryResources::get(name));
            // The message is evaluated only when the assertion fails, that is when the list has an
            // entry, so front() is not called on an empty list.
            EXPECT_TRUE(platform::Log::captured().empty()) << platform::Log::captured().front();
            EXPECT_EQ(dic.keys(), set.expectedKeys(suffix));
            // A key with nothing behind it passes the comparison of key sets, hence the separate
            // look at the texts.
            for (const auto& [key, text] : dic.all()) EXPECT_FALSE(text.empty()) << key;
        }
    }
}

// Finds texts left in English by comparing each language with the EN file key by key. A text equal
// to the English one is accepted only if it is listed in SAME_AS_ENGLISH.
TEST_F(DictionaryFilesTest, OtherLanguagesTranslateEveryText) {
    for (const DictionarySet& set : DICTIONARIES) {
        const auto english = FileDictionary(DictionaryResources::get(set.prefix + "EN")).all();
        const auto british = FileDictionary(DictionaryResources::get(set.prefix + "UK")).all();
        // The UK file must repeat the EN file key for key and text for text, which is why the loop
        // below can pass over both.
        EXPECT_EQ(british, english);
        for (const std::string& suffix : SUFFIXES) {
            if (suffix == "EN" || suffix == "UK") continue;
            SCOPED_TRACE(set.prefix + suffix);
            const FileDictionary dic(DictionaryResources::get(set.prefix + suffix));
            for (const auto& [key, text] : dic.all()) {
                const auto en = english.find(key);
                // The French cooking-games key has no English entry of the same spelling. find()
                // returns end() for it, and that must not be dereferenced.
                if (en == english.end()) continue;
                // The comparison is exact, case included. The word menu left as menu passes
                // because it is listed, whereas Install left as Install would fail, as it is not
                // in the list.
                if (text == en->second) {
                    EXPECT_TRUE(SAME_AS_ENGLISH.count(text)) << key << "=" << text;
                }
            }
        }
    }
}

TEST_F(DictionaryFilesTest, EnglishTextsOfThePromptsAndPromotionScreens) {
    // Each literal becomes a std::string here, which is what lets the resource name be joined with
    // +; two character pointers cannot be added.
    for (const std::string suffix : {"EN", "UK"}) {
        SCOPED_TRACE(suffix);
        const auto game =
            FileDictionary(DictionaryResources::get("LocalizationGAMETITLE_" + suffix)).all();
        // at() throws for a missing key, so a lost prompt fails the test instead of being compared
        // with an empty text.
        EXPECT_EQ(game.at("IDS_TR_RATE_US"), "rate us");
        EXPECT_EQ(game.at("IDS_TR_RATE_AND_COMMENT"),
                  "rate and/or comment this game if you like it!");
        EXPECT_EQ(game.at("IDS_TR_RATE_NOW"), "rate now");
        EXPECT_EQ(game.at("IDS_TR_NOT_NOW"), "not now");
        EXPECT_EQ(game.at("IDS_TR_DO_NOT_ASK_AGAIN"), "don't ask again");
        const auto promo = FileDictionary(DictionaryResources::get("LocTALLYBIRD_" + suffix)).all();
        // Compared as a whole map, so a missing or extra key fails along with a changed text. The
        // game's prompts above are checked one by one, which leaves the rest of that dictionary to
        // the other tests.
        EXPECT_EQ(promo, (std::map<std::string, std::string>{
                             {"IDS_TR_MORE_GAMES", "more games"},
                             {"IDS_TR_INSTALL", "Install"},
                             {"IDS_TR_NEW", "New"},
                             {"IDS_TR_GROWN_UPS_ONLY", "Grown-ups only: solve this"},
                             {"IDS_TR_NOT_QUITE", "Not quite - try again!"}}));
    }
}

// Holds the list of names to the 54 combinations of 2 prefixes and 27 suffixes, in both
// directions: a file that is left out fails, and so does a stray resource that no language uses.
// It also fixes what happens when an unknown name is asked for.
TEST_F(DictionaryFilesTest, ResourcesAreTheDictionaryFilesOnly) {
    std::set<std::string> expected;
    for (const DictionarySet& set : DICTIONARIES)
        for (const std::string& suffix : SUFFIXES) expected.insert(set.prefix + suffix);
    const std::vector<std::string_view> names = DictionaryResources::names();
    // names() returns views, which are turned into strings and sorted into a set, so the order in
    // which the resources are listed does not matter.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);

    EXPECT_FALSE(DictionaryResources::has("LocalizationGAMETITLE_XX"));
    EXPECT_TRUE(DictionaryResources::get("LocalizationGAMETITLE_XX").empty());
    // The list must consist of this single line, which shows that get() reports an unknown name
    // while names() and has() log nothing. The capture begun in SetUp covers the whole test, so
    // any other line logged on the way would fail it too.
    EXPECT_EQ(platform::Log::captured(),
              std::vector<std::string>{"[DictionaryResources] no such resource: "
                                       "LocalizationGAMETITLE_XX"});
}

}  // namespace

// Slips once found with the game's screens in view: a dartboard for the target score, a hero for
// the legend rank, a formal prompt among informal ones.
TEST_F(DictionaryFilesTest, ReviewedTextsReadAsMeant) {
    // Plain character pointers are enough for the table: the text from the map is a std::string,
    // so EXPECT_EQ compares contents, not addresses.
    struct Case {
        const char* resource;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"LocalizationGAMETITLE_PL", "IDS_TR_TARGET", "cel"},
        {"LocalizationGAMETITLE_SV", "IDS_TR_TARGET", "mål"},
        {"LocalizationGAMETITLE_SV", "IDS_TR_GOD", "legend"},
        {"LocalizationGAMETITLE_HU", "IDS_TR_DO_NOT_ASK_AGAIN", "ne kérdezd újra"},
        {"LocalizationGAMETITLE_HU", "IDS_TR_TARGET", "cél"},
        {"LocalizationGAMETITLE_CS", "IDS_TR_TARGET", "cíl"},
        {"LocalizationGAMETITLE_IT", "IDS_TR_TARGET", "obiettivo"},
    };
    // Each case parses its resource anew, so cases do not depend on their order and may name the
    // same resource again, as the HU ones do. The temporary dictionary and map live until the
    // comparison is done.
    for (const Case& c : cases) {
        EXPECT_EQ(FileDictionary(DictionaryResources::get(c.resource)).all().at(c.key), c.text)
            << c.resource << " " << c.key;
    }
}
