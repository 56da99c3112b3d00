#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "localization/DictionaryResources.h"
#include "localization/LocalizationDictionary.h"
#include "localization/LocalizationTb.h"
#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/text/TextField.h"

namespace {

struct Parser : LocalizationDictionary {
    void parse(std::span<const std::uint8_t> resource) {
        parseAndFillDic(decodeResource(resource));
    }
    std::size_t size() const { return entries().size(); }
};

std::shared_ptr<platform::TextField> label(double width, double height) {
    auto f = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.size = 24;
    f->setDefaultTextFormat(format);
    f->setBoxSize(width, height);
    return f;
}

}  // namespace

// Every dictionary file of the game, as the languages are registered and chosen.
static void BM_ParseAllDictionaryFiles(benchmark::State& state) {
    Parser parser;
    const auto names = DictionaryResources::names();
    for (auto _ : state) {
        for (std::string_view name : names) {
            parser.parse(DictionaryResources::get(name));
            benchmark::DoNotOptimize(parser.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(names.size()));
}
BENCHMARK(BM_ParseAllDictionaryFiles);

// A two-line label that fits after a few sizes.
static void BM_FitTwoLineLabel(benchmark::State& state) {
    platform::Log::setQuiet(true);
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    LocalizationTb loc(app);
    auto f = label(180, 70);
    for (auto _ : state) {
        loc.writeInArea(*f, "rate and/or comment this game if you like it!", 2, 24, false);
        benchmark::DoNotOptimize(f->textWidth());
    }
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_FitTwoLineLabel)->Unit(benchmark::kMicrosecond);

// The worst case: a word wider than the box at every size, so all 100 sizes are tried.
static void BM_FitTwoLineLabelWordNeverFits(benchmark::State& state) {
    platform::Log::setQuiet(true);
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    LocalizationTb loc(app);
    auto f = label(30, 70);
    for (auto _ : state) {
        loc.writeInArea(*f, "Pferdestallabenteuer Spielplatz", 2, 24, false);
        benchmark::DoNotOptimize(f->textWidth());
    }
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_FitTwoLineLabelWordNeverFits)->Unit(benchmark::kMillisecond);

// The same with nothing measured before: a dictionary object of its own for every fit.
static void BM_FitTwoLineLabelWordNeverFitsCold(benchmark::State& state) {
    platform::Log::setQuiet(true);
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    for (auto _ : state) {
        LocalizationTb loc(app);
        auto f = label(30, 70);
        loc.writeInArea(*f, "Pferdestallabenteuer Spielplatz", 2, 24, false);
        benchmark::DoNotOptimize(f->textWidth());
    }
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_FitTwoLineLabelWordNeverFitsCold)->Unit(benchmark::kMillisecond);

// A sentence that must shrink far, with nothing measured before: every size above the one that
// fits is refused after the words of its first lines.
static void BM_FitLongSentenceCold(benchmark::State& state) {
    platform::Log::setQuiet(true);
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    for (auto _ : state) {
        LocalizationTb loc(app);
        auto f = label(120, 60);
        loc.writeInArea(*f,
                        "rate and/or comment this game if you like it! every review helps us "
                        "make more games for you",
                        3, 24, false);
        benchmark::DoNotOptimize(f->textWidth());
    }
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_FitLongSentenceCold)->Unit(benchmark::kMillisecond);
