// The game on the desktop: a window in which the 1280 x 768 design area is stretched to fill
// it, with the services this build has (see GameServices::desktop).
// `--screenshots DIR` renders every screen without a display into DIR/game-<label>.png; the
// dress-up level is played first, so it and the final screen show a dressed horse. Chance is
// seeded, so the same build always writes the same pictures (tools/make-screenshots.sh);
// `--window WxH` draws them for a window of that size instead of 1280 x 768. `--tour SECONDS`
// takes the same tour in the window, holding each screen that long (tools/measure-memory.sh).
// `--consent-server URL` and `--promotion-server URL` replace the build's server addresses;
// `--parents-gate on` puts a grown-ups' task before every link that leaves the game.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/CareLevel.h"
#include "game/CareSettings.h"
#include "game/GameRoot.h"
#include "localization/Localization.h"
#include "platform/app/Application.h"
#include "platform/backends/GlDriverWarmUp.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/backends/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/FrameDrawer.h"
#include "platform/extensions/RatingExtension.h"
#include "platform/library/Library.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/Storage.h"
#include "platform/text/FontWarmUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/CtrlEU.h"
#include "tallybird/ParentsGate.h"
#include "tallybird/utils/Path.h"

namespace {

constexpr std::uint64_t SCREENSHOT_SEED = 20261224;

std::shared_ptr<game::GameRoot> makeGame(platform::Application& app) {
    try {
        auto root = std::make_shared<game::GameRoot>(app, game::GameServices::desktop(app));
        app.stage().addChild(root);
        root->start();
        return root;
    } catch (const std::exception& e) {
        platform::Log::line(std::string(game::GameRoot::LOG_TAG) + "cannot start: " + e.what());
        return nullptr;
    }
}

bool save(platform::HeadlessBackend& headless, const std::string& file) {
    std::string reason;
    if (platform::ImageCodec::savePng(headless.frame(), file, &reason)) return true;
    platform::Log::line(std::string(game::GameRoot::LOG_TAG) + "could not write " + file + ": " +
                        reason);
    return false;
}

// The player's pointer, driven straight on the stage.
class ScriptedPointer {
  public:
    ScriptedPointer(platform::Application& app, game::GameRoot& root) : _app(app), _root(root) {}

    platform::Point at(const std::string& path) const {
        platform::DisplayObject* o = _root.screen()->find(path);
        return o ? o->localToGlobal({0, 0}) : platform::Point{};
    }
    void press(platform::Point p) { stage().pointerDown(window(p)); }
    void move(platform::Point p) { stage().pointerMove(window(p)); }
    void release(platform::Point p) {
        stage().pointerUp(window(p));
        _app.steps(1);
    }
    void tap(const std::string& path) {
        platform::Point p = at(path);
        move(p);
        press(p);
        release(p);
    }

  private:
    platform::Stage& stage() { return _app.stage(); }
    platform::Point window(platform::Point design) {
        return stage().designToWindow().apply(design);
    }
    platform::Application& _app;
    game::GameRoot& _root;
};

// One piece of every category onto the horse, then the hand picks up a hat and holds it beside
// the horse.
void dressTheHorse(platform::Application& app, game::GameRoot& root) {
    ScriptedPointer pointer(app, root);
    const int pieces[] = {3, 2, 4, 1};
    for (int category = 1; category <= 4; ++category) {
        pointer.tap("icn_" + std::to_string(category));
        for (int p = 1; p < pieces[category - 1]; ++p) pointer.tap("panMc.aa1");
        pointer.move(pointer.at("panMc.Btn"));
        pointer.press(pointer.at("panMc.Btn"));
        pointer.move(pointer.at("horseMc"));
        pointer.release(pointer.at("horseMc"));
    }
    pointer.tap("icn_3");
    pointer.tap("panMc.aa1");
    pointer.move(pointer.at("panMc.Btn"));
    pointer.press(pointer.at("panMc.Btn"));
    pointer.move({300, 640});
}

// A care level in play: the first horse eating what its bubble asked for and, where there is
// washing, the second being shampooed with the hand on it.
void playCareLevel(game::GameRoot& root, platform::Application& app) {
    game::CareLevel* care = root.careLevel();
    if (!care) return;
    const game::CareSettings& settings = care->settings();
    int first = settings.horses.front();
    // Pose 1 would draw a request afresh; pose 2 is the second food.
    if (platform::Sprite* bubble = care->pop(first)) bubble->gotoAndStop(2);
    if (platform::Sprite* horse = care->horse(first)) horse->gotoAndStop(settings.feedingLabel(2));
    if (platform::Sprite* hand = care->hand()) hand->setPosition(700, 660);
    app.steps(24);
    if (!settings.washPose) return;
    if (platform::Sprite* bubble = care->pop(2)) bubble->gotoAndStop(settings.washPose);
    platform::Sprite* horse = care->horse(2);
    platform::Sprite* hand = care->hand();
    if (!horse || !hand) return;
    if (auto* progress = horse->child<platform::Sprite>("animMc")) progress->gotoAndStop(14);
    hand->gotoAndStop(10);
    if (platform::DisplayObject* zone = horse->getChildByName("h_hit")) {
        platform::Rect b = zone->getBounds(nullptr);
        hand->setPosition(b.x + b.width / 2, b.y + b.height / 2);
    }
    app.steps(1);
}

// How a tour of the screens moves on: `steps` runs ticks (headless as fast as it can, in a
// window at the tick rate), `shown` is told each screen once it has settled (and saves it, or
// reports it) and answers whether that went well.
struct TourPace {
    std::function<void(int)> steps;
    std::function<bool(const std::string& name)> shown;
};

// Every screen of a first start, in the same order and with the same ticks between them each
// time: the preloader, the title, the menus, the levels (one paused), the ends of the levels,
// the dress-up level with a dressed horse, the final screen and the second page of the
// instructions.
bool tour(platform::Application& app, game::GameRoot& root, const TourPace& pace) {
    pace.steps(60);  // the bar part-way
    bool ok = pace.shown("preloader");
    // The preloader hands over by itself; jumping ahead of it would let it pull the game back
    // to the title later.
    for (int n = 0; n < 600 && root.currentLabel() != "title"; ++n) pace.steps(1);
    for (const char* label : {"title", "playgame", "Levelselect", "level1", "level2", "level3",
                              "level4", "gameover1", "gameover2", "gameover3", "gameover4",
                              "congrats1", "congrats2", "congrats3", "congrats4", "level5"}) {
        root.gotoAndStop(label);
        pace.steps(40);  // past the entrance effects
        if (std::string_view(label) == "level5") {
            dressTheHorse(app, root);
            pace.steps(40);
        }
        playCareLevel(root, app);
        ok = pace.shown(label) && ok;
        if (std::string_view(label) == "level1") {
            ScriptedPointer pointer(app, root);
            pointer.tap("pauseMc.pause_btn");
            pace.steps(10);
            ok = pace.shown("level1-paused") && ok;
            pointer.tap("pauseMc.p_Btn");
        }
    }
    ScriptedPointer pointer(app, root);
    pointer.release({300, 640});  // off the horse: the hat stays on the panel
    pointer.tap("finishBtn");
    pace.steps(40);
    ok = pace.shown("final") && ok;
    root.gotoAndStop("playgame");
    if (auto* pages = root.screen()->child<platform::Sprite>("instMc")) pages->gotoAndStop(2);
    pace.steps(40);
    return pace.shown("playgame-page2") && ok;
}

// The tour shows a first start that no consent or promotion server answers, whether or not a
// developer's server runs on this machine: nothing listens on port 1.
void noServers(bool parentsGate) {
    privacy::ConsentSettings::setServerBase("http://127.0.0.1:1/");
    tallybird::Path::setBase("http://127.0.0.1:1/");
    tallybird::ParentsGate::setEnabled(parentsGate);
}

int screenshots(const std::string& dir, int windowW, int windowH, bool parentsGate) {
    platform::Random::seed(SCREENSHOT_SEED);
    auto backend = std::make_unique<platform::HeadlessBackend>(windowW, windowH);
    platform::HeadlessBackend* headless = backend.get();
    platform::Application app(std::move(backend));
    noServers(parentsGate);
    auto root = makeGame(app);
    if (!root) return 1;
    TourPace pace{
        [&app](int n) { app.steps(n); },
        [&](const std::string& name) { return save(*headless, dir + "/game-" + name + ".png"); }};
    return tour(app, *root, pace) ? 0 : 1;
}

// The same tour in the window, at the tick rate, each screen held for `holdMs` once it has
// settled: a line on standard error ("[Tour] showing title") marks when each is held, for
// tools/measure-memory.sh to read the memory of every screen in a real window.
int windowTour(double holdMs, bool parentsGate) {
    platform::Random::seed(SCREENSHOT_SEED);
    auto backend = std::make_unique<platform::SdlBackend>();
    platform::SdlBackend* sdl = backend.get();
    platform::Application app(std::move(backend), platform::DeviceInfo::fromSystem());
    if (!sdl->opened()) return 1;
    noServers(parentsGate);
    auto root = makeGame(app);
    if (!root) return 1;
    auto paced = [&app](int n) {
        for (int i = 0; i < n && !app.exited(); ++i) {
            app.step();
            app.backend().waitForTick(app.tickMs());
        }
    };
    int hold = std::max(1, int(std::lround(holdMs / app.tickMs())));
    TourPace pace{paced, [&](const std::string& name) {
                      std::fprintf(stderr, "[Tour] showing %s\n", name.c_str());
                      paced(hold);
                      std::fprintf(stderr, "[Tour] leaving %s\n", name.c_str());
                      return !app.exited();
                  }};
    bool ok = tour(app, *root, pace);
    std::fprintf(stderr, "[Tour] done\n");
    return ok ? 0 : 1;
}

// "3" or "0.5": how long the window tour holds each screen, up to a minute.
bool holdSeconds(std::string_view text, double& ms) {
    std::string copy(text);
    char* end = nullptr;
    double seconds = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || *end != 0 || !(seconds >= 0 && seconds <= 60)) return false;
    ms = seconds * 1000;
    return true;
}

// "640x384": a window size of a sensible range.
bool windowSize(std::string_view text, int& w, int& h) {
    int width = 0, height = 0;
    char rest = 0;
    std::string copy(text);
    if (std::sscanf(copy.c_str(), "%dx%d%c", &width, &height, &rest) != 2) return false;
    if (width < 64 || height < 64 || width > 8192 || height > 8192) return false;
    w = width;
    h = height;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string shots;
    int windowW = 1280, windowH = 768;
    // The servers' addresses and the gate belong to the application, made once the options are
    // read.
    std::string consentServer;
    std::string promotionServer;
    bool parentsGate = false;
    double tourHoldMs = -1;
    // Options come in pairs: a name, then its value.
    for (int i = 1; i < argc; i += 2) {
        std::string_view option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) option = {};
        if (option == "--screenshots") {
            shots = value;
        } else if (option == "--tour" && holdSeconds(value, tourHoldMs)) {
            // the window tour is taken
        } else if (option == "--window" && windowSize(value, windowW, windowH)) {
            // the size is taken
        } else if (option == "--consent-server") {
            consentServer = value;
        } else if (option == "--promotion-server") {
            promotionServer = value;
        } else if (option == "--parents-gate" &&
                   (std::string_view(value) == "on" || std::string_view(value) == "off")) {
            parentsGate = std::string_view(value) == "on";
        } else {
            std::fprintf(stderr,
                         "usage: %s [--screenshots DIR [--window WxH]] [--tour SECONDS] "
                         "[--consent-server URL] [--promotion-server URL] "
                         "[--parents-gate on|off]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!shots.empty()) return screenshots(shots, windowW, windowH, parentsGate);
    if (tourHoldMs >= 0) return windowTour(tourHoldMs, parentsGate);
    // The symbol library and the font configuration are read, the stores the first frame reads
    // are opened, the GL driver is loaded and the game is built on threads of their own while
    // the window opens: the first frame waits for the slowest of them rather than for all of
    // them one after another.
    // The driver waits for the sound, whose own libraries would wait for it.
    auto library = platform::Library::startReading(platform::Library::assetsFolder());
    platform::FontWarmUp fonts;
    auto backend = std::make_unique<platform::SdlBackend>(platform::SdlBackend::Opening::WhenAsked);
    platform::SdlBackend* sdl = backend.get();
    platform::Application app(std::move(backend), platform::DeviceInfo::fromSystem());
    app.service<platform::Storage>().openAhead({std::string(Localization::STORE_NAME),
                                                platform::RatingExtension::STORE_NAME,
                                                privacy::CtrlEU::SAVE_NAME});
    auto driver = std::make_unique<platform::GlDriverWarmUp>();
    privacy::ConsentSettings::setServerBase(consentServer);
    tallybird::Path::setBase(promotionServer);
    tallybird::ParentsGate::setEnabled(parentsGate);
    app.service<platform::Library>().useReading(std::move(library));
    // The game is built, and the pictures of its first frame made, beside the window's opening,
    // which keeps this thread busy in SDL and the X server; the game is this thread's again
    // once the window is open.
    std::shared_ptr<game::GameRoot> root;
    sdl->openWindow([&app, &root] {
        root = makeGame(app);
        if (root) platform::FrameDrawer::prepare(app.stage());
    });
    driver.reset();
    if (!sdl->opened() || !root) return 1;
    app.run();
    return 0;
}
