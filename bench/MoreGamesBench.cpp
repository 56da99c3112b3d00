// The more-games screen over a list of 500 games: one tick plus one frame while the list stands
// still, and while it scrolls under a held arrow (two row views rebound every 256 units). The
// counter layouts_per_new_row is the number of text layouts per row that comes into view.
// The two frames are close in cost, so compare them on a shared machine with interleaved
// repetitions and their medians:
//   benchmarks --benchmark_filter=MoreGames --benchmark_enable_random_interleaving=true
//              --benchmark_repetitions=30 --benchmark_min_time=0.2

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"
#include "tallybird/moreGamesApp/View.h"

namespace {

constexpr int ENTRIES = 500;
constexpr const char* KEY = "0123456789abcdef0123456789abcdef";

struct Screen {
    platform::HeadlessBackend* headless;
    std::unique_ptr<platform::Application> app;
    platform::EventDispatcher events;
    std::unique_ptr<tallybird::MoreGamesApp> more;

    Screen() {
        std::filesystem::path root = std::filesystem::temp_directory_path() / "hs-moregames-bench";
        std::filesystem::remove_all(root);
        platform::DeviceInfo device;
        device.storageRoot = root;
        auto backend = std::make_unique<platform::HeadlessBackend>();
        headless = backend.get();
        app = std::make_unique<platform::Application>(std::move(backend), device);
        app->service<platform::Library>().load();
        // A list stored by an earlier run, every icon on disk, as a player who opened it before.
        platform::FileStore& files =
            app->service<platform::Storage>().files(platform::Folder::Documents);
        platform::BitmapData icon(96, 96, true, 0xFF7DB86A);
        std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(icon);
        std::string list;
        for (int i = 0; i < ENTRIES; ++i) {
            std::string folder = "tallybirdmoreApps/1/" + std::to_string(i) + "/";
            nlohmann::json info = {{"icon_loaded", true},
                                   {"campaign_id", 1},
                                   {"id_game", i},
                                   {"title", "Game number " + std::to_string(i)},
                                   {"icon_url", "http://127.0.0.1:1/i.png"},
                                   {"icon_last_update", "2026-12-01"},
                                   {"market_url", "market://x"},
                                   {"featured", i % 7 == 0 ? 1 : 0},
                                   {"priority", 0}};
            platform::LengthPrefixedText::write(files, folder + "info.jsn", info.dump());
            files.write(folder + "ico.ibm", png);
            list += (i ? "," : "") + std::string("1_") + std::to_string(i);
        }
        platform::LengthPrefixedText::write(
            files, std::string("tallybirdmoreApps/list_") + KEY + ".jsn", list);
        more = std::make_unique<tallybird::MoreGamesApp>(
            KEY, [](const tallybird::GameInfo&) {}, events);
        more->show(app->stage());
        app->steps(5);  // the icons decoded
        // A tick draws nothing here: texts are laid out when first drawn, so the screen is
        // drawn once before anything is measured, as the first frame on a display would.
        headless->frame();
    }
    ~Screen() {
        more.reset();
        app.reset();
    }

    std::uint64_t titleLayouts() {
        std::uint64_t n = 0;
        for (int slot = 0; slot < tallybird::moreGamesApp::View::ROW_VIEWS; ++slot) {
            auto* row = more->view().rowView(slot);
            if (auto* t = dynamic_cast<platform::TextField*>(row->getChildByName("txtTitle")))
                n += t->layoutCount();
        }
        return n;
    }
    void holdArrow(const char* name) {
        platform::Stage& stage = app->stage();
        stage.pointerUp({0, 0});
        platform::DisplayObject* arrow = more->view().skin().getChildByName(name);
        platform::Rect b = arrow->getBounds(nullptr);
        platform::Point p = stage.designToWindow().apply({b.x + b.width / 2, b.y + b.height / 2});
        stage.pointerMove(p);
        stage.pointerDown(p);
    }
};

void BM_MoreGamesIdleFrame(benchmark::State& state) {
    platform::Log::setQuiet(true);
    Screen screen;
    for (auto _ : state) {
        screen.app->step();
        benchmark::DoNotOptimize(screen.headless->frame().width());
    }
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_MoreGamesIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_MoreGamesScrollingFrame(benchmark::State& state) {
    platform::Log::setQuiet(true);
    Screen screen;
    auto& view = screen.more->view();
    const char* arrow = "btnDown";
    screen.holdArrow(arrow);
    // Rows that start below the screen are laid out when they first show; past the first few
    // shifts every layout belongs to a row coming into view.
    screen.app->steps(40);
    // The rows that came in meanwhile are laid out by the next drawing, before the count starts.
    screen.headless->frame();
    std::uint64_t layoutsBefore = screen.titleLayouts();
    std::int64_t rowsIn = 0;
    int first = view.firstIndex();
    for (auto _ : state) {
        // At either end the other arrow takes over, outside the measured time.
        bool atEnd =
            arrow[3] == 'D' ? view.position() <= view.minPosition() : view.position() >= 384;
        if (atEnd) {
            state.PauseTiming();
            arrow = arrow[3] == 'D' ? "btnUp" : "btnDown";
            screen.holdArrow(arrow);
            state.ResumeTiming();
        }
        screen.app->step();
        benchmark::DoNotOptimize(screen.headless->frame().width());
        rowsIn += std::abs(view.firstIndex() - first);
        first = view.firstIndex();
    }
    std::uint64_t layouts = screen.titleLayouts() - layoutsBefore;
    state.counters["rows_in"] = double(rowsIn);
    state.counters["layouts_per_new_row"] = rowsIn ? double(layouts) / double(rowsIn) : 0.0;
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_MoreGamesScrollingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
