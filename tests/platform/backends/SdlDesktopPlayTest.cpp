// The game as a player at a desktop meets it: the real game and its services in a window of the
// desktop backend (SDL on its off-screen driver), every key, click and window notice arriving as
// an SDL event through the backend's own event loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "game/CareLevel.h"
#include "game/GameRoot.h"
#include "localization/LocTALLYBIRD.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/app/Application.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backends/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/extensions/FileChooser.h"
#include "platform/extensions/RatingExtension.h"
#include "platform/extensions/SaveDialog.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "platform/web/ExternalOpener.h"
#include "platform/web/NetworkMonitor.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/PrivacyPolicy.h"
#include "services/LeaveUi.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/utils/Path.h"

namespace {
namespace fs = std::filesystem;
using platform::Point;
using platform::Sprite;

// A save dialog of the desktop that stays open until the test answers it.
class HeldChooser : public platform::FileChooser {
  public:
    std::string name() const override { return "held dialog"; }
    bool available() override { return true; }
    void ask(const Request&, Done done) override { _done = std::move(done); }
    void poll() override {
        if (!_answer || !_done) return;
        Done done = std::move(_done);
        _done = nullptr;
        done(*_answer);
    }
    bool asking() const { return _done != nullptr; }
    void answer(Answer::Kind kind) { _answer = Answer{kind, {}}; }

  private:
    Done _done;
    std::optional<Answer> _answer;
};

class SdlDesktopPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        std::random_device random;
        _root = fs::temp_directory_path() /
                ("hs-desktop-play-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(_root);
        platform::Log::setQuiet(true);
        platform::ExternalOpener::setLauncher([this](const std::string& address) {
            opened.push_back(address);
            return linksOpen;
        });
        storeMoreGames(3);
    }
    void TearDown() override {
        game.reset();
        app.reset();
        platform::ExternalOpener::setLauncher(nullptr);
        platform::Log::setQuiet(false);
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    // The more-games list of an earlier run, with its icons, where the client keeps it.
    void storeMoreGames(int n) {
        platform::FileStore files(_root / "documents");
        std::string keys;
        platform::BitmapData icon(32, 32, true, 0xFF3366CC);
        std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(icon);
        for (int i = 0; i < n; ++i) {
            nlohmann::json info = {
                {"campaign_id", 7},
                {"id_game", i},
                {"title", "Game " + std::to_string(i)},
                {"icon_url", "http://127.0.0.1:1/i.png"},
                {"icon_last_update", "2026-01-01 10:00:00"},
                {"market_url", "market://details?id=com.example.g" + std::to_string(i)},
                {"priority", 1},
                {"featured", 0},
                {"icon_loaded", true}};
            std::string folder = "tallybirdmoreApps/7/" + std::to_string(i) + "/";
            platform::LengthPrefixedText::write(files, folder + "info.jsn", info.dump());
            files.write(folder + "ico.ibm", std::string(png.begin(), png.end()));
            keys += (i ? "," : "") + std::string("7_") + std::to_string(i);
        }
        platform::LengthPrefixedText::write(
            files, std::string("tallybirdmoreApps/list_") + game::GameRoot::GAME_KEY + ".jsn",
            keys);
    }

    // The game in its window up to the title, the preloader's wait in seconds cut short (the
    // desktop's clock is the real one).
    bool launch() {
        auto backend = std::make_unique<platform::SdlBackend>();
        backend->setAudioDevice(std::make_unique<platform::RecordingAudioDevice>());
        window = backend.get();
        platform::DeviceInfo device;
        device.storageRoot = _root;
        device.watchesNetwork = false;
        app = std::make_unique<platform::Application>(std::move(backend), device);
        if (!window->opened()) return false;
        // Nothing answers on port 1: the built-in consent settles at once, and the promotion
        // client shows the list an earlier run stored.
        privacy::ConsentSettings::setServerBase("http://127.0.0.1:1/");
        tallybird::Path::setBase("http://127.0.0.1:1/");
        auto held = std::make_unique<HeldChooser>();
        chooser = held.get();
        std::vector<std::unique_ptr<platform::FileChooser>> choosers;
        choosers.push_back(std::move(held));
        app->service<platform::SaveDialog>().setChoosers(std::move(choosers));
        game = std::make_shared<game::GameRoot>(*app, game::GameServices::desktop(*app));
        app->stage().addChild(game);
        game->start();
        game::Preloader& preloader = game->preloader();
        for (int i = 0; i < 600 && preloader.percentage < 1; ++i) app->step();
        platform::Event timer{"timerComplete"};
        preloader.startGamePreloader(timer);
        preloader.doLoadGame();
        steps(2);
        return game->currentLabel() == "title";
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) app->step();
    }
    Point toWindow(Point design) const { return app->stage().designToWindow().apply(design); }
    Point centreOf(const platform::DisplayObject& o) const {
        platform::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    // ---- SDL events, each taken in by the next tick ------------------------------------
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    void mouse(Uint32 type, Point design) {
        Point w = toWindow(design);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(w.x);
            e.motion.y = int(w.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(w.x);
            e.button.y = int(w.y);
        }
        push(e);
    }
    void click(Point design) {
        mouse(SDL_MOUSEMOTION, design);
        mouse(SDL_MOUSEBUTTONDOWN, design);
        mouse(SDL_MOUSEBUTTONUP, design);
        steps(1);
    }
    bool click(platform::DisplayObject* o) {
        if (!o) return false;
        click(centreOf(*o));
        return true;
    }
    void key(SDL_Keycode sym) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = sym;
            push(e);
        }
        steps(1);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
        steps(1);
    }

    // ---- What the player sees and hears -------------------------------------------------
    bool musicPlaying() {
        const auto& channel = game->soundBoard().bgChannel;
        return channel && channel->playing();
    }
    services::LeaveUi* leaveUi() {
        for (const auto& child : app->stage().children())
            if (auto* ui = dynamic_cast<services::LeaveUi*>(child.get())) return ui;
        return nullptr;
    }
    // A part of the leave dialog while it is up, or null.
    platform::DisplayObject* onLeaveUi(const std::string& path) {
        services::LeaveUi* ui = leaveUi();
        return ui ? ui->find(path) : nullptr;
    }
    bool leaveUiUp() {
        services::LeaveUi* ui = leaveUi();
        return ui && ui->stage() && ui->visible();
    }
    bool moreGamesUp() {
        auto& s = tallybird::TallyBird::state();
        return s.moreGames && s.moreGames->shown();
    }
    platform::DisplayObject* onMoreGames(const std::string& path) {
        return app->stage().find("moreGamesApp." + path);
    }
    int launches() { return app->service<platform::RatingExtension>().launches(); }

    fs::path _root;
    bool linksOpen = true;
    std::vector<std::string> opened;
    platform::SdlBackend* window = nullptr;
    HeldChooser* chooser = nullptr;
    std::unique_ptr<platform::Application> app;
    std::shared_ptr<game::GameRoot> game;
};

// Every kind of key a child at a keyboard may press, on the title and in a level: none of them
// silences the game; the media volume keys do, as a phone's do; Escape and F2 still ask.
TEST_F(SdlDesktopPlay, TheKeysOfAKeyboardLeaveTheSoundAlone) {
    if (!launch()) GTEST_SKIP() << "no off-screen window here";
    struct Case {
        const char* name;
        SDL_Keycode sym;
        bool silences;
    } cases[] = {
        {"a letter", SDLK_a, false},
        {"a digit", SDLK_7, false},
        {"the number pad", SDLK_KP_5, false},
        {"space", SDLK_SPACE, false},
        {"enter", SDLK_RETURN, false},
        {"tab", SDLK_TAB, false},
        {"backspace", SDLK_BACKSPACE, false},
        {"an arrow", SDLK_DOWN, false},
        {"shift", SDLK_LSHIFT, false},
        {"a function key", SDLK_F5, false},
        {"search (F3)", SDLK_F3, false},
        {"a key the game has no code for", SDLK_PRINTSCREEN, false},
        {"volume up", SDLK_VOLUMEUP, true},
        {"volume down", SDLK_VOLUMEDOWN, true},
        {"mute", SDLK_AUDIOMUTE, true},
    };
    for (const char* screen : {"title", "level1"}) {
        game->gotoAndStop(screen);
        steps(2);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + screen);
            game->activateSound(true);
            steps(1);
            ASSERT_TRUE(musicPlaying());
            key(c.sym);
            steps(2);
            EXPECT_EQ(musicPlaying(), !c.silences);
            EXPECT_FALSE(leaveUiUp());
            EXPECT_EQ(game->currentLabel(), screen);
        }
    }
    // The phone's back and menu keys still ask whether to leave, and the music plays on.
    game->activateSound(true);
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_F2}) {
        SCOPED_TRACE(sym);
        key(sym);
        ASSERT_TRUE(leaveUiUp());
        EXPECT_TRUE(musicPlaying());
        EXPECT_FALSE(app->exited());
        ASSERT_TRUE(click(onLeaveUi("leave_ui.leaveui_no")));
        EXPECT_FALSE(leaveUiUp());
    }
}

// The more-games screen opened with the level's own button: under it the level stands still,
// however long the child stays, and goes on where it was once the screen is closed.
TEST_F(SdlDesktopPlay, ALevelStandsStillUnderTheMoreGamesScreen) {
    if (!launch()) GTEST_SKIP() << "no off-screen window here";
    game->gotoAndStop("level1");
    steps(200);
    Sprite* level = game->screen();
    auto life = [&](int k) {
        return static_cast<Sprite*>(level->find("pop" + std::to_string(k) + ".life"))
            ->currentFrame();
    };
    auto lives = [&] { return level->child<Sprite>("lives")->currentFrame(); };
    ASSERT_EQ(lives(), 1);
    EXPECT_FALSE(app->stage().pointerVisible()) << "the hand is the pointer in a level";

    ASSERT_TRUE(click(level->find("moreBtn")));
    ASSERT_TRUE(moreGamesUp());
    steps(1);
    int life1 = life(1), life3 = life(3);
    EXPECT_TRUE(app->stage().pointerVisible()) << "over the screen the pointer shows";
    // Twenty seconds on the list, scrolling it and pressing on it where the props lie below.
    for (int i = 0; i < 20; ++i) {
        mouse(SDL_MOUSEMOTION, {300.0 + 40 * i, 500});
        mouse(SDL_MOUSEBUTTONDOWN, {300.0 + 40 * i, 500});
        mouse(SDL_MOUSEBUTTONUP, {300.0 + 40 * i, 520});
        steps(30);
    }
    EXPECT_EQ(game->currentLabel(), "level1");
    EXPECT_EQ(lives(), 1) << "no life lost under the screen";
    EXPECT_EQ(life(1), life1);
    EXPECT_EQ(life(3), life3);
    EXPECT_TRUE(opened.empty()) << "presses off the rows open nothing";

    ASSERT_TRUE(click(onMoreGames("mcHead.btnClose")));
    EXPECT_FALSE(moreGamesUp());
    steps(10);
    EXPECT_GT(life(1), life1) << "the countdowns go on from where they were";
    EXPECT_LT(life(1), life1 + 20);
    EXPECT_GT(life(3), life3);
    EXPECT_FALSE(app->stage().pointerVisible());
}

// A tap on a game of the list hands its link to the system and silences the game. A player the
// browser took away gets the sound back on returning; one who stayed (the browser opened
// beside the game, or not at all) gets it back shortly after.
TEST_F(SdlDesktopPlay, ALinkOutThatLeavesTheGameActiveBringsTheSoundBack) {
    if (!launch()) GTEST_SKIP() << "no off-screen window here";
    struct Case {
        const char* name;
        bool linkOpens;
        bool focusGoes;  // the browser comes up in front of the game
        int ticksAway;
    } cases[] = {
        {"the browser opens beside the game", true, false, 0},
        {"the link cannot be opened", false, false, 0},
        {"the browser takes the focus for a while", true, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        linksOpen = c.linkOpens;
        opened.clear();
        game->activateSound(true);
        ASSERT_TRUE(click(game->screen()->find("moreBtn")));
        ASSERT_TRUE(moreGamesUp());
        ASSERT_TRUE(musicPlaying());
        ASSERT_TRUE(click(onMoreGames("strip.row1")));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_NE(opened[0].find("com.example.g1"), std::string::npos) << opened[0];
        if (!c.linkOpens) {
            steps(1);
            EXPECT_TRUE(musicPlaying()) << "nobody left: the sound is back at once";
        } else if (!c.focusGoes) {
            EXPECT_FALSE(musicPlaying());
            steps(game::GameRoot::LINK_LEAVE_TICKS - 10);
            EXPECT_FALSE(musicPlaying()) << "too soon to tell whether the player left";
            steps(12);
            EXPECT_TRUE(musicPlaying()) << "the game is still the active window";
        } else {
            steps(10);
            windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            EXPECT_FALSE(app->active());
            steps(c.ticksAway);
            EXPECT_FALSE(musicPlaying()) << "silent while the player is in the browser";
            windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            steps(1);
            EXPECT_TRUE(musicPlaying()) << "back in the game, the sound is back";
        }
        EXPECT_FALSE(leaveUiUp()) << "a link out is no leaving: no resume panel";
        EXPECT_FALSE(game->tallybirdInterstitial) << "the claim of the tap is over";
        ASSERT_TRUE(click(onMoreGames("mcHead.btnClose")));
        EXPECT_TRUE(musicPlaying());
        // A later trip away is an ordinary one: it is covered and silenced.
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        EXPECT_TRUE(leaveUiUp());
        EXPECT_FALSE(musicPlaying());
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        ASSERT_TRUE(click(onLeaveUi("resume_ui")));
        EXPECT_FALSE(leaveUiUp());
    }
}

// Saving the keepsake opens the desktop's save dialog, which takes the focus: that is not
// leaving the game. Afterwards a change of focus covers the game again, and the rating prompt
// counts a launch only after the window was minimised.
TEST_F(SdlDesktopPlay, TheGamesOwnSaveDialogIsNoLeavingAndFocusIsNoLaunch) {
    if (!launch()) GTEST_SKIP() << "no off-screen window here";
    game->gotoAndStop("level5");
    steps(5);
    ASSERT_TRUE(click(game->screen()->find("finishBtn")));
    ASSERT_EQ(game->currentLabel(), "final");
    steps(40);
    game->activateSound(true);
    const int before = launches();

    ASSERT_TRUE(click(game->screen()->find("btnSave")));
    ASSERT_TRUE(chooser->asking());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    steps(30);
    EXPECT_TRUE(app->active());
    EXPECT_FALSE(leaveUiUp()) << "saving is not leaving: no \"Tap to play!\"";
    EXPECT_TRUE(musicPlaying());
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    chooser->answer(platform::FileChooser::Answer::Kind::Cancelled);
    steps(3);
    EXPECT_FALSE(chooser->asking());
    EXPECT_FALSE(leaveUiUp());
    EXPECT_EQ(launches(), before) << "the dialog counted a launch";

    struct Case {
        const char* name;
        std::vector<Uint8> away, back;
        int launches;
    } cases[] = {
        {"a click beside the window",
         {SDL_WINDOWEVENT_FOCUS_LOST},
         {SDL_WINDOWEVENT_FOCUS_GAINED},
         0},
        {"minimised",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         1},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN}, {SDL_WINDOWEVENT_SHOWN}, 1},
    };
    int expected = before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Uint8 e : c.away) windowEvent(e);
        EXPECT_FALSE(app->active());
        EXPECT_TRUE(leaveUiUp()) << "the game is covered while the player is elsewhere";
        EXPECT_FALSE(musicPlaying());
        for (Uint8 e : c.back) windowEvent(e);
        EXPECT_TRUE(app->active());
        expected += c.launches;
        EXPECT_EQ(launches(), expected);
        ASSERT_TRUE(click(onLeaveUi("resume_ui")));
        EXPECT_TRUE(musicPlaying());
    }
}

}  // namespace
