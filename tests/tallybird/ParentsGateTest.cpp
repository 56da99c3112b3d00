// The parents' gate with the setting on: every way out of the game waits for a grown-up, and the
// gate speaks the game's language.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/adapters/RateBoxAdapter.h"
#include "localization/LocTALLYBIRD.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/text/TextField.h"
#include "platform/web/ExternalOpener.h"
#include "privacy/elements/TbParentsTask.h"
#include "tallybird/ParentsGate.h"
#include "tests/support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using tallybird::ParentsGate;

// Each test gets a fresh app on its own temporary storage folder, with the gate switched on and
// the link launcher replaced by one that only records addresses. The helpers then work the gate
// through its display tree, reading key labels and tapping the screen, so a test passes only if
// the keys on show react.
class ParentsGateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the string must be writable and
        // root can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "hs-gate-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
        // The callback holds a pointer to this fixture, so TearDown must replace it before the
        // fixture is destroyed. Returning true reports the launch as successful.
        platform::ExternalOpener::setLauncher([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        platform::DeviceInfo device;
        device.storageRoot = root;
        app = std::make_unique<testing_support::TestApp>(1280, 768, device);
        app->app().service<platform::Library>().load();
        ParentsGate::setEnabled(true);
    }
    void TearDown() override {
        // The adapter was built on the app, so it goes first. The storage folder is removed last,
        // once the app that was given it is gone.
        ratingPrompt.reset();
        app.reset();
        platform::ExternalOpener::setLauncher({});
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
        fs::remove_all(root);
    }

    // Gives null as soon as a step is missing: no task, no clip, no key with that number, or no
    // text in it. Callers must check before reading the label.
    platform::TextField* keyText(int key) {
        privacy::TbParentsTask* task = ParentsGate::task();
        auto* mc = task ? task->mc() : nullptr;
        auto* button = mc ? dynamic_cast<platform::DisplayContainer*>(
                                mc->getChildByName("b" + std::to_string(key)))
                          : nullptr;
        return button ? dynamic_cast<platform::TextField*>(button->getChildByName("txt")) : nullptr;
    }
    // Taps, near a corner as a hurried thumb does, a key that shows the answer or one that
    // does not.
    bool answerGate(bool right) {
        privacy::TbParentsTask* task = ParentsGate::task();
        if (!task) return false;
        for (int k = 0; k < 6; ++k) {
            platform::TextField* txt = keyText(k);
            // Skips a key whose correctness differs from what was asked. With a result of 12 and
            // right false, the key "12" gives true != false and is passed over, while "15" gives
            // false != false and is tapped.
            if (!txt || (txt->text() == std::to_string(task->result())) != right) continue;
            // The parent of the label is the whole button. Bounds at 100, 200 with a width of 60
            // give a tap at 152, 208, just inside the top right corner.
            platform::Rect r = txt->parent()->getBounds(nullptr);
            app->tapAt({r.x + r.width - 8, r.y + 8});
            app->ticks(1);
            return true;
        }
        return false;
    }
    platform::TextField* gateText(const std::string& path) {
        return dynamic_cast<platform::TextField*>(app->find("parentsGate.panel." + path));
    }

    fs::path root;
    std::vector<std::string> opened;
    std::unique_ptr<testing_support::TestApp> app;
    std::unique_ptr<game::RateBoxAdapter> ratingPrompt;
};

TEST_F(ParentsGateTest, TheRatingPromptsStorePageWaitsForAGrownUp) {
    const std::string storePage =
        "https://play.google.com/store/apps/details?id=com.quillmoor.horsestable";
    struct Case {
        const char* name;
        bool fromDialog;  // "Rate now" in the rating dialog, else the prompt's own call
    };
    const Case cases[] = {{"Rate now in the rating dialog", true},
                          {"the prompt's own way to the store", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Addresses recorded by the previous case would otherwise fail the emptiness checks below.
        opened.clear();
        ratingPrompt = std::make_unique<game::RateBoxAdapter>(app->app());
        ratingPrompt->createRateBox(std::string());
        ASSERT_NE(ratingPrompt->rateBox(), nullptr);

        if (c.fromDialog) {
            ratingPrompt->showRatingDialog();
            app->ticks(1);
            platform::DisplayObject* rate = app->find("ratingDialog.rate_btn");
            ASSERT_NE(rate, nullptr);
            platform::Rect r = rate->getBounds(nullptr);
            app->tapAt({r.x + 30, r.y + r.height - 12});
        } else {
            // Goes straight to the store call without opening the dialog, so the gate has to guard
            // this path as well.
            ratingPrompt->rateBox()->ratingToStore();
        }
        app->ticks(1);
        ASSERT_TRUE(ParentsGate::showing());
        EXPECT_TRUE(opened.empty()) << "the store opened before a grown-up answered";
        ASSERT_TRUE(answerGate(false));
        EXPECT_TRUE(opened.empty()) << "a wrong answer let the link through";
        ASSERT_TRUE(ParentsGate::showing());
        // The keys and the result are read afresh here, so this works even if the wrong answer led
        // to a new sum.
        ASSERT_TRUE(answerGate(true));
        EXPECT_FALSE(ParentsGate::showing());
        // Comparing the whole list also catches a link opened twice, not just a wrong address.
        EXPECT_EQ(opened, std::vector<std::string>{storePage});
    }
}

// In every language besides English that the player picks in the game, the gate shows the
// promotion dictionary's own texts, translated, each inside its box on one line.
TEST_F(ParentsGateTest, TheGateSpeaksTheGamesLanguage) {
    LocalizationGAMETITLE& picker = LocalizationGAMETITLE::INS();
    LocTALLYBIRD& loc = LocTALLYBIRD::INS();
    // Guards the loop too: an empty list would pass without checking a single language.
    ASSERT_EQ(picker.languages().size(), 27u);
    for (std::size_t i = 0; i < picker.languages().size(); ++i) {
        const LocLanguage& language = *picker.languages()[i];
        if (language.shortName == "EN") continue;  // the art's own texts
        SCOPED_TRACE(language.longName);
        picker.changeLang(i);
        // Asked only after the language change, so the gate is opened under the new language. The
        // callback is empty because only the texts matter here.
        ParentsGate::ask(app->app().stage(), [] {});
        ASSERT_TRUE(ParentsGate::showing());
        ASSERT_NE(loc.langNow(), nullptr);
        EXPECT_EQ(loc.langNow()->shortName, language.shortName);
        const std::string title = *loc.getTxt(LocTALLYBIRD::IDS_TR_GROWN_UPS_ONLY);
        const std::string wrongText = *loc.getTxt(LocTALLYBIRD::IDS_TR_NOT_QUITE);
        // The field checks below compare the gate with this same dictionary, so English left in a
        // translation would pass them unnoticed.
        EXPECT_NE(title, "Grown-ups only: solve this") << "not translated";
        EXPECT_NE(wrongText, "Not quite - try again!") << "not translated";

        // A wrong answer comes first because the test also needs the "try again" text on show.
        ASSERT_TRUE(answerGate(false));
        platform::TextField* heading = gateText("txt");
        platform::TextField* wrong = gateText("task.parentsTask.mc.txt_wrong");
        ASSERT_NE(heading, nullptr);
        ASSERT_NE(wrong, nullptr);
        EXPECT_TRUE(wrong->visible());
        for (auto [field, text] : {std::pair{heading, title}, std::pair{wrong, wrongText}}) {
            EXPECT_EQ(field->text(), text);
            EXPECT_EQ(field->numLines(), 1) << text;
            // One line alone is not enough, since a single long line can still be wider than its
            // box.
            EXPECT_LE(field->textWidth(), field->boxWidth()) << text;
        }
        // Closes the gate so that the next language starts with a new one.
        ParentsGate::close();
    }
}

// Six different numbers on the keys, whatever the draw, and exactly one of them right.
TEST_F(ParentsGateTest, TheKeysShowSixDifferentNumbers) {
    ParentsGate::ask(app->app().stage(), [] {});
    privacy::TbParentsTask* task = ParentsGate::task();
    ASSERT_NE(task, nullptr);
    for (int version : {2, 1}) {
        for (int draw = 0; draw < 300; ++draw) {
            // The labels are read again after every call, 300 times for each version, so a rare
            // clash has many chances to appear.
            task->setVersion(version);
            std::vector<std::string> shown;
            for (int k = 0; k < 6; ++k) {
                platform::TextField* txt = keyText(k);
                ASSERT_NE(txt, nullptr);
                shown.push_back(txt->text());
            }
            // adjacent_find compares neighbours only, so equal labels must be brought together
            // first: 7, 12, 7 becomes 12, 7, 7 in text order. The order itself does not matter.
            std::sort(shown.begin(), shown.end());
            ASSERT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end())
                << "version " << version << ", draw " << draw << ": " << shown[0] << " " << shown[1]
                << " " << shown[2] << " " << shown[3] << " " << shown[4] << " " << shown[5];
            // With duplicates ruled out above, this fails when the right answer is missing from
            // the keys.
            EXPECT_EQ(std::count(shown.begin(), shown.end(), std::to_string(task->result())), 1);
        }
    }
}

}  // namespace
