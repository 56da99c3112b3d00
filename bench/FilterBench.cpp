/*
 * Times single filter passes and a JPEG decode on a 256 by 256 layer. Each benchmark builds its
 * layer, and its filter or encoded bytes, before the timed loop, so the loop holds only the apply
 * or decode call. DoNotOptimize keeps the compiler from discarding a result nobody reads.
 */
#include <benchmark/benchmark.h>

#include "platform/render/ColorAdjust.h"
#include "platform/render/DropShadowFilter.h"
#include "platform/render/GlowFilter.h"
#include "platform/render/ImageCodec.h"

using namespace platform;

namespace {

// A layer the size of a large button with art in its middle, as the filters see it.
std::unique_ptr<BitmapData> makeLayer() {
    auto layer = std::make_unique<BitmapData>(256, 256, true);
    // The rectangle ends at 32 + 192 = 224, which leaves a 32-pixel margin on all four sides.
    layer->fillRect({32, 32, 192, 192}, 0xFF3366CCu);
    return layer;
}

void BM_GlowFilter(benchmark::State& state) {
    auto layer = makeLayer();
    GlowFilter glow(0xFF0000, 1, double(state.range(0)), double(state.range(0)), 2, 1);
    for (auto _ : state) {
        glow.apply(*layer, 1);
        benchmark::DoNotOptimize(layer->pixels());
    }
}
// Registers two runs, one with 6 and one with 24 as state.range(0).
BENCHMARK(BM_GlowFilter)->Arg(6)->Arg(24);

void BM_DropShadowFilter(benchmark::State& state) {
    auto layer = makeLayer();
    DropShadowFilter shadow(4, 45, 0, 1, 4, 4, 1, 3);
    for (auto _ : state) {
        shadow.apply(*layer, 1);
        benchmark::DoNotOptimize(layer->pixels());
    }
}
BENCHMARK(BM_DropShadowFilter);

void BM_ColorMatrixFilter(benchmark::State& state) {
    auto layer = makeLayer();
    auto greying = ColorAdjust(-50, -50, -50, -50).toFilter();
    for (auto _ : state) {
        greying->apply(*layer, 1);
        benchmark::DoNotOptimize(layer->pixels());
    }
}
BENCHMARK(BM_ColorMatrixFilter);

void BM_DecodeJpeg(benchmark::State& state) {
    auto picture = makeLayer();
    // Encoded once, outside the loop, so the cost of encoding stays out of the figure.
    auto bytes = ImageCodec::encodeJpeg(*picture, 80);
    for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::decode(bytes));
}
BENCHMARK(BM_DecodeJpeg);

}  // namespace
