/*
 * Runs checkForError of both dictionaries in each language of LanguageTable and compares the
 * logged lines with what is expected. The game's dictionary must report just the lines that
 * expectedGameReport builds for the row's suffix, while the promotion dictionary must log nothing.
 * Each round goes changeLang, startCapture, checkForError, so that the captured lines belong to
 * that one check.
 */
#include <set>
#include <string>
#include <vector>

#include "localization/LanguageTable.h"
#include "tests/localization/ConstantsWithoutText.h"
#include "tests/localization/LocalizationFixture.h"

using loc_testing::LocalizationFixture;

namespace {

class DictionaryCheckTest : public LocalizationFixture {};

const std::string ERR(LocalizationDictionary::errMsg);

// What the check may report for a language of the game's dictionary: keys that no file holds,
// and the cooking-games text that stands under a key of its own.
std::set<std::string> expectedGameReport(const std::string& suffix) {
    std::set<std::string> lines;
    for (const std::string& key : loc_testing::GAME_CONSTANTS_WITHOUT_TEXT)
        lines.insert(ERR + "text absent for constant: " + key);
    // The key is spelled differently by language: the French one has an underscore and a trailing
    // space, the others a space between the words.
    lines.insert(ERR + "useless text: " +
                 (suffix == "FR" ? "IDS_TR_COOKING_GAMES " : "IDS_TR_COOKING GAMES"));
    return lines;
}

TEST_F(DictionaryCheckTest, EveryFileHoldsATextForEveryConstantItShould) {
    ASSERT_EQ(LocalizationGAMETITLE::keyConstants().size(), 162u);
    LocalizationGAMETITLE game(_app->app());
    LocTALLYBIRD promo(_app->app());
    ASSERT_EQ(game.languages().size(), LanguageTable::ROWS.size());
    for (std::size_t i = 0; i < LanguageTable::ROWS.size(); ++i) {
        const std::string suffix(LanguageTable::ROWS[i].suffix);
        SCOPED_TRACE(suffix);
        game.changeLang(i);
        platform::Log::startCapture();
        game.checkForError(LocalizationGAMETITLE::keyConstants());
        const std::vector<std::string>& gameLines = platform::Log::captured();
        EXPECT_EQ(std::set<std::string>(gameLines.begin(), gameLines.end()),
                  expectedGameReport(suffix));
        // The set above hides repeats, so the count shows that no line was logged twice.
        EXPECT_EQ(gameLines.size(), expectedGameReport(suffix).size());

        promo.changeLang(i);
        platform::Log::startCapture();
        promo.checkForError(LocTALLYBIRD::keyConstants());
        EXPECT_EQ(platform::Log::captured(), std::vector<std::string>{});
    }
}

}  // namespace
