// The rating prompt over the desktop rating extension: its texts, when it is due, and the
// three answers of its dialog.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/display/KeyEvent.h"
#include "platform/extensions/RatingExtension.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "platform/web/ExternalOpener.h"
#include "services/RateBoxExample.h"
#include "tests/support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using platform::Log;
using platform::RatingExtension;
using services::RateBoxExample;

// A dictionary of the test's own texts (lines end in CR LF, as in the files), with English as
// its reserve when asked.
class TestDictionary : public LocalizationDictionary {
  public:
    // The reserve goes in before the texts, and only when one is given.
    TestDictionary(const std::string& text, const std::string& reserve = "") {
        if (!reserve.empty())
            reserveDictionary(
                std::span(reinterpret_cast<const std::uint8_t*>(reserve.data()), reserve.size()));
        parseAndFillDic(text);
    }
};

class RateBoxExampleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hs-ratebox-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Log::setQuiet(true);
        Log::startCapture();
        platform::ExternalOpener::setLauncher([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override {
        rateBox.reset();
        app.reset();
        platform::ExternalOpener::setLauncher({});
        Log::stopCapture();
        Log::setQuiet(false);
        fs::remove_all(root);
    }
    // A new run of the game with its prompt, as the game makes it on the desktop, on the
    // calendar's day `day`.
    void run(const LocalizationDictionary* dictionary = nullptr) {
        newApp();
        prompt(dictionary);
    }
    // The same with the texts of the new run's own game dictionary.
    void runWithGameTexts() {
        newApp();
        prompt(&LocalizationGAMETITLE::INS());
    }
    void newApp() {
        rateBox.reset();
        app.reset();
        platform::DeviceInfo device;
        device.storageRoot = root;
        app = std::make_unique<testing_support::TestApp>(1280, 768, device);
        showDay();
    }
    // The calendar moves on by `days`, the running application with it.
    void passDays(int days) {
        day += days;
        showDay();
    }
    // Noon of the day, so that the ticks of a test never reach the next one.
    void showDay() { app->backend().setCalendar((double(day) + 0.5) * 86'400'000.0); }
    void prompt(const LocalizationDictionary* dictionary) {
        RateBoxExample::Arguments a;
        a.appId = "";
        rateBox = std::make_unique<RateBoxExample>(app->app(), dictionary, a);
    }
    // What the title screen does on each showing.
    void showTitle() {
        if (rateBox->areRatingConditionsMet() && !rateBox->didRateCurrentVersion())
            rateBox->showRatingDialog();
        rateBox->incrementEventCounter();
        app->ticks();
    }
    bool dialogUp() { return app->find("ratingDialog") != nullptr; }
    std::string label(const std::string& button) {
        auto* t = dynamic_cast<platform::TextField*>(app->find("ratingDialog." + button));
        return t ? t->text() : "<none>";
    }
    // A tap on the button near its left end, where a child's thumb lands as often as not.
    void tap(const std::string& button) {
        platform::DisplayObject* b = app->find("ratingDialog." + button);
        ASSERT_NE(b, nullptr) << button;
        platform::Rect r = b->getBounds(nullptr);
        app->tapAt({r.x + 30, r.y + r.height - 12});
    }

    fs::path root;
    std::int64_t day = 20000;
    std::vector<std::string> opened;
    std::unique_ptr<testing_support::TestApp> app;
    std::unique_ptr<RateBoxExample> rateBox;
};

TEST_F(RateBoxExampleTest, TextsComeFromTheDictionaryWithTheirFirstLetterUpperCased) {
    runWithGameTexts();
    EXPECT_EQ(rateBox->Title, "Rate us");
    EXPECT_EQ(rateBox->Message, "Rate and/or comment this game if you like it!");
    EXPECT_EQ(rateBox->LabelRate, "Rate now");
    EXPECT_EQ(rateBox->AskMeLater, "Not now");
    EXPECT_EQ(rateBox->NeverAskAgain, "Don't ask again");

    // An empty text falls back to the argument; a missing one to the reserve.
    TestDictionary german("IDS_TR_RATE_US=\r\nIDS_TR_RATE_NOW=jetzt bewerten\r\n",
                          "IDS_TR_NOT_NOW=not now\r\n");
    run(&german);
    EXPECT_EQ(rateBox->Title, "RATE US");
    EXPECT_EQ(rateBox->LabelRate, "Jetzt bewerten");
    EXPECT_EQ(rateBox->AskMeLater, "Not now");
    EXPECT_EQ(rateBox->NeverAskAgain, "Don't ask again");

    run(nullptr);
    EXPECT_EQ(rateBox->Title, "RATE US") << "without a dictionary the arguments, as they are";
    EXPECT_EQ(rateBox->AskMeLater, "Not Now");

    // The first letter, not the exclamation mark before it, by the dictionary's language.
    const std::pair<std::string, std::string> spanish[] = {
        {"es", "¡Valora y/o comenta este juego si te gusta!"},
        {"es_mx", "¡Califica y/o comenta este juego si te gusta!"}};
    for (const auto& [language, message] : spanish) {
        newApp();
        LocalizationGAMETITLE& dictionary = LocalizationGAMETITLE::INS();
        for (std::size_t i = 0; i < dictionary.languages().size(); ++i)
            if (dictionary.languages()[i]->iconLabel == language) dictionary.changeLang(i);
        prompt(&dictionary);
        EXPECT_EQ(rateBox->Message, message) << language;
    }
}

TEST_F(RateBoxExampleTest, ThePromptIsDueAfterTheLaunchesAndAReturnFromTheBackgroundIsOne) {
    runWithGameTexts();
    showTitle();
    EXPECT_FALSE(dialogUp()) << "one launch, no event yet";
    showTitle();
    EXPECT_FALSE(dialogUp()) << "still one launch";
    app->background();
    app->foreground();
    showTitle();
    ASSERT_TRUE(dialogUp());
    EXPECT_TRUE(Log::contains("[RateBox] Showing dialog..."));
    EXPECT_TRUE(Log::contains("[RateBox] Prompt is showing"));
    EXPECT_TRUE(Log::contains("[RateBox] incremented event count."));
    EXPECT_EQ(label("title_txt"), "Rate us");
    EXPECT_EQ(label("rate_btn.label_txt"), "Rate now");
    EXPECT_EQ(label("later_btn.label_txt"), "Not now");
    EXPECT_EQ(label("never_btn.label_txt"), "Don't ask again");

    // The counts are kept: the next run starts due as well.
    runWithGameTexts();
    EXPECT_TRUE(rateBox->areRatingConditionsMet());
}

// On a desktop the focus comes and goes with every click beside the window; only a window that
// was minimised or hidden has been left and comes back as from a launch.
TEST_F(RateBoxExampleTest, OnlyAReturnFromTheBackgroundCountsAsALaunchNotAChangeOfFocus) {
    using K = platform::Backend::Input::Kind;
    struct Case {
        const char* name;
        std::vector<K> notices;
        int launches;
    } cases[] = {
        {"the focus to another window and back", {K::FocusLost, K::FocusGained}, 0},
        {"three times",
         {K::FocusLost, K::FocusGained, K::FocusLost, K::FocusGained, K::FocusLost, K::FocusGained},
         0},
        {"minimised and restored", {K::FocusLost, K::Deactivate, K::Activate, K::FocusGained}, 1},
        {"hidden without losing the focus first", {K::Deactivate, K::Activate}, 1},
        {"minimised, then the focus back first", {K::Deactivate, K::FocusGained, K::Activate}, 1},
        {"out of focus, then minimised and back twice",
         {K::FocusLost, K::Deactivate, K::Activate, K::Deactivate, K::Activate},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runWithGameTexts();
        auto& extension = app->app().service<platform::RatingExtension>();
        int before = extension.launches();
        for (K notice : c.notices) {
            app->backend().push({notice});
            app->ticks();
        }
        EXPECT_EQ(extension.launches(), before + c.launches);
        EXPECT_TRUE(app->app().active());
    }
}

TEST_F(RateBoxExampleTest, EachAnswerIsLoggedAndDecidesWhenToAskAgain) {
    struct Case {
        std::string button, logLine;
        bool dueNextDay, dueInAMonth, opensStore;
    };
    const std::vector<Case> cases = {
        {"rate_btn", "[RateBox] User did rate!", false, false, true},
        {"later_btn", "[RateBox] user declined to rate.", true, true, false},
        {"never_btn", "[RateBox] user will never rate!", false, false, false},
    };
    for (const Case& c : cases) {
        rateBox.reset();
        app.reset();
        fs::remove_all(root);
        opened.clear();
        Log::startCapture();
        runWithGameTexts();
        rateBox->incrementEventCounter();
        app->background();
        app->foreground();
        showTitle();
        ASSERT_TRUE(dialogUp()) << c.button;
        tap(c.button);
        EXPECT_FALSE(dialogUp()) << c.button;
        EXPECT_TRUE(Log::contains(c.logLine)) << c.button;
        EXPECT_FALSE(rateBox->areRatingConditionsMet()) << c.button << ": not again today";
        EXPECT_EQ(!opened.empty(), c.opensStore) << c.button;
        passDays(1);
        EXPECT_EQ(rateBox->areRatingConditionsMet(), c.dueNextDay) << c.button;
        passDays(30);
        runWithGameTexts();
        EXPECT_EQ(rateBox->areRatingConditionsMet(), c.dueInAMonth) << c.button;
    }
}

TEST_F(RateBoxExampleTest, TheStorePageIsTheOneTheInstallerNamesAndBackMeansNotNow) {
    runWithGameTexts();
    rateBox->ratingToStore();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.quillmoor.horsestable");

    platform::DeviceInfo iphone;
    iphone.osCode = "IOS";
    iphone.version = "IOS 1,0,0,0";
    iphone.installerStore = RatingExtension::STORE_APPLE;
    iphone.applicationId = "1234567";
    iphone.storageRoot = root;
    rateBox.reset();
    app = std::make_unique<testing_support::TestApp>(1280, 768, iphone);
    showDay();
    rateBox = std::make_unique<RateBoxExample>(app->app(), nullptr);
    rateBox->ratingToStore();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "itms-apps://itunes.apple.com/app/1234567?action=write-review");

    rateBox->showRatingDialog();
    app->ticks();
    ASSERT_TRUE(dialogUp());
    app->press(platform::Keyboard::BACK);
    EXPECT_FALSE(dialogUp());
    EXPECT_FALSE(app->app().exited()) << "the back key answers the question, nothing more";
    EXPECT_TRUE(Log::contains("[RateBox] user declined to rate."));
    rateBox->resetRateBox();
    EXPECT_TRUE(Log::contains("[RateBox] Reset."));
    EXPECT_EQ(app->app().service<RatingExtension>().events(), 0);
}

}  // namespace
