// A hostile privacy page, from its arrival to the policy view showing it: clean-up, cut,
// parsing, layout and the cached copy. The frame budget at 30 ticks a second is 33 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "privacy/PolicyPages.h"
#include "privacy/PolicyText.h"
#include "privacy/PrivacyPolicy.h"

namespace {

// About 400 KB of one shape of markup, inside a page body.
std::string hostilePage(const std::string& unit) {
    std::string page = "<html><body>";
    while (page.size() < 400 * 1024) page += unit;
    return page + "</body></html>";
}

struct PolicyBed {
    std::unique_ptr<platform::Application> app;
    PolicyBed() {
        platform::Log::setQuiet(true);
        platform::DeviceInfo device;
        device.storageRoot = std::filesystem::temp_directory_path() / "hs-policy-bench";
        app = std::make_unique<platform::Application>(
            std::make_unique<platform::HeadlessBackend>(1280, 768), device);
        app->service<platform::Library>().load();
    }
    ~PolicyBed() { app.reset(); }
};

const char* const UNITS[] = {"<b>x</b>y", "<<<<<<<<", "&&&&&&&&", "  \t<br /><br />",
                             "<p>a</p><br>"};

}  // namespace

// The longest tick of showing a fresh page in the policy view, shown and scrolled to its end
// while its pages are measured: the tick the page arrives in (clean-up, cut, parsing, cutting
// into pages) and every later one (a page measured, the visible pages drawn).
static void BM_HostilePolicyPageLongestTick(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    PolicyBed bed;
    std::string page = hostilePage(UNITS[state.range(0)]);
    privacy::PrivacyPolicy& policy = privacy::PrivacyPolicy::INS();
    policy.show(bed.app->stage());
    int ticks = 0;
    double arrival = 0, slice = 0;
    for (auto _ : state) {
        double longest = 0;
        auto t0 = Clock::now();
        policy.updText(page, true);
        bed.app->step();
        longest = std::chrono::duration<double>(Clock::now() - t0).count();
        arrival = std::max(arrival, longest);
        while (!policy.pages().measured()) {
            auto t = Clock::now();
            // Scrolled down as far as is known, so fields are made and drawn on the way.
            policy.textField().setY(-policy.pages().height());
            bed.app->step();
            double took = std::chrono::duration<double>(Clock::now() - t).count();
            slice = std::max(slice, took);
            longest = std::max(longest, took);
            ++ticks;
        }
        state.SetIterationTime(longest);
    }
    state.SetLabel(UNITS[state.range(0)]);
    state.counters["ticks"] = double(ticks) / double(state.iterations());
    state.counters["arrival_ms"] = arrival * 1000;
    state.counters["later_tick_ms"] = slice * 1000;
}
BENCHMARK(BM_HostilePolicyPageLongestTick)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The text work alone: clean-up, cut, parse and write-back, without layout.
static void BM_HostilePolicyText(benchmark::State& state) {
    std::string page = hostilePage(UNITS[state.range(0)]);
    platform::Log::setQuiet(true);
    for (auto _ : state) {
        std::string html = privacy::PolicyText::capped(privacy::PolicyText::cleaned(page));
        auto parsed = platform::HtmlText::parse(privacy::PolicyText::styleLinks(html, "#FF9715"),
                                                platform::TextFormat::defaults());
        benchmark::DoNotOptimize(platform::HtmlText::write(parsed.text, parsed.runs));
    }
    state.SetLabel(UNITS[state.range(0)]);
}
BENCHMARK(BM_HostilePolicyText)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
