/*
 * Pins the text format and the lookup rules of LocalizationDictionary without an application or
 * storage. Tests feed small texts to the current table through parseAndFillDic, or to the reserve,
 * and then compare the table, the answers of getTxt and the captured log. The log is part of the
 * expected result, because absent texts, lines without an equals sign and the findings of
 * checkForError are reported there. A test that compares a second batch of messages restarts the
 * capture first.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "localization/LocalizationDictionary.h"
#include "platform/core/Log.h"

namespace {

using Entries = std::map<std::string, std::string>;

// Opens the operations meant for the dictionary classes to the tests.
class Dictionary : public LocalizationDictionary {
  public:
    using LocalizationDictionary::checkForError;
    using LocalizationDictionary::parseAndFillDic;
    using LocalizationDictionary::reserveDictionary;

    // Copying into an ordered map makes comparisons independent of the order in which the
    // dictionary keeps its entries.
    Entries all() const { return {entries().begin(), entries().end()}; }
    // The mark in front must be skipped by decoding, or it would become part of the first key. The
    // bytes belong to a local string that ends with this call, so the reserve must not keep
    // pointing into them.
    void reserveFromText(std::string_view text) {
        const std::string file = "\xEF\xBB\xBF" + std::string(text);
        reserveDictionary({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    }
};

const std::string ERR(LocalizationDictionary::errMsg);

class LocalizationDictionaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
    }
    // The log settings are static and would carry over into the next test.
    void TearDown() override {
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
    }
    static std::vector<std::string> logged() { return platform::Log::captured(); }
    Dictionary dic;
};

struct LineCase {
    const char* what;
    std::string text;
    Entries expected;
};

// A line is cut at LF and then loses its last character, which is the CR in a well-formed file;
// hence the shortened texts in the cases without CR. The length check still counts the CR: "A=b"
// plus CR is four characters and blank, "AB=c" plus CR is five and an entry.
TEST_F(LocalizationDictionaryTest, LineKindsAndEntryRules) {
    const std::vector<LineCase> cases = {
        {"three characters and CR are a blank line", "A=b\r\n", {}},
        {"four characters and CR are an entry", "AB=c\r\n", {{"AB", "c"}}},
        {"length counts characters, not bytes", "\xC3\x84\xC3\x96=\r\n", {}},
        {"a leading space makes a comment even with =", " IDS_TR_X=a\r\n", {}},
        {"a leading slash makes a comment", "/IDS_TR_X=a\r\n// note\r\n", {}},
        {"further equals signs belong to the text", "IDS_TR_X=a=b\r\n", {{"IDS_TR_X", "a=b"}}},
        {"nothing after the equals sign is an empty text", "IDS_TR_X=\r\n", {{"IDS_TR_X", ""}}},
        {"a backslash is a line break", "IDS_TR_X=one\\two\\\r\n", {{"IDS_TR_X", "one\ntwo\n"}}},
        {"spaces stay in key and text",
         "IDS_TR_COOKING GAMES =  a b \r\n",
         {{"IDS_TR_COOKING GAMES ", "  a b "}}},
        {"keys are case-sensitive",
         "IDS_TR_x=1\r\nIDS_TR_X=2\r\n",
         {{"IDS_TR_x", "1"}, {"IDS_TR_X", "2"}}},
        {"no-break space and other scripts stand for themselves",
         "IDS_TR_X=bravo\xC2\xA0!\r\nIDS_TR_Y=\xE4\xBD\xA0\xE5\xA5\xBD\r\n",
         {{"IDS_TR_X", "bravo\xC2\xA0!"}, {"IDS_TR_Y", "\xE4\xBD\xA0\xE5\xA5\xBD"}}},
        {"a last line without line end loses its last character",
         "IDS_TR_X=last",
         {{"IDS_TR_X", "las"}}},
        {"the lost last character is a whole code point",
         "IDS_TR_X=a\xC3\xBC",
         {{"IDS_TR_X", "a"}}},
        {"an LF-only line end loses the text's last character",
         "IDS_TR_X=ok\nIDS_TR_Y=no\n",
         {{"IDS_TR_X", "o"}, {"IDS_TR_Y", "n"}}},
        {"a later duplicate wins",
         "IDS_TR_X=first\r\nIDS_TR_Y=y\r\nIDS_TR_X=second\r\n",
         {{"IDS_TR_X", "second"}, {"IDS_TR_Y", "y"}}},
        {"the closing comment line is no entry",
         "IDS_TR_PLAY=play\r\n// end of document DO NOT REMOVE THAT LINE",
         {{"IDS_TR_PLAY", "play"}}},
    };
    for (const LineCase& c : cases) {
        // One dictionary can serve all cases because each parse replaces the table.
        dic.parseAndFillDic(c.text);
        EXPECT_EQ(dic.all(), c.expected) << c.what;
    }
    EXPECT_TRUE(logged().empty());
}

TEST_F(LocalizationDictionaryTest, LineWithoutEqualsSignIsLoggedWithItsNumberAndSkipped) {
    dic.parseAndFillDic("IDS_TR_A=a\r\n\r\nno equals sign\r\nIDS_TR_B=b\r\n");
    EXPECT_EQ(dic.all(), (Entries{{"IDS_TR_A", "a"}, {"IDS_TR_B", "b"}}));
    EXPECT_EQ(logged(), std::vector<std::string>{ERR + "sign '=' not exist in line:3"});
}

TEST_F(LocalizationDictionaryTest, ParsingReplacesTheWholeTable) {
    dic.parseAndFillDic("IDS_TR_A=a\r\nIDS_TR_B=b\r\n");
    dic.parseAndFillDic("IDS_TR_B=bb\r\n");
    EXPECT_EQ(dic.all(), (Entries{{"IDS_TR_B", "bb"}}));
}

TEST_F(LocalizationDictionaryTest, LookupFallsBackToTheReserveAndLogsEachAbsence) {
    dic.reserveFromText("IDS_TR_PLAY=play\r\nIDS_TR_EMPTY=reserve\r\n");
    dic.parseAndFillDic("IDS_TR_PLAY=spielen\r\nIDS_TR_EMPTY=\r\n");

    EXPECT_EQ(dic.getTxt("IDS_TR_PLAY"), "spielen");
    EXPECT_TRUE(logged().empty());

    // An empty text counts as absent: the table logs the key once, and the reserve, which has a
    // text, answers.
    EXPECT_EQ(dic.getTxt("IDS_TR_EMPTY"), "reserve");
    EXPECT_EQ(logged(), std::vector<std::string>{ERR + "::getTxt text is absent: IDS_TR_EMPTY"});

    platform::Log::startCapture();
    EXPECT_EQ(dic.getTxt("IDS_TR_NOWHERE"), std::nullopt);
    const std::string absent = ERR + "::getTxt text is absent: IDS_TR_NOWHERE";
    // The table and the reserve each log the missing key once.
    EXPECT_EQ(logged(), (std::vector<std::string>{absent, absent}));

    // Another language's file drops keys it lacks; the reserve still answers for them.
    dic.parseAndFillDic("IDS_TR_EMPTY=leer\r\n");
    // The answer is the reserve's "play", not the "spielen" of the table just replaced.
    EXPECT_EQ(dic.getTxt("IDS_TR_PLAY"), "play");
}

TEST_F(LocalizationDictionaryTest, WithoutReserveTheTableAnswersEmptyOrNothing) {
    dic.parseAndFillDic("IDS_TR_EMPTY=\r\n");
    // With no reserve to ask, the empty text itself comes back, so a caller can tell it from a key
    // that does not exist.
    EXPECT_EQ(dic.getTxt("IDS_TR_EMPTY"), std::optional<std::string>(""));
    EXPECT_EQ(dic.getTxt("IDS_TR_NOWHERE"), std::nullopt);
    EXPECT_EQ(logged(),
              (std::vector<std::string>{ERR + "::getTxt text is absent: IDS_TR_EMPTY",
                                        ERR + "::getTxt text is absent: IDS_TR_NOWHERE"}));
}

// Nothing is parsed into the main table here, so both answers depend on the reserve alone.
TEST_F(LocalizationDictionaryTest, ReassignedReserveKeepsNoEarlierEntries) {
    dic.reserveFromText("IDS_TR_OLD=old\r\n");
    dic.reserveFromText("IDS_TR_NEW=new\r\n");
    EXPECT_EQ(dic.getTxt("IDS_TR_NEW"), "new");
    EXPECT_EQ(dic.getTxt("IDS_TR_OLD"), std::nullopt);
}

TEST_F(LocalizationDictionaryTest, CheckForErrorReportsRepeatsAbsencesAndUselessTexts) {
    dic.parseAndFillDic("IDS_TR_A=a\r\nIDS_TR_EMPTY=\r\nIDS_TR_EXTRA=x\r\nIDS_TR_B=b\r\n");
    dic.checkForError({"IDS_TR_A", "IDS_TR_B", "IDS_TR_EMPTY", "IDS_TR_A", "IDS_TR_MISSING"});
    // Repeats are reported first, then absences, then useless texts. The absences come in the
    // reverse order of the list, MISSING before EMPTY.
    EXPECT_EQ(logged(), (std::vector<std::string>{
                            ERR + "same constant value: IDS_TR_A IDS_TR_A",
                            ERR + "text absent for constant: IDS_TR_MISSING",
                            ERR + "text absent for constant: IDS_TR_EMPTY",
                            ERR + "useless text: IDS_TR_EXTRA",
                        }));

    platform::Log::startCapture();
    // EXTRA is now listed and A is listed once, so only the empty text remains to report.
    dic.checkForError({"IDS_TR_A", "IDS_TR_B", "IDS_TR_EXTRA", "IDS_TR_EMPTY"});
    EXPECT_EQ(logged(), std::vector<std::string>{ERR + "text absent for constant: IDS_TR_EMPTY"});
}

// Each entry logs one declaration, in file order, and the comment line logs none; the parse then
// clears the flag itself.
TEST_F(LocalizationDictionaryTest, ConstantDeclarationsAreTracedByTheNextParseOnly) {
    dic.setGenerateConstByTrace(true);
    dic.parseAndFillDic("IDS_TR_PLAY=play\r\n// c\r\nIDS_TR_RATE_US=rate us\r\n");
    EXPECT_EQ(logged(), (std::vector<std::string>{
                            "static constexpr std::string_view IDS_TR_PLAY = \"IDS_TR_PLAY\";",
                            "static constexpr std::string_view IDS_TR_RATE_US = "
                            "\"IDS_TR_RATE_US\";",
                        }));
    EXPECT_FALSE(dic.generateConstByTrace());

    platform::Log::startCapture();
    dic.parseAndFillDic("IDS_TR_PLAY=play\r\n");
    EXPECT_TRUE(logged().empty());
}

TEST_F(LocalizationDictionaryTest, DecodingSkipsOnlyALeadingByteOrderMark) {
    const std::string bytes = "\xEF\xBB\xBFX=\xEF\xBB\xBF";
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(LocalizationDictionary::decodeResource({data, bytes.size()}), "X=\xEF\xBB\xBF");
    // Three bytes in, the input begins with X and decoding has nothing to remove. The mark at the
    // end is kept as text in both calls.
    EXPECT_EQ(LocalizationDictionary::decodeResource({data + 3, bytes.size() - 3}),
              "X=\xEF\xBB\xBF");
    EXPECT_EQ(LocalizationDictionary::decodeResource({}), "");
}

// Malformed input of every kind is skipped without harm (the sanitizer build watches memory);
// whatever is stored still obeys the entry rules.
TEST_F(LocalizationDictionaryTest, ArbitraryBytesParseSafely) {
    // The NUL is added as a character because a literal converted to std::string would end at it.
    // C3 BC is a valid UTF-8 pair, while 80, FF or half a pair give broken sequences.
    const std::string alphabet = std::string("=\r\n/ \\aZ_") + "\xC3\xBC\x80\xFF" + '\0';
    // The fixed seed gives the same texts in every run, so a failing round can be repeated.
    std::mt19937 random(20240601);
    for (int round = 0; round < 500; ++round) {
        std::string text(random() % 64, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        dic.setGenerateConstByTrace(round % 2 == 0);
        dic.parseAndFillDic(text);
        EXPECT_FALSE(dic.generateConstByTrace());
        for (const auto& [key, value] : dic.all()) {
            EXPECT_EQ(key.find_first_of("=\n"), std::string::npos) << key;
            EXPECT_EQ(value.find('\\'), std::string::npos) << value;
            // The key must stand unchanged in the input, directly before an equals sign.
            EXPECT_TRUE(text.find(key + "=") != std::string::npos) << key;
            (void)dic.getTxt(key);
        }
    }
}

}  // namespace
