// Counts the runtime's own allocations (operator new) while nothing on the display changes.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/FrameSignature.h"
#include "platform/text/TextField.h"
#include "tests/support/TestApp.h"

// This file replaces the global allocator, so new and free do pair up here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace platform;

TEST(IdleFrame, TicksAndFramesOfAnUnchangedSceneAllocateNothing) {
    testing_support::TestApp app;
    auto picture = std::make_shared<BitmapData>(32, 32, true, 0xFF88CC44);
    auto timeline = std::make_shared<Timeline>();
    timeline->poses = 12;  // playing, but its poses place nothing new
    for (int i = 0; i < 40; ++i) {
        auto s = std::make_shared<Sprite>();
        s->setTimeline(timeline, nullptr);
        s->graphics().beginFill(0xC68642);
        s->graphics().drawRoundRect(0, 0, 40, 30, 8);
        s->addChild(std::make_shared<Bitmap>(picture));
        auto label = std::make_shared<TextField>();
        label->setText("Level " + std::to_string(i));
        s->addChild(label);
        s->setPosition(30.0 * (i % 10), 80.0 * (i / 10));
        if (i % 2) s->stop();
        app.stage().addChild(s);
    }
    app.stage().addEventListener(Event::ENTER_FRAME, [](Event&) {});
    // The window tells a frame it need not draw by its description, every tick.
    FrameSignature drawn;
    int changedFrames = 0;
    auto describe = [&] {
        drawn.begin();
        app.stage().describeFrame(drawn);
        changedFrames += drawn.finish() ? 1 : 0;
    };
    for (int i = 0; i < 3; ++i) {  // warm the caches
        app.ticks(1);
        describe();
        app.backend().frame();
    }
    changedFrames = 0;
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 30; ++i) {
        app.ticks(1);
        describe();
        app.backend().frame();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(changedFrames, 0) << "frames of the unchanged scene described as changed";
}
