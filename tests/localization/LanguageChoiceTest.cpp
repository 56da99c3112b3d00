/*
 * Checks how a dictionary settles on its language when it is built and how that choice travels
 * through the store. A stored code comes first, then the device language, then the first row of
 * LanguageTable. The code of the applied row is written back at once, which is how the other
 * dictionary or a later run finds it. Tests therefore call newRun() first and build the dictionary
 * afterwards.
 */
#include <optional>
#include <string>
#include <vector>

#include "localization/LanguageTable.h"
#include "tests/localization/LocalizationFixture.h"

using loc_testing::LocalizationFixture;

namespace {

class LanguageChoiceTest : public LocalizationFixture {};

struct ChoiceCase {
    const char* what;
    std::optional<std::string> stored;
    std::string device;
    // The row of the language table, counted from 1.
    int row;
};

TEST_F(LanguageChoiceTest, StoredCodeElseDeviceLanguageElseFirstRow) {
    // When several rows match a code, the last one wins: en selects row 2, not row 1, and ar
    // selects row 19, not row 5. Only the first two letters count, so fil is looked up as fi.
    const std::vector<ChoiceCase> cases = {
        {"British device: the later of the two English rows", std::nullopt, "en-GB", 2},
        {"English without region", std::nullopt, "en", 2},
        {"Arabic device: the Arabic row, not Argentine Spanish", std::nullopt, "ar", 19},
        {"any Portuguese region selects Portugal", std::nullopt, "pt-BR", 8},
        {"a code starting with br selects Brazil", std::nullopt, "br", 7},
        {"region cut off, case ignored", std::nullopt, "ZH-cn", 10},
        {"three-letter codes keep their first two letters", std::nullopt, "fil", 23},
        {"a language outside the table", std::nullopt, "xx", 1},
        {"an empty device language", std::nullopt, "", 1},
        {"the stored code wins over the device", std::string("SV"), "fr", 16},
        {"a stored code matching nothing selects the first row", std::string("QQ"), "de", 1},
        {"an empty stored code falls back to the device", std::string(""), "hu", 24},
        {"a stored AR selects Arabic", std::string("AR"), "en", 19},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The run comes first because choiceStore() belongs to the current application. Storage
        // outlives a run, so the code left by the previous case must be replaced or removed, or it
        // would win over the device language.
        newRun(c.device);
        if (c.stored)
            choiceStore().set("loc", platform::Value(*c.stored));
        else
            choiceStore().remove("loc");

        LocTALLYBIRD promo(_app->app());
        const LanguageTable::Row& row = LanguageTable::ROWS[std::size_t(c.row - 1)];
        ASSERT_NE(promo.langNow(), nullptr);
        EXPECT_EQ(promo.langNow()->iconLabel, row.iconLabel);
        EXPECT_EQ(storedChoice(), row.shortName);
        EXPECT_EQ(*promo.getTxt(LocTALLYBIRD::IDS_TR_MORE_GAMES),
                  fileText("LocTALLYBIRD_" + std::string(row.suffix), "IDS_TR_MORE_GAMES"));
    }
}

TEST_F(LanguageChoiceTest, PickedArgentineSpanishComesBackAsArabicAtTheNextStart) {
    newRun("ar");
    {
        // The inner scope ends this dictionary before newRun() replaces the application it was
        // built on.
        LocalizationGAMETITLE game(_app->app());
        EXPECT_EQ(game.langNow()->iconLabel, "ar");
        // changeLang counts from 0, so 4 is row 5 of the table.
        game.changeLang(4);
        EXPECT_EQ(game.langNow()->iconLabel, "es_ar");
        EXPECT_EQ(*game.getTxt(LocalizationGAMETITLE::IDS_TR_PLAY),
                  fileText("LocalizationGAMETITLE_AR", "IDS_TR_PLAY"));
        EXPECT_EQ(storedChoice(), "AR");
    }
    newRun("de");
    LocalizationGAMETITLE game(_app->app());
    // Both rows answer to the stored AR and the later one wins; the German device is not
    // consulted.
    EXPECT_EQ(game.langNow()->iconLabel, "ar");
}

TEST_F(LanguageChoiceTest, BothDictionariesShareTheStoredChoice) {
    newRun("en");
    LocalizationGAMETITLE& game = LocalizationGAMETITLE::instance();
    EXPECT_EQ(&game, &LocalizationGAMETITLE::INS());
    EXPECT_EQ(&game, &_app->app().service<LocalizationGAMETITLE>());
    LocalizationGAMETITLE startUpCopy(_app->app());
    EXPECT_NE(&startUpCopy, &game);

    game.changeLang(10);  // German
    // First used here after the change to German, so it finds DE in the store while being built.
    LocTALLYBIRD& promo = LocTALLYBIRD::INS();
    EXPECT_EQ(&promo, &LocTALLYBIRD::instance());
    EXPECT_EQ(promo.langNow()->iconLabel, "de");
    EXPECT_EQ(*promo.getTxt(LocTALLYBIRD::IDS_TR_INSTALL),
              fileText("LocTALLYBIRD_DE", "IDS_TR_INSTALL"));

    // A choice made later in the game's picker reaches the promotion screens when they ask again.
    game.changeLang(13);  // Japanese
    EXPECT_EQ(promo.langNow()->iconLabel, "de");
    promo.loadCookiesOrUseOSlangOrSetDefault();
    EXPECT_EQ(promo.langNow()->iconLabel, "ja");
    startUpCopy.loadCookiesOrUseOSlangOrSetDefault();
    EXPECT_EQ(startUpCopy.langNow()->iconLabel, "ja");
}

TEST_F(LanguageChoiceTest, KeysMissingInALanguageComeFromTheEnglishReserve) {
    newRun("de");
    LocalizationGAMETITLE game(_app->app());
    platform::Log::startCapture();
    // No file holds the game name: the German table and the reserve each report it.
    EXPECT_EQ(game.getTxt(LocalizationGAMETITLE::IDS_TR_GAMENAME), std::nullopt);
    const std::string absent =
        std::string(LocalizationDictionary::errMsg) + "::getTxt text is absent: IDS_TR_GAMENAME";
    EXPECT_EQ(platform::Log::captured(), (std::vector<std::string>{absent, absent}));
}

TEST_F(LanguageChoiceTest, AppliedLanguageIsStoredAtOnceAndAnnounced) {
    newRun("fr");
    LocTALLYBIRD promo(_app->app());
    EXPECT_EQ(storedChoice(), "FR");
    int announced = 0;
    promo.changeLangEvent = [&] { ++announced; };
    promo.changeLang(20);  // Thai
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(storedChoice(), "TH");
    // An index outside the table is logged and otherwise ignored: the language stays and no event
    // follows.
    promo.changeLang(99);
    EXPECT_EQ(promo.langNow()->iconLabel, "th");
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(platform::Log::contains("[Localization v1.73] no language at 99"));
}

}  // namespace
