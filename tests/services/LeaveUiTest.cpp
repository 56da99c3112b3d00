/*
 * Drives the leave dialog through keys, taps and trips to the background, and checks what it shows
 * and what it asks of its host. `FakeRoot` and `FakeAdMob` stand in for the game and record each
 * sound and banner call, while the fixture collects the dialog's open and close events. `make()`
 * builds the application and the dialog around the existing root, and `fresh()` renews the root as
 * well. The root has to outlive the application, because a dialog that is taken down still calls
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/display/KeyEvent.h"
#include "platform/library/Library.h"
#include "services/LeaveUi.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestApp.h"

namespace {
using platform::Keyboard;
using platform::Log;
using platform::Point;
using services::LeaveHost;
using services::LeaveUi;
using testing_support::TestApp;

// A hardware key the dialog has no meaning for (a phone's volume key arrives like this).
constexpr int VOLUME_UP = Keyboard::VOLUME_UP;

// Keeps both the latest state, in `visible`, and every call in order, so a test can tell "left
// alone" from "set to the value it already had".
class FakeAdMob : public LeaveHost::AdMob {
  public:
    bool supported = true;
    bool visible = true;
    std::vector<bool> calls;
    bool isSupported() const override { return supported; }
    void setVisibility(bool v) override {
        calls.push_back(v);
        visible = v;
    }
};

// The flags are public so that a test can put the host into a state, such as a running preloader,
// before sending a key.
class FakeRoot : public LeaveHost {
  public:
    FakeAdMob ad;
    bool hasAdMob = true;
    bool soundOn = true;
    std::vector<bool> soundCalls;
    bool preloader = false;
    bool tallybird = false;

    // Null stands for a game without ads, which is a different case from an ad object that reports
    // itself unsupported.
    AdMob* adMob() override { return hasAdMob ? &ad : nullptr; }
    void activateSound(bool on) override {
        soundCalls.push_back(on);
        soundOn = on;
    }
    bool preloaderActive() const override { return preloader; }
    bool tallybirdInterstitial() const override { return tallybird; }
    void setTallybirdInterstitial(bool v) override { tallybird = v; }
};

// The root outlives the application: the stage lets go of the dialog when the application ends,
// and the dialog then tells the root's banner to come back.
class LeaveUiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Capturing starts before the dialog is built, because its constructor may already log, as
        // it does for missing art.
        Log::setQuiet(true);
        Log::startCapture();
        make();
    }
    void TearDown() override {
        // Only this reference is dropped here; if the dialog is on the stage, the stage still
        // holds it until the application goes.
        ui.reset();
        app.reset();
        Log::stopCapture();
        Log::setQuiet(false);
    }

    void make(int width = 0, int height = 0, platform::DeviceInfo device = {}) {
        ui.reset();
        app.reset();
        // Cleared after the old dialog and application have gone, so that nothing sent while they
        // ended counts for the new one.
        events.clear();
        app = std::make_unique<TestApp>(1280, 768, std::move(device));
        app->app().service<platform::Library>().load();
        ui = std::make_shared<LeaveUi>(app->stage(), root, width, height);
        // The name is the first part of paths such as "leave.leave_ui.leaveui_no", by which the
        // tests tap the buttons.
        ui->setName("leave");
        for (const char* type : {LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_LEAVE_OPEN,
                                 LeaveUi::EVENT_RESUME_CLOSE, LeaveUi::EVENT_LEAVE_CLOSE})
            ui->addEventListener(type, [this](platform::Event& e) { events.push_back(e.type()); });
    }

    // A new root as well: ending the old application touches the root it was made with.
    void fresh(platform::DeviceInfo device = {}) {
        ui.reset();
        app.reset();
        // Assigning in place resets the flags and the recorded calls but keeps the object's
        // address. It has to wait until the application has ended, or the ending would write into
        // the new state.
        root = FakeRoot{};
        make(0, 0, std::move(device));
    }

    // Being a child of the stage is not enough: the dialog must be visible too.
    bool onStage() const { return ui->parent() == &app->stage() && ui->visible(); }
    // A panel that does not exist counts as not shown, so this can be asked without checking for
    // its art first.
    bool panelShown(const char* name) const {
        auto* p = ui->getChildByName(name);
        return p && p->visible() && onStage();
    }
    // Somewhere on the resume panel away from its play button: the whole panel takes the tap.
    void tapResumeCorner() {
        auto* panel = ui->getChildByName("resume_ui");
        // An assertion in a helper ends only the helper, not the test that called it; the checks
        // after the tap then report the rest.
        ASSERT_NE(panel, nullptr);
        app->tapAt(panel->localToGlobal({90, 330}));
    }

    FakeRoot root;
    std::unique_ptr<TestApp> app;
    std::shared_ptr<LeaveUi> ui;
    std::vector<std::string> events;
};

// The design is 800 x 480. With one side given, the other follows and is cut to a whole number:
// 333 wide gives 199.8 and so 199, and 100 high gives 166.67 and so 166. With both given they are
// taken as they are. A negative width counts as none, giving 95 % of the stage: 1216, and 729 from
// 729.6.
TEST_F(LeaveUiTest, SizeFollowsTheGivenSideAtDesignProportions) {
    struct Case {
        int width, height;
        int uiWidth, uiHeight;
    } cases[] = {
        {0, 0, 1216, 729},  // 95 % of a 1280 stage; 729.6 is cut
        {400, 0, 400, 240}, {0, 240, 400, 240}, {500, 300, 500, 300},
        {333, 0, 333, 199}, {0, 100, 166, 100}, {-5, 0, 1216, 729},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        make(c.width, c.height);
        EXPECT_EQ(ui->uiWidth(), c.uiWidth);
        EXPECT_EQ(ui->uiHeight(), c.uiHeight);
        // The ratios come from the sizes after cutting, so they can differ slightly between the
        // axes: 1216 / 800 is 1.52, while 729 / 480 is 1.51875.
        EXPECT_DOUBLE_EQ(ui->widthRatio(), c.uiWidth / 800.0);
        EXPECT_DOUBLE_EQ(ui->heightRatio(), c.uiHeight / 480.0);

        app->press(Keyboard::MENU);
        ASSERT_TRUE(onStage());
        // Centred on the stage, halves included: 1216 x 729 sits at 32, 19.5.
        EXPECT_DOUBLE_EQ(ui->x(), (1280 - c.uiWidth) / 2.0);
        EXPECT_DOUBLE_EQ(ui->y(), (768 - c.uiHeight) / 2.0);
        // Both panels' cards fill the dialog's whole box, whichever is showing (the resume
        // panel's backdrop reaches further).
        for (const char* panel : {"resume_ui", "leave_ui"}) {
            platform::Rect b = ui->find(std::string(panel) + ".frame")->getBounds(nullptr);
            EXPECT_NEAR(b.x, ui->x(), 0.5) << panel;
            EXPECT_NEAR(b.y, ui->y(), 0.5) << panel;
            EXPECT_NEAR(b.width, c.uiWidth, 0.5) << panel;
            EXPECT_NEAR(b.height, c.uiHeight, 0.5) << panel;
        }
    }
}

// Two requests are expected: one for the first menu key, and one for the background trip after No
// has closed the dialog. The second menu key finds the dialog already up and adds none.
TEST_F(LeaveUiTest, CrossPromotionStripIsAskedForEachTimeTheDialogComesOn) {
    std::vector<LeaveUi::TallyBirdBanner> asked;
    ui->setTallyBirdShow([&](const LeaveUi::TallyBirdBanner& b) { asked.push_back(b); });
    app->press(Keyboard::MENU);
    app->press(Keyboard::MENU);  // already on: not asked again
    ASSERT_TRUE(app->tap("leave.leave_ui.leaveui_no"));
    app->background();

    ASSERT_EQ(asked.size(), 2u);
    const LeaveUi::TallyBirdBanner& b = asked.back();
    // `wr` and `hr` scale the design to the dialog, and `a` and `c` scale the strip's own 780 x
    // 300 layout into its 386 x 148 space. So the strip's x is 206 * 1.52 = 313.12, while the
    // container's x within it is 20 * 0.4949 * 1.52, about 15.04. The thumbnail follows the width
    // factors alone.
    const double wr = 1216.0 / 800, hr = 729.0 / 480, a = 386.0 / 780, c = 148.0 / 300;
    EXPECT_EQ(b.type, "horizontal");
    EXPECT_EQ(b.container, ui.get());
    EXPECT_DOUBLE_EQ(b.x, 206 * wr);
    EXPECT_DOUBLE_EQ(b.y, 300 * hr);
    EXPECT_DOUBLE_EQ(b.width, 386 * wr);
    EXPECT_DOUBLE_EQ(b.height, 148 * hr);
    EXPECT_DOUBLE_EQ(b.containerX, 20 * a * wr);
    EXPECT_DOUBLE_EQ(b.containerY, 20 * c * hr);
    EXPECT_DOUBLE_EQ(b.containerWidth, 742 * a * wr);
    EXPECT_DOUBLE_EQ(b.containerHeight, 264 * c * hr);
    EXPECT_DOUBLE_EQ(b.thumbnailSize, 242 * a * wr);
}

// The things a player or the system can do to the dialog, so that a row can list them as plain
// data.
enum class Step { Back, Menu, Search, Volume, Deactivate, Activate, TapResume, Yes, No };

struct Row {
    const char* name;
    std::vector<Step> steps;
    // The dialog after the steps: which panel shows (none: off the display).
    const char* panel;
    // True while the cover is up and waiting for its tap; it stays true after the return to the
    // foreground.
    bool resumeOn;
    // True only between going to the background and coming back.
    bool backgroundMode;
    bool soundOn;
    bool exited;
    std::vector<std::string> events;
};

// Each row starts from a new application and a new root, plays its steps and compares the whole
// state. Sound comes back only through a tap on the cover: when Back replaces the cover with the
// question, No closes the dialog and the game stays quiet. Closing by No sends no event, which is
// why those rows end with LEAVE.
TEST_F(LeaveUiTest, EveryWayInAndOutOfEachPanel) {
    const std::string LEAVE = LeaveUi::EVENT_LEAVE_OPEN, RESUME = LeaveUi::EVENT_RESUME_OPEN,
                      CLOSE = LeaveUi::EVENT_RESUME_CLOSE;
    using S = Step;
    // clang-format off
    const Row rows[] = {
        // name, steps from a fresh start,
        //     then: panel, resumeOn, backgroundMode, soundOn, exited, events sent
        {"back opens the question and keeps the app", {S::Back},
            "leave_ui",  false, false, true,  false, {LEAVE}},
        {"menu opens the question", {S::Menu},
            "leave_ui",  false, false, true,  false, {LEAVE}},
        {"search does nothing", {S::Search},
            nullptr,     false, false, true,  false, {}},
        {"a volume key silences the game", {S::Volume},
            nullptr,     false, false, false, false, {}},
        {"no closes and leaves the sound alone", {S::Back, S::No},
            nullptr,     false, false, true,  false, {LEAVE}},
        {"yes leaves the application", {S::Back, S::Yes},
            "leave_ui",  false, false, false, true,  {LEAVE}},
        {"background covers the game", {S::Deactivate},
            "resume_ui", true,  true,  false, false, {RESUME}},
        {"return keeps the cover until tapped", {S::Deactivate, S::Activate},
            "resume_ui", true,  false, false, false, {RESUME}},
        {"a tap resumes", {S::Deactivate, S::Activate, S::TapResume},
            nullptr,     false, false, true,  false, {RESUME, CLOSE}},
        {"background replaces the question", {S::Menu, S::Deactivate},
            "resume_ui", true,  true,  false, false, {LEAVE, RESUME}},
        {"back replaces the cover", {S::Deactivate, S::Activate, S::Back},
            "leave_ui",  false, false, false, false, {RESUME, LEAVE}},
        {"no after a replaced cover: still quiet", {S::Deactivate, S::Activate, S::Back, S::No},
            nullptr,     false, false, false, false, {RESUME, LEAVE}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        for (Step s : row.steps) {
            switch (s) {
                case S::Back:
                    app->press(Keyboard::BACK);
                    break;
                case S::Menu:
                    app->press(Keyboard::MENU);
                    break;
                case S::Search:
                    app->press(Keyboard::SEARCH);
                    break;
                case S::Volume:
                    app->press(VOLUME_UP);
                    break;
                case S::Deactivate:
                    app->background();
                    break;
                case S::Activate:
                    app->foreground();
                    break;
                case S::TapResume:
                    tapResumeCorner();
                    break;
                case S::Yes:
                    // The path has to name the button on the question panel, so a row may use Yes
                    // or No only after a step that opens it.
                    ASSERT_TRUE(app->tap("leave.leave_ui.leaveui_yes"));
                    break;
                case S::No:
                    ASSERT_TRUE(app->tap("leave.leave_ui.leaveui_no"));
                    break;
            }
        }
        if (row.panel) {
            EXPECT_TRUE(panelShown(row.panel));
            // Both panels exist at all times here, so the one that is not expected must be hidden
            // and not just covered.
            const char* other = std::string(row.panel) == "leave_ui" ? "resume_ui" : "leave_ui";
            EXPECT_FALSE(ui->getChildByName(other)->visible());
        } else {
            EXPECT_FALSE(onStage());
            EXPECT_FALSE(ui->visible());
        }
        EXPECT_EQ(ui->resumeOn(), row.resumeOn);
        EXPECT_EQ(ui->backgroundMode(), row.backgroundMode);
        EXPECT_EQ(root.soundOn, row.soundOn);
        EXPECT_EQ(app->app().exited(), row.exited);
        EXPECT_EQ(events, row.events);
        // The banner is hidden exactly while the dialog is up.
        EXPECT_EQ(root.ad.visible, !onStage());
    }
}

// A phone's keys other than back, menu and search are its hardware keys, and silence the game.
// A desktop keyboard's keys are a child's to press: only the media keys that stand for a phone's
// volume keys do.
TEST_F(LeaveUiTest, OnADesktopOnlyTheVolumeKeysSilenceTheGame) {
    // `volumeKey` matters for the desktop only; on the phone each of these keys counts as a
    // hardware key.
    struct Case {
        const char* name;
        int code;
        bool volumeKey;
    } cases[] = {
        {"a letter", 'A', false},
        {"a digit", '7', false},
        {"the number pad", 103, false},
        {"space", Keyboard::SPACE, false},
        {"enter", Keyboard::ENTER, false},
        {"tab", 9, false},
        {"backspace", 8, false},
        {"an arrow", Keyboard::LEFT, false},
        {"shift", 16, false},
        {"a function key", 112, false},
        {"volume up", Keyboard::VOLUME_UP, true},
        {"volume down", Keyboard::VOLUME_DOWN, true},
        {"mute", Keyboard::VOLUME_MUTE, true},
    };
    // The "AND" code is what makes this device a phone; a default `DeviceInfo` serves as the
    // desktop.
    platform::DeviceInfo phone;
    phone.osCode = "AND";
    phone.version = "AND 1,0,0,0";
    for (bool onPhone : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onPhone ? " on a phone" : " on a desktop"));
            fresh(onPhone ? phone : platform::DeviceInfo{});
            app->press(c.code);
            // The letter 'A' on a desktop gives !(false || false), so the sound stays on; the same
            // key on a phone, or mute on either, turns it off.
            EXPECT_EQ(root.soundOn, !(onPhone || c.volumeKey));
            EXPECT_FALSE(onStage()) << "no key but back and menu opens the dialog";
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(LeaveUiTest, CoverLogsAndSilencesBeforeItShows) {
    bool silencedBeforeOpen = true;
    root.soundCalls.clear();
    // Reads the sound state at the moment the open event is sent, which a check after
    // `background()` could not tell apart from a later silencing.
    ui->addEventListener(LeaveUi::EVENT_RESUME_OPEN,
                         [&](platform::Event&) { silencedBeforeOpen = !root.soundOn; });
    app->background();
    EXPECT_TRUE(Log::contains("[LEAVEUI] displayResumeUIonResumeUI"));
    EXPECT_TRUE(silencedBeforeOpen);
    // Exactly one call: the game is silenced once and not turned on and off around the cover.
    EXPECT_EQ(root.soundCalls, std::vector<bool>{false});

    // The dialog stays on top of whatever the game added meanwhile.
    app->foreground();
    // The new sprite lands above the cover, which is still up because nobody tapped it. The next
    // trip to the background has to lift the dialog to the last index again.
    app->stage().addChild(std::make_shared<platform::Sprite>());
    app->background();
    EXPECT_EQ(app->stage().getChildIndex(ui.get()), app->stage().numChildren() - 1);
}

// The dialog still follows the trip itself through `backgroundMode`, but it shows nothing, logs
// nothing and leaves the sound alone while the preloader is active.
TEST_F(LeaveUiTest, NoCoverWhileThePreloaderRuns) {
    root.preloader = true;
    app->background();
    EXPECT_TRUE(ui->backgroundMode());
    EXPECT_FALSE(onStage());
    EXPECT_FALSE(ui->resumeOn());
    EXPECT_TRUE(root.soundCalls.empty());
    EXPECT_FALSE(Log::contains("[LEAVEUI]"));
    app->foreground();
    EXPECT_FALSE(ui->backgroundMode());
    EXPECT_FALSE(onStage());
    EXPECT_TRUE(events.empty());
}

TEST_F(LeaveUiTest, CrossPromotionClaimLastsOneTripToTheBackground) {
    // The claim says that the cross-promotion has taken the player away. The dialog answers by
    // skipping its cover once and clearing the flag, so the second trip shows the cover as usual.
    root.tallybird = true;
    app->background();
    EXPECT_FALSE(onStage());
    EXPECT_FALSE(root.tallybird);
    app->foreground();

    app->background();
    EXPECT_TRUE(panelShown("resume_ui"));
    EXPECT_TRUE(ui->resumeOn());

    // With the preloader running as well, the claim is still used up.
    fresh();
    root.preloader = true;
    root.tallybird = true;
    app->background();
    EXPECT_FALSE(onStage());
    EXPECT_FALSE(root.tallybird);
}

// Two ways of having no banner: an ad object that is unsupported gets no call at all, and a null
// one must not keep the cover from opening and resuming.
TEST_F(LeaveUiTest, BannerIsLeftAloneWhenAdsAreUnsupportedOrAbsent) {
    root.ad.supported = false;
    app->press(Keyboard::BACK);
    ASSERT_TRUE(app->tap("leave.leave_ui.leaveui_no"));
    EXPECT_TRUE(root.ad.calls.empty());

    root.hasAdMob = false;
    app->background();
    EXPECT_TRUE(panelShown("resume_ui"));
    tapResumeCorner();
    EXPECT_FALSE(onStage());
    EXPECT_TRUE(root.soundOn);
}

// The dialog was never opened here, so the silencing comes from the exit itself.
TEST_F(LeaveUiTest, ExitingSilencesTheGameEvenWithoutTheDialog) {
    app->app().exit();
    EXPECT_TRUE(app->app().exited());
    EXPECT_EQ(root.soundCalls, std::vector<bool>{false});
}

// Without a loaded library the panels have no art, so the test looks at the dialog's state and
// place on the stage and not at its panels. Back must still open it without leaving the
// application, and a trip to the background must still turn on the cover state.
TEST_F(LeaveUiTest, MissingArtLeavesAWorkingDialog) {
    ui.reset();
    app.reset();
    app = std::make_unique<TestApp>();  // no library loaded
    ui = std::make_shared<LeaveUi>(app->stage(), root);
    EXPECT_TRUE(Log::contains("[LEAVEUI] no art for McLeaveQuestion"));
    app->press(Keyboard::BACK);
    EXPECT_FALSE(app->app().exited());
    EXPECT_TRUE(onStage());
    app->background();
    EXPECT_TRUE(ui->resumeOn());
}

TEST_F(LeaveUiTest, ADialogKeptPastItsApplicationGoesQuietly) {
    app->background();
    // A second owner, so the dialog lives on when the fixture and the application let go of it.
    std::shared_ptr<LeaveUi> kept = ui;
    ui.reset();
    app.reset();
    EXPECT_FALSE(kept->parent());
    EXPECT_TRUE(root.ad.visible);  // taken off the display as the application ended
    // Destroys the dialog with no application left; its destructor must manage without the stage.
    kept.reset();
}

// Renders both panels on a stand-in game screen. The colours probed are the art's own: the play
// button, the Yes and the No buttons, and the empty room left for the cross-promotion strip.
// Where pictures are asked for (tools/make-screenshots.sh), they are also written.
TEST_F(LeaveUiTest, PanelsRenderWithTheirControlsWhereTheCodeExpectsThem) {
    auto backdrop = std::make_shared<platform::Sprite>();
    backdrop->graphics().beginFill(0x6B8E5A);
    backdrop->graphics().drawRect(0, 0, 1280, 768);
    backdrop->graphics().endFill();
    // Index 0 puts the backdrop at the bottom, so the dialog is drawn over it once it opens.
    app->stage().addChildAt(backdrop, 0);
    // The horse is decoration: if the library cannot create it, the test goes on with the backdrop
    // alone.
    if (auto horse = app->app().service<platform::Library>().create("McSampleHorse")) {
        horse->setPosition(640, 400);
        app->stage().addChildAt(horse, 1);
    }
    // Turns a point in a panel's own coordinates into a pixel of the rendered frame, cutting
    // fractions and dropping alpha. The frame is the last one drawn, so a tick must follow each
    // change before a colour is read.
    auto colourAt = [&](const char* path, Point local) {
        Point g = ui->find(path)->localToGlobal(local);
        return app->backend().frame().getPixel32(int(g.x), int(g.y)) & 0xFFFFFF;
    };

    app->background();
    app->ticks();
    EXPECT_EQ(colourAt("resume_ui", {400, 200}), 0xFFFFFFu);  // the play triangle
    EXPECT_EQ(colourAt("resume_ui", {330, 200}), 0x6CC070u);  // the play button around it
    testing_support::Screenshots::save(*app, "leave-resume.png");

    app->foreground();
    // Replaces the cover with the question, so the same dialog is probed in its second state
    // without a new application.
    app->press(Keyboard::BACK);
    app->ticks();
    // The same local point on both buttons gives two different colours, which would show if Yes
    // and No had changed places.
    EXPECT_EQ(colourAt("leave_ui.leaveui_yes", {190, 40}), 0x6CC070u);
    EXPECT_EQ(colourAt("leave_ui.leaveui_no", {190, 40}), 0xF2765Bu);
    testing_support::Screenshots::save(*app, "leave-question.png");
}

}  // namespace
