#include <benchmark/benchmark.h>

#include "platform/render/BitmapData.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

std::shared_ptr<TextField> label() {
    auto f = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.size = 24;
    fmt.bold = true;
    f->setDefaultTextFormat(fmt);
    f->setBoxSize(160, 40);
    f->setText("Level 1");
    return f;
}

}  // namespace

// A level label whose text changes: layout plus the new picture and its quad.
static void BM_LabelTextChange(benchmark::State& state) {
    auto f = label();
    BitmapData target(320, 80, true);
    SoftwareCanvas canvas(target);
    const char* texts[] = {"Level 1", "Level 2"};
    int i = 0;
    for (auto _ : state) {
        f->setText(texts[++i & 1]);
        f->renderTo(canvas, Matrix::scaling(1.5, 1.5), {});
        benchmark::DoNotOptimize(target.pixels());
    }
}
BENCHMARK(BM_LabelTextChange);

// The layout alone, as measuring code (shrink-to-fit) sees it.
static void BM_LabelMeasure(benchmark::State& state) {
    auto f = label();
    const char* texts[] = {"Level 1", "Level 2"};
    int i = 0;
    for (auto _ : state) {
        f->setText(texts[++i & 1]);
        benchmark::DoNotOptimize(f->textWidth());
    }
}
BENCHMARK(BM_LabelMeasure);

// A frame in which the field did not change: only its cached picture is composited.
static void BM_UnchangedFieldFrame(benchmark::State& state) {
    auto f = label();
    BitmapData target(320, 80, true);
    SoftwareCanvas canvas(target);
    f->renderTo(canvas, Matrix::scaling(1.5, 1.5), {});
    for (auto _ : state) {
        f->renderTo(canvas, Matrix::scaling(1.5, 1.5), {});
        benchmark::DoNotOptimize(target.pixels());
    }
}
BENCHMARK(BM_UnchangedFieldFrame);
