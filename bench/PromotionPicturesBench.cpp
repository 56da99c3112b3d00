// Hostile promotion pictures: a loopback server answers every picture of the cross-promotion
// client with a 4096 x 4096 PNG (the largest side the runtime takes), and they all arrive
// together: the icons of a more-games list, three interstitial creatives and a banner set's
// icons. Each iteration is one launch that ticks until every picture has arrived (or 3000
// ticks), as the game's loop would; the counters are the worst tick in milliseconds and the
// process's resident memory once the pictures are kept (rss_mb) and at its peak (peak_mb).
//   benchmarks --benchmark_filter=PromotionPictures
// A second run from the cache (no network) measures the start of a later session, and a third
// the worst tick of a launch's first https request.

#include <benchmark/benchmark.h>

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"
#include "platform/web/WebEvent.h"
#include "platform/web/WebLoader.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"
#include "tallybird/utils/LoadThumb.h"
#include "tallybird/utils/PicLoader.h"

namespace {

// At four bytes a pixel a picture of this side is 4096 x 4096 x 4 = 64 MiB once decoded. All
// fourteen held whole would come to 896 MiB, a figure to read rss_mb and peak_mb against.
constexpr int SIDE = 4096;
constexpr int ICONS = 8;
constexpr int CREATIVES = 3;
constexpr int THUMBS = 3;
constexpr const char* KEY = "0123456789abcdef0123456789abcdef";

// Finds the line of Linux's process status that starts with `field` and turns its kB into MB:
// "VmRSS:   204800 kB" gives 200, as stod skips the blanks and stops at the unit. `field` must
// include the colon, since stod throws on text that begins with one. Without the file or the line
// the result is 0.
double residentMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0;
}

// A picture of the largest allowed size that compresses well, as a hostile server sends to be
// cheap for itself and dear for the client.
const std::string& hugePng() {
    // Built by the first call and shared by all later ones. That call comes from a request handler
    // on a server thread, so the encoding happens while a launch is already waiting; handlers that
    // arrive meanwhile block until the static is ready.
    static const std::string png = [] {
        platform::BitmapData picture(SIDE, SIDE, true, 0xFF6AA7D8);
        // One quarter of the picture, 2048 x 2048 in the corner at the origin, gets a second
        // colour. Two flat areas keep the PNG small while its decoded size stays full.
        picture.fillRect({0, 0, SIDE / 2.0, SIDE / 2.0}, 0xFFE8C15A);
        std::vector<std::uint8_t> bytes = platform::ImageCodec::encodePng(picture);
        return std::string(bytes.begin(), bytes.end());
    }();
    return png;
}

// The loopback server on a thread of its own. The thread works through `this`, so the object has
// to stay where it was built until the destructor has joined it.
struct Server {
    httplib::Server http;
    std::thread thread;
    int port = 0;
    Server() {
        // The pattern matches any path, so icons, creatives and thumbs get the same bytes under
        // addresses that differ.
        http.Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(hugePng(), "image/png");
        });
        // Bound before the thread starts, so the port is known when url() is first called. The
        // constructor then waits until the server runs, because stop() in the destructor acts on a
        // running server and join() would otherwise not return.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        http.stop();
        thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
};

// One start of the application with its three picture clients. Members are destroyed in reverse
// order, so the clients go before `events`, which `more` was given by reference, and before `app`,
// whose stage and services they use.
struct Launch {
    platform::HeadlessBackend* headless = nullptr;
    std::unique_ptr<platform::Application> app;
    platform::EventDispatcher events;
    std::unique_ptr<tallybird::MoreGamesApp> more;
    std::unique_ptr<tallybird::PicLoader> pictures;
    std::vector<std::shared_ptr<platform::Bitmap>> creatives;
    std::vector<std::unique_ptr<tallybird::LoadThumb>> thumbs;
    std::vector<std::shared_ptr<platform::Sprite>> holders;
    double worstTickMs = 0;
    int ticks = 0;

    // Asks for all the pictures up front, outside any timed tick; run() then ticks until they are
    // in. `root` is the storage folder, and a second launch on the same one finds what the first
    // left there.
    Launch(const Server& server, const std::filesystem::path& root) {
        auto backend = std::make_unique<platform::HeadlessBackend>();
        headless = backend.get();
        platform::DeviceInfo device;
        device.storageRoot = root;
        app = std::make_unique<platform::Application>(std::move(backend), device);
        app->service<platform::Library>().load();
        more = std::make_unique<tallybird::MoreGamesApp>(
            KEY, [](const tallybird::GameInfo&) {}, events);
        more->show(app->stage());
        nlohmann::json games = nlohmann::json::array();
        for (int i = 0; i < ICONS; ++i)
            games.push_back({{"campaign_id", 1},
                             {"id_game", i},
                             {"title", "Game " + std::to_string(i)},
                             {"icon_url", server.url("/icon" + std::to_string(i) + ".png")},
                             {"icon_last_update", "2026-12-01"},
                             {"market_url", "market://x"},
                             {"priority", 0},
                             {"featured", 0}});
        // The list is handed over as a parsed answer, so no request for the list itself is part of
        // the measurement.
        more->newGamesListFromServer({{"total", ICONS}, {"games", games}});
        pictures = std::make_unique<tallybird::PicLoader>(false);
        for (int i = 0; i < CREATIVES; ++i) {
            auto bitmap = std::make_shared<platform::Bitmap>();
            app->stage().addChild(bitmap);
            pictures->replaceBmd(bitmap, 1280, 960,
                                 server.url("/creative" + std::to_string(i) + ".png"));
            // Kept so that creativesIn() can see when the bitmap receives its data.
            creatives.push_back(bitmap);
        }
        for (int i = 0; i < THUMBS; ++i) {
            auto holder = std::make_shared<platform::Sprite>();
            app->stage().addChild(holder);
            auto thumb = std::make_unique<tallybird::LoadThumb>();
            thumb->load(server.url("/thumb" + std::to_string(i) + ".png"), holder, false, false,
                        140);
            holders.push_back(holder);
            thumbs.push_back(std::move(thumb));
        }
    }

    // Counts the list entries whose icon is set. A list shorter than ICONS can't reach the total
    // that arrived() asks for.
    int icons() const {
        int n = 0;
        for (int i = 0; i < more->count(); ++i) n += more->getGameInfo(i)->icon_bmp != nullptr;
        return n;
    }
    int creativesIn() const {
        int n = 0;
        for (const auto& c : creatives) n += c->bitmapData() != nullptr;
        return n;
    }
    int thumbsIn() const {
        int n = 0;
        for (const auto& t : thumbs) n += t->bitmap() != nullptr;
        return n;
    }
    // Needs 8 icons, 3 creatives and 3 thumbs. A picture that fails keeps this false, and then the
    // limit ends the run.
    bool arrived() const {
        return icons() == ICONS && creativesIn() == CREATIVES && thumbsIn() == THUMBS;
    }

    // Leaves in `ticks` the number of ticks done, equal to `limit` when something is still missing
    // at the end. The check comes before each tick, so the tick that brings in the last picture is
    // still timed.
    void run(int limit) {
        using Clock = std::chrono::steady_clock;
        for (ticks = 0; ticks < limit && !arrived(); ++ticks) {
            auto start = Clock::now();
            // The timed part is the step alone. No frame is fetched from the backend, so
            // worstTickMs doesn't include drawing one.
            app->step();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            worstTickMs = std::max(worstTickMs, ms);
            // The frame clock's wait, outside the tick.
            app->service<platform::Web>().wait(5);
            // Gives the server and loader threads time even if the wait above returns at once;
            // 3000 ticks therefore last at least 3 seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

// Both variants run here. One Server serves the filling launch and the measured one, so the port,
// and with it each picture's address, is the same in both.
void measure(benchmark::State& state, bool fromCache) {
    platform::Log::setQuiet(true);
    Server server;
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / "hs-promotion-pictures-bench";
    // Files left by an earlier process would turn the first variant into a run from the cache.
    std::filesystem::remove_all(root);
    if (fromCache) {
        // Its scope ends before the loop, so the first application is gone and its time isn't
        // counted. Its memory can still show in peak_mb.
        Launch first(server, root);  // fills the caches
        first.run(3000);
    }
    double worst = 0, rss = 0;
    int ticks = 0;
    int arrived = 0;
    for (auto _ : state) {
        Launch launch(server, root);
        launch.run(3000);
        worst = std::max(worst, launch.worstTickMs);
        ticks = launch.ticks;
        arrived = launch.icons() + launch.creativesIn() + launch.thumbsIn();
        state.counters["icons_in"] = launch.icons();
        state.counters["creatives_in"] = launch.creativesIn();
        // Read while `launch` is alive and still holds its pictures; after the closing brace they
        // would be released.
        rss = std::max(rss, residentMb("VmRSS:"));
    }
    state.counters["worst_tick_ms"] = worst;
    state.counters["rss_mb"] = rss;
    // The peak belongs to the whole process since its start, including the server, the PNG's
    // encoding and benchmarks run before, hence the filter in the command at the top.
    state.counters["peak_mb"] = residentMb("VmHWM:");
    state.counters["ticks"] = ticks;
    state.counters["arrived"] = arrived;
    // 8 + 3 + 3 = 14. An `arrived` below this means the run stopped at its tick limit, and the
    // other counters describe an incomplete load.
    state.counters["pictures"] = ICONS + CREATIVES + THUMBS;
    std::filesystem::remove_all(root);
    platform::Log::setQuiet(false);
}

void BM_PromotionPicturesArrivingTogether(benchmark::State& state) {
    measure(state, false);
}
// One iteration, because measure() doesn't empty the folder between launches and a second would
// start with the first one's files. The reported time also holds building the launch and the waits
// between ticks, so worst_tick_ms is the figure to read.
BENCHMARK(BM_PromotionPicturesArrivingTogether)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PromotionPicturesFromTheCache(benchmark::State& state) {
    measure(state, true);
}
BENCHMARK(BM_PromotionPicturesFromTheCache)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first https request of a launch: the worst tick until its answer (a certificate failure
// here, since the loopback server's certificate is its own; the system's certificates are read
// either way).
void BM_FirstHttpsRequestWorstTick(benchmark::State& state) {
    platform::Log::setQuiet(true);
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "hs-https-bench";
    std::filesystem::create_directories(folder);
    std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
    // The key is written without a passphrase (-nodes), so the server can load it unattended. The
    // paths are quoted for the shell, and the output is discarded.
    std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
        state.SkipWithError("no openssl program to make a certificate");
        return;
    }
    // Reads both files on construction, so they must exist by now.
    httplib::SSLServer https(cert.c_str(), key.c_str());
    https.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
    int port = https.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { https.listen_after_bind(); });
    while (!https.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    double worst = 0;
    for (auto _ : state) {
        // A new application for each iteration, so that each request is the first one its
        // application makes.
        auto app =
            std::make_unique<platform::Application>(std::make_unique<platform::HeadlessBackend>());
        platform::WebLoader loader;
        // Set by success and failure alike: the loop below waits for an answer of either kind.
        bool done = false;
        loader.addEventListener(platform::WebEvent::COMPLETE,
                                [&](platform::Event&) { done = true; });
        loader.addEventListener(platform::WebEvent::IO_ERROR,
                                [&](platform::Event&) { done = true; });
        // As the game does: the request goes out from a tick.
        app->step();
        loader.load(platform::WebRequest::get("https://127.0.0.1:" + std::to_string(port) + "/"));
        for (int i = 0; i < 2000 && !done; ++i) {
            auto start = std::chrono::steady_clock::now();
            app->step();
            // The maximum runs over all iterations, so one slow tick in five launches sets the
            // counter. The call to load() and the wait below are not in it.
            worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
            app->service<platform::Web>().wait(5);
        }
    }
    state.counters["worst_tick_ms"] = worst;
    // stop() makes listen_after_bind() return, which lets join() finish; both must come before
    // `https` is destroyed, as the thread holds a reference to it.
    https.stop();
    thread.join();
    std::filesystem::remove_all(folder);
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_FirstHttpsRequestWorstTick)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
