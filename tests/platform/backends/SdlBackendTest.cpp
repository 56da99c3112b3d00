#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backends/GpuCanvas.h"
#include "platform/backends/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/FrameDrawer.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/SoftwareCanvas.h"
#include "tests/support/SceneWalk.h"

using namespace platform;

namespace {

// Mesa's GL drivers keep allocations they never free and are unloaded before the leak checker
// looks, so it cannot tell them from ours: under the sanitizers the window's own accelerated
// renderer is left out, and the software renderer's case still runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LEAKS_CHECKED = true;
#else
constexpr bool LEAKS_CHECKED = false;
#endif

// SDL on its off-screen video driver, so these run on machines without a display.
class SdlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL picks its video driver while the video subsystem starts, so this has to be set
        // before SDL_InitSubSystem below. The 1 overwrites a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The window tests need no GPU; GL drivers would also leave their own allocations behind
        // for the leak checker.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Keeps SDL from backing a window's surface with a GPU texture, which could load a GL
        // driver in spite of the hint above.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
        // The skip above leaves SetUp early, yet TearDown still runs, so this records that there
        // is a start to undo.
        _started = true;
    }
    void TearDown() override {
        // SDL counts the starts of each subsystem, so this has to pair with one successful start.
        // Backends and canvases are locals of the test body and are gone by now.
        if (_started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // SDL's software renderer drawing into a surface, or (onWindow) whatever accelerated
    // renderer an off-screen window gets, which blends premultiplied pictures as they are.
    struct Target {
        // A target asks for a surface or a window, and the other one stays null. Creation can
        // fail, so a test looks at renderer before it draws.
        SDL_Surface* surface = nullptr;
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        Target(int w, int h, bool onWindow = false) {
            if (onWindow) {
                window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
                // The fixture's hint names the software driver, which would rule out an
                // accelerated renderer. It is lifted for this one creation and put back
                // afterwards, whether or not a renderer came of it.
                SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
                renderer =
                    window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
                SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
                return;
            }
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        }
        ~Target() {
            // The renderer goes first because it draws into the surface or window released after
            // it.
            if (renderer) SDL_DestroyRenderer(renderer);
            if (surface) SDL_FreeSurface(surface);
            if (window) SDL_DestroyWindow(window);
        }
        // Rows come back packed at w * 4 bytes, so pixel (x, y) is at index y * w + x whatever
        // pitch the target itself has. The renderer must exist.
        std::vector<std::uint32_t> readBack(int w, int h) const {
            std::vector<std::uint32_t> px(size_t(w) * size_t(h));
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
            return px;
        }
    };

    // Every input the backend delivers from what is queued now.
    static std::vector<Backend::Input> pollAll(SdlBackend& backend) {
        // Events have to be pushed before this call. Inputs are kept in the order the callback
        // receives them, and some tests ignore the result because they only want the queue
        // drained.
        std::vector<Backend::Input> got;
        backend.poll([&](const Backend::Input& in) { got.push_back(in); });
        return got;
    }

    bool _started = false;
};

// Squares are 8 pixels wide, and the square's column plus its row picks the colour: pixel (0, 0)
// gives 0, which is even, so b; pixel (8, 0) gives 1, so a.
std::shared_ptr<BitmapData> checker(int w, int h, std::uint32_t a, std::uint32_t b) {
    auto pic = std::make_shared<BitmapData>(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic->setPixel32(x, y, ((x / 8 + y / 8) % 2) ? a : b);
    return pic;
}

// Largest difference over the three low bytes; the top one, alpha in the ARGB layout, is left out.
// For 0xFF102030 against 0xFF102838 the differences are 8, 8 and 0, so the result is 8.
int channelDiff(std::uint32_t p, std::uint32_t q) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
    return worst;
}

// Edges of scaled and curved art may be filtered differently; the areas inside must agree.
void compare(const std::vector<std::uint32_t>& got, const BitmapData& expected) {
    // got must hold W * H pixels in packed rows, as readBack returns them. At 640 x 384, fewer
    // than 4915 of the 245760 pixels may be off by more than 24, which leaves room for filtered
    // edges. The limit on the mean catches a slight shift of the whole picture that stays under 24
    // everywhere.
    int W = expected.width(), H = expected.height();
    int far = 0;
    long total = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int d = channelDiff(got[size_t(y) * W + x], expected.getPixel32(x, y));
            total += d;
            if (d > 24) ++far;
        }
    EXPECT_LT(far, W * H / 50) << "pixels far off the software render";
    EXPECT_LT(double(total) / (W * H), 2.0);

    // Spot checks inside flat areas: the see-through ball over the panel and the tint.
    for (auto [x, y] :
         {std::pair{400, 150}, std::pair{260, 310}, std::pair{110, 300}, std::pair{20, 20}}) {
        // The spots are window pixels for a 640 x 384 render; doubled, they are design points.
        // (800, 300) is the ball's centre, (520, 620) lies in the tinted picture, (220, 600) in
        // the dimmed one, and (40, 40) is the background left free by the panel's rounded corner.
        // Moving the art in the test below means moving these too.
        EXPECT_LE(channelDiff(got[size_t(y) * W + x], expected.getPixel32(x, y)), 4)
            << "at " << x << "," << y;
    }
}

}  // namespace

TEST_F(SdlBackendTest, GpuCanvasMatchesSoftwareRender) {
    constexpr int W = 640, H = 384;  // half the design area: exact 0.5 scale
    auto stage = std::make_shared<Stage>();
    stage->setWindowSize(W, H);

    auto panel = std::make_shared<Shape>();
    panel->graphics().beginVerticalGradient(0xF3E5C8, 0xC89B6D);
    panel->graphics().drawRoundRect(40, 40, 600, 400, 40);
    stage->addChild(panel);

    auto ball = std::make_shared<Shape>();
    ball->graphics().beginFill(0x7FB77E);
    ball->graphics().drawCircle(0, 0, 120);
    ball->setPosition(800, 300);
    ball->setAlpha(0.5);  // blends over the panel and the background
    stage->addChild(ball);

    auto pic = checker(64, 64, 0xFF8AC6E8, 0x80FFFFFF);  // half the squares see-through
    auto dimmed = std::make_shared<Bitmap>(pic);
    dimmed->setPosition(100, 500);
    dimmed->setScale(2);
    dimmed->setColorTransform({0.5, 1, 0.75, 0.8});
    stage->addChild(dimmed);

    auto tinted = std::make_shared<Bitmap>(pic, false);
    tinted->setPosition(400, 500);
    tinted->setScale(3);
    tinted->setColorTransform(ColorTransform::tint(0x8B5A2B, 0.6));
    stage->addChild(tinted);

    BitmapData expected(W, H, false);
    {
        SoftwareCanvas sw(expected);
        stage->render(sw, 0xFFFFF8E7);
    }

    for (bool onWindow : {false, true}) {
        if (onWindow && LEAKS_CHECKED) continue;
        Target gpu(W, H, onWindow);
        if (!gpu.renderer) {
            ASSERT_TRUE(onWindow) << SDL_GetError();
            continue;  // no accelerated renderer here: the software one was checked
        }
        SCOPED_TRACE(onWindow ? "accelerated renderer" : "software renderer");
        GpuCanvas canvas(gpu.renderer);
        stage->render(canvas, 0xFFFFF8E7);
        std::vector<std::uint32_t> got = gpu.readBack(W, H);
        compare(got, expected);
    }
}

TEST_F(SdlBackendTest, SharedPictureUploadsOnceAndAgainAfterItChanges) {
    constexpr int W = 320, H = 192;
    auto stage = std::make_shared<Stage>();
    stage->setWindowSize(W, H);
    auto pic = std::make_shared<BitmapData>(16, 16, true, 0xFFCC3333);
    for (int i = 0; i < 50; ++i) {
        auto b = std::make_shared<Bitmap>(pic);
        // Ten columns 120 apart and five rows 100 apart, so i = 23 lands at (360, 200). All fifty
        // bitmaps show the one picture.
        b->setPosition(20.0 * (i % 10) * 6, 100.0 * (i / 10));
        stage->addChild(b);
    }
    Target gpu(W, H);
    ASSERT_NE(gpu.renderer, nullptr) << SDL_GetError();
    GpuCanvas canvas(gpu.renderer);

    stage->render(canvas);
    // The second frame shows that a texture is kept from frame to frame, not merely shared within
    // one.
    stage->render(canvas);
    EXPECT_EQ(canvas.uploads(), 1u);
    EXPECT_EQ(canvas.textureCount(), 1);
    // The window is a quarter of the design size, so the first bitmap, 16 units wide at the
    // origin, covers 4 x 4 pixels. Pixel (2, 2) is inside it.
    EXPECT_EQ(gpu.readBack(W, H)[2 * W + 2] & 0xFFFFFF, 0xCC3333u);

    // The bitmaps are not touched, so the canvas has to notice by itself that the pixels behind
    // its texture have changed.
    pic->fillRect(pic->rect(), 0xFF33CC33);
    stage->render(canvas);
    EXPECT_EQ(canvas.uploads(), 2u);
    EXPECT_EQ(gpu.readBack(W, H)[2 * W + 2] & 0xFFFFFF, 0x33CC33u) << "stale texture drawn";

    // A picture nobody shows any more lets its texture go.
    stage->removeChildren();
    // An unused texture is kept for a number of frames before it is dropped, so the stage is
    // rendered empty for longer than that limit.
    for (std::uint64_t i = 0; i < GpuCanvas::EVICT_AFTER_FRAMES + 60; ++i) stage->render(canvas);
    EXPECT_EQ(canvas.textureCount(), 0);
}

// Moving, scaling, fading and tinting a picture sends nothing new to the GPU: only a change of
// its pixels does. Tints with colour offsets (a fade from white) are added on the GPU, on SDL's
// software renderer too, and must look as the software canvas draws them; a darkening offset
// there goes through the software tint cache.
TEST_F(SdlBackendTest, MovedScaledFadedAndTintedPicturesUploadNothingNew) {
    constexpr int W = 320, H = 192;
    for (bool onWindow : {false, true}) {
        SCOPED_TRACE(onWindow ? "on a window" : "on a surface");
        if (onWindow && LEAKS_CHECKED) continue;
        Target gpu(W, H, onWindow);
        if (onWindow && !gpu.renderer) continue;
        ASSERT_NE(gpu.renderer, nullptr) << SDL_GetError();
        auto stage = std::make_shared<Stage>();
        stage->setWindowSize(W, H);
        auto pic = checker(64, 64, 0xFF8AC6E8, 0x80FFFFFF);
        auto b = std::make_shared<Bitmap>(pic);
        stage->addChild(b);
        GpuCanvas canvas(gpu.renderer);
        stage->render(canvas);
        stage->render(canvas);
        for (int frame = 1; frame <= 30; ++frame) {
            b->setPosition(2.0 * frame, 1.0 * frame);
            b->setScale(1 + frame / 60.0);
            b->setAlpha(1 - frame / 60.0);
            if (frame > 20) b->setColorTransform(ColorTransform::tint(0xFFFFFF, frame / 40.0));
            stage->render(canvas);
            // The first tinted frame makes the picture's mask, once.
            EXPECT_LE(canvas.frameUploads(), frame == 21 ? 1 : 0) << frame;
        }
        // The tinted picture, against the software canvas.
        BitmapData expected(W, H, false);
        {
            SoftwareCanvas soft(expected);
            stage->render(soft);
        }
        auto got = gpu.readBack(W, H);
        int far = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (channelDiff(got[size_t(y) * W + x], expected.getPixel32(x, y)) > 24) ++far;
        EXPECT_LT(far, W * H / 50);
        // Inside one square of the checker.
        EXPECT_LE(channelDiff(got[size_t(60) * W + 90], expected.getPixel32(90, 60)), 4);
        std::uint64_t settled = canvas.uploads();
        b->setColorTransform({1, 1, 1, 1, -40, -40, -40, 0});
        stage->render(canvas);
        if (!canvas.premultipliedBlending()) {
            EXPECT_GT(canvas.uploads(), settled) << "darkened by the software cache";
        }
    }
}

// A white cover bursting in (faded, lit by offsets past white) is drawn as one flat colour
// without its mask's quad; a picture that is not white keeps the quad that adds its offsets.
// Both must look as the software canvas draws them, where the offset is clamped at white
// before the picture is blended.
TEST_F(SdlBackendTest, WhiteCoverBurstLooksAsTheSoftwareCanvasDrawsIt) {
    // The design size: every texel on one pixel, so that filtering plays no part.
    constexpr int W = 1280, H = 768;
    constexpr std::uint32_t BACKGROUND = 0xFF203040;
    auto stage = std::make_shared<Stage>();
    stage->setWindowSize(W, H);
    // White at full and at half cover, and grey that the offset lightens without clamping.
    auto white = std::make_shared<Bitmap>(checker(64, 64, 0xFFFFFFFF, 0x80FFFFFF));
    white->setColorTransform({1, 1, 1, 0.5, 127, 127, 127, 0});
    stage->addChild(white);
    auto grey = std::make_shared<Bitmap>(checker(64, 64, 0xFF808080, 0x80404040));
    grey->setPosition(80, 0);
    grey->setColorTransform({1, 1, 1, 0.5, 40, 40, 40, 0});
    stage->addChild(grey);
    BitmapData expected(W, H, false);
    {
        SoftwareCanvas soft(expected);
        stage->render(soft, BACKGROUND);
    }
    ASSERT_NE(expected.getPixel32(4, 4), BACKGROUND) << "nothing drawn";
    for (bool onWindow : {false, true}) {
        if (onWindow && LEAKS_CHECKED) continue;
        Target gpu(W, H, onWindow);
        if (onWindow && !gpu.renderer) continue;
        ASSERT_NE(gpu.renderer, nullptr) << SDL_GetError();
        SCOPED_TRACE(onWindow ? "accelerated renderer" : "software renderer");
        GpuCanvas canvas(gpu.renderer);
        // The second frame: the first shows the canvas how the renderer blends.
        stage->render(canvas, BACKGROUND);
        stage->render(canvas, BACKGROUND);
        auto got = gpu.readBack(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_LE(channelDiff(got[size_t(y) * W + x], expected.getPixel32(x, y)), 3)
                    << "at " << x << "," << y;
    }
}

TEST_F(SdlBackendTest, KeysArriveWithTheirGameCodes) {
    auto stage = std::make_shared<Stage>();
    // The stage is declared first so that it outlives the backend opened on it.
    SdlBackend backend;
    backend.open(*stage);
    if (!backend.opened()) GTEST_SKIP() << "no off-screen window here";
    pollAll(backend);  // the window's own start-up notices

    // One key press: the SDL key and modifiers that go in, and the key code and character that
    // must come out. A charCode of 0 means the key types no character.
    struct Case {
        SDL_Keycode sdl;
        Uint16 mod;
        int code;
        unsigned charCode;
    };
    // The key code names the key and ignores Shift, while the character follows it: a gives 'A'
    // with 'a', and Shift+z gives 'Z' with 'Z'. Keypad digits have codes of their own counted from
    // 96, so 7 is 103, but type the ordinary digit.
    const Case cases[] = {
        {SDLK_ESCAPE, 0, Keyboard::BACK, 0},
        {SDLK_F2, 0, Keyboard::MENU, 0},
        {SDLK_F3, 0, Keyboard::SEARCH, 0},
        {SDLK_a, 0, 'A', 'a'},
        {SDLK_z, KMOD_LSHIFT, 'Z', 'Z'},
        {SDLK_0, 0, '0', '0'},
        {SDLK_9, 0, '9', '9'},
        {SDLK_LEFT, 0, 37, 0},
        {SDLK_UP, 0, 38, 0},
        {SDLK_RIGHT, 0, 39, 0},
        {SDLK_DOWN, 0, 40, 0},
        {SDLK_RETURN, 0, 13, '\r'},
        {SDLK_SPACE, 0, 32, ' '},
        {SDLK_BACKSPACE, 0, Keyboard::BACKSPACE, 0},
        {SDLK_KP_0, 0, 96, '0'},
        {SDLK_KP_7, 0, 103, '7'},
    };
    for (const Case& c : cases) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = c.sdl;
            e.key.keysym.mod = c.mod;
            SDL_PushEvent(&e);
        }
        std::vector<Backend::Input> got = pollAll(backend);
        // Stops the test on a wrong count, because got[0] and got[1] are read next.
        ASSERT_EQ(got.size(), 2u) << "key " << c.sdl;
        EXPECT_EQ(got[0].kind, Backend::Input::Kind::KeyDown);
        EXPECT_EQ(got[1].kind, Backend::Input::Kind::KeyUp);
        for (const auto& in : got) {
            EXPECT_EQ(in.keyCode, c.code) << "key " << c.sdl;
            EXPECT_EQ(in.charCode, c.charCode) << "key " << c.sdl;
        }
    }

    // Holding Escape must not become a burst of back presses; F11 is the backend's own.
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_ESCAPE;
    // SDL marks the key-downs it generates while a key is held with a non-zero repeat.
    held.key.repeat = 1;
    SDL_PushEvent(&held);
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&f11);
    // Read before polling, since the F11 event takes effect only when the backend takes it from
    // the queue.
    bool wasFull = stage->fullScreen();
    // Neither event may come through as a key press: the repeat is swallowed, and F11 switches
    // full screen instead.
    for (const auto& in : pollAll(backend)) {
        EXPECT_NE(in.kind, Backend::Input::Kind::KeyDown) << "code " << in.keyCode;
    }
    EXPECT_NE(stage->fullScreen(), wasFull);
}

TEST_F(SdlBackendTest, TouchIsThePointerInWindowPixels) {
    auto stage = std::make_shared<Stage>();
    SdlBackend backend;
    backend.open(*stage);
    if (!backend.opened()) GTEST_SKIP() << "no off-screen window here";
    pollAll(backend);
    // SDL reports fingers as fractions of the window from 0 to 1, so the expected points need its
    // size in pixels.
    double w = stage->windowWidth(), h = stage->windowHeight();

    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is not a second pointer
    finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    finger(SDL_FINGERMOTION, 7, 0.75f, 0.1f);
    finger(SDL_FINGERUP, 7, 0.75f, 0.1f);

    using K = Backend::Input::Kind;
    std::vector<Backend::Input> got;
    // Other kinds of input may be queued as well, so only the pointer's are kept.
    for (const auto& in : pollAll(backend))
        if (in.kind == K::PointerMove || in.kind == K::PointerDown || in.kind == K::PointerUp)
            got.push_back(in);
    struct Want {
        K kind;
        double x, y;
    };
    // Five finger events make four inputs. A touch has no hover before it, so its start arrives as
    // a move to the point and then the press. Finger 8 leaves no trace. In a window 1280 wide,
    // finger 7 would go from x 320 to x 960.
    const Want want[] = {{K::PointerMove, 0.25 * w, 0.5 * h},
                         {K::PointerDown, 0.25 * w, 0.5 * h},
                         {K::PointerMove, 0.75 * w, 0.1 * h},
                         {K::PointerUp, 0.75 * w, 0.1 * h}};
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_NEAR(got[i].point.x, want[i].x, 0.5) << i;
        EXPECT_NEAR(got[i].point.y, want[i].y, 0.5) << i;
    }
}

namespace {

TEST_F(SdlBackendTest, TheWheelArrivesInLinesAtThePointer) {
    auto stage = std::make_shared<Stage>();
    SdlBackend backend;
    backend.open(*stage);
    if (!backend.opened()) GTEST_SKIP() << "no off-screen window here";
    pollAll(backend);
    struct Case {
        int notches;
        Uint32 direction;
        double lines;  // 0: nothing arrives
    } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, 3},
                 {-2, SDL_MOUSEWHEEL_NORMAL, -6},
                 {1, SDL_MOUSEWHEEL_FLIPPED, -3},
                 {0, SDL_MOUSEWHEEL_NORMAL, 0}};
    // A notch is worth three lines, so -2 gives -6, and a flipped direction turns the sign round.
    // A wheel event with no vertical movement must deliver nothing, not an input with a delta of
    // zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notches);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = c.notches;
        e.wheel.direction = c.direction;
        SDL_PushEvent(&e);
        std::vector<Backend::Input> wheels;
        for (const auto& in : pollAll(backend))
            if (in.kind == Backend::Input::Kind::Wheel) wheels.push_back(in);
        if (c.lines == 0) {
            EXPECT_TRUE(wheels.empty());
            continue;
        }
        ASSERT_EQ(wheels.size(), 1u);
        EXPECT_EQ(wheels[0].delta, c.lines);
    }
}

// A window dragged to any size keeps the design area's shape: the side dragged more leads.
TEST(SdlWindowShape, AResizedWindowKeepsTheDesignAreasShape) {
    // keepShape is a static function of four numbers, so this test needs neither the fixture nor a
    // window.
    struct Case {
        int beforeW, beforeH, afterW, afterH;
        int wantW, wantH;
    } cases[] = {
        {1280, 768, 1000, 768, 1000, 600},  // narrower: the height follows
        {1280, 768, 1280, 500, 833, 500},   // lower: the width follows
        {1000, 600, 1500, 640, 1500, 900},  // both, the width more
        {1000, 600, 1010, 900, 1500, 900},  // both, the height more
        {1280, 768, 1280, 768, 1280, 768},  // unchanged
        {0, 0, 640, 480, 640, 384},         // no size known before
        {1280, 768, 3, 1, 2, 1},            // a sliver still has a size
    };
    // The shape is 1280 : 768, or 5 : 3. A width of 1000 that leads gives 1000 * 3 / 5 = 600, and
    // a height of 500 gives 833.3, rounded to 833. The leading side is the one that changed more
    // in proportion: the 3 x 1 sliver lost 1277 pixels of width and 767 of height, yet the height
    // leads, because it lost the larger share, and 1 * 5 / 3 rounds to 2.
    for (const Case& c : cases) {
        auto [w, h] = SdlBackend::keepShape(c.beforeW, c.beforeH, c.afterW, c.afterH);
        EXPECT_EQ(w, c.wantW) << c.afterW << " x " << c.afterH;
        EXPECT_EQ(h, c.wantH) << c.afterW << " x " << c.afterH;
    }
}

TEST_F(SdlBackendTest, FullScreenAndBackRestoresTheWindowAndThePicture) {
    auto stage = std::make_shared<Stage>();
    SdlBackend backend;
    backend.open(*stage);
    if (!backend.opened()) GTEST_SKIP() << "no off-screen window here";
    pollAll(backend);
    int w = stage->windowWidth(), h = stage->windowHeight();
    for (bool full : {true, false}) {
        SDL_Event f11{};
        f11.type = SDL_KEYDOWN;
        f11.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&f11);
        pollAll(backend);
        // Switching modes can queue window events of its own while the first poll runs; this one
        // takes them.
        pollAll(backend);
        EXPECT_EQ(stage->fullScreen(), full);
    }
    EXPECT_EQ(stage->windowWidth(), w);
    EXPECT_EQ(stage->windowHeight(), h);
}

// Full screen shows the whole design area undistorted in the middle of the screen.
TEST(SdlFullScreen, ThePictureKeepsItsShapeInTheMiddleOfTheScreen) {
    struct Case {
        int w, h;
        SdlBackend::Viewport want;
    } cases[] = {
        {1920, 1080, {60, 0, 1800, 1080}},  // wider than 5:3: bars left and right
        {1280, 1024, {0, 128, 1280, 768}},  // taller: bars above and below
        {2560, 1536, {0, 0, 2560, 1536}},   // the design area's own shape: no bars
        {1366, 768, {43, 0, 1280, 768}},   {3, 1, {0, 0, 2, 1}},  // a sliver still has a picture
    };
    for (const Case& c : cases) {
        SdlBackend::Viewport v = SdlBackend::fullScreenViewport(c.w, c.h);
        EXPECT_EQ(v.x, c.want.x) << c.w << " x " << c.h;
        EXPECT_EQ(v.y, c.want.y) << c.w << " x " << c.h;
        EXPECT_EQ(v.w, c.want.w) << c.w << " x " << c.h;
        EXPECT_EQ(v.h, c.want.h) << c.w << " x " << c.h;
    }
}

TEST_F(SdlBackendTest, FullScreenDrawsAndTakesThePointerThroughTheSameBars) {
    auto owned = std::make_unique<SdlBackend>();
    owned->setAudioDevice(std::make_unique<RecordingAudioDevice>());
    SdlBackend& window = *owned;
    Application app(std::move(owned));
    if (!window.opened()) GTEST_SKIP() << "no off-screen window here";
    // Round buttons stay round: a disc at each corner of the design area.
    for (Point at : {Point{60, 60}, Point{1220, 708}}) {
        auto disc = std::make_shared<Shape>();
        disc->graphics().beginFill(0x3366CC);
        disc->graphics().drawCircle(0, 0, 60);
        disc->setPosition(at.x, at.y);
        app.stage().addChild(disc);
    }
    app.step();
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&f11);
    app.steps(3);
    ASSERT_TRUE(app.stage().fullScreen());
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(window.renderer(), &pw, &ph);
    SdlBackend::Viewport v = SdlBackend::fullScreenViewport(pw, ph);
    EXPECT_EQ(app.stage().windowWidth(), v.w);
    EXPECT_EQ(app.stage().windowHeight(), v.h);
    EXPECT_NEAR(double(app.stage().windowWidth()) / app.stage().windowHeight(), 5.0 / 3, 0.01);

    // What the screen shows at a design point, and in the bars around the picture.
    SDL_RenderSetViewport(window.renderer(), nullptr);
    auto shown = [&](int x, int y) {
        SDL_Rect one{x, y, 1, 1};
        std::uint32_t px = 0;
        SDL_RenderReadPixels(window.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    };
    auto onScreen = [&](Point design) {
        Point p = app.stage().designToWindow().apply(design);
        return Point{p.x + v.x, p.y + v.y};
    };
    for (Point centre : {Point{60, 60}, Point{1220, 708}}) {
        double r = 55 * v.w / 1280.0;
        Point c = onScreen(centre);
        // As wide as it is high: the disc's colour reaches as far in x as in y.
        for (Point d : {Point{r, 0}, Point{-r, 0}, Point{0, r}, Point{0, -r}, Point{0, 0}})
            EXPECT_EQ(shown(int(c.x + d.x), int(c.y + d.y)), 0x3366CCu)
                << centre.x << "," << centre.y << " + " << d.x << "," << d.y;
    }
    if (v.x > 0) {
        EXPECT_EQ(shown(v.x / 2, ph / 2), SdlBackend::BORDER & 0xFFFFFF);
    }
    if (v.y > 0) {
        EXPECT_EQ(shown(pw / 2, v.y / 2), SdlBackend::BORDER & 0xFFFFFF);
    }
    if (v.x == 0 && v.y == 0) std::cout << "the screen has the design area's shape: no bars\n";

    // The pointer maps through the same transform: a screen point over a design point is there.
    for (Point design : {Point{60, 60}, Point{640, 384}, Point{1220, 708}}) {
        Point p = onScreen(design);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = int(std::lround(p.x));
        move.motion.y = int(std::lround(p.y));
        SDL_PushEvent(&move);
        app.step();
        EXPECT_NEAR(app.stage().mouseX(), design.x, 2) << design.x;
        EXPECT_NEAR(app.stage().mouseY(), design.y, 2) << design.y;
    }

    // Back in the window, the whole window is the picture again.
    SDL_PushEvent(&f11);
    app.steps(3);
    EXPECT_FALSE(app.stage().fullScreen());
    SDL_GetRendererOutputSize(window.renderer(), &pw, &ph);
    EXPECT_EQ(app.stage().windowWidth(), pw);
    EXPECT_EQ(app.stage().windowHeight(), ph);

    // A phone's full screen is stretched to the whole screen, bars or not.
    app.stage().setKeepShapeInFullScreen(false);
    SDL_PushEvent(&f11);
    app.steps(3);
    ASSERT_TRUE(app.stage().fullScreen());
    SDL_GetRendererOutputSize(window.renderer(), &pw, &ph);
    EXPECT_EQ(app.stage().windowWidth(), pw);
    EXPECT_EQ(app.stage().windowHeight(), ph);
}

TEST_F(SdlBackendTest, OnlyTicksThatChangeThePictureDrawIt) {
    auto owned = std::make_unique<SdlBackend>();
    owned->setAudioDevice(std::make_unique<RecordingAudioDevice>());
    SdlBackend& window = *owned;
    Application app(std::move(owned));
    if (!window.opened()) GTEST_SKIP() << "no off-screen window here";
    auto ball = std::make_shared<Shape>();
    ball->graphics().beginFill(0x3366CC);
    ball->graphics().drawCircle(0, 0, 60);
    ball->setPosition(300, 300);
    app.stage().addChild(ball);
    app.step();  // the window's start-up notices, and the first frame
    ASSERT_EQ(window.framesDrawn(), 1u);

    // The colour the window shows at a design point now.
    auto shown = [&](Point design) {
        Point p = app.stage().designToWindow().apply(design);
        SDL_Rect one{int(p.x), int(p.y), 1, 1};
        std::uint32_t px = 0;
        SDL_RenderReadPixels(window.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    };
    auto push = [](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };

    app.steps(10);
    EXPECT_EQ(window.framesDrawn(), 1u) << "still ticks drew";
    // Counted a tick, a still tick uploads nothing, though the first frame uploaded the ball.
    EXPECT_EQ(window.canvas()->frameUploads(), 0);
    EXPECT_EQ(window.canvas()->frameUploadBytes(), 0u);

    ball->setX(900);
    app.step();
    EXPECT_EQ(window.framesDrawn(), 2u);
    EXPECT_EQ(shown({900, 300}), 0x3366CCu) << "the changed frame was not the one shown";
    EXPECT_EQ(shown({300, 300}), SdlBackend::BACKGROUND & 0xFFFFFF);
    app.steps(5);
    EXPECT_EQ(window.framesDrawn(), 2u);

    // Whatever may have taken the window's picture away draws it again, unchanged or not; the
    // pointer crossing the window's edge does not.
    struct Case {
        const char* name;
        Uint32 type;
        Uint8 windowEvent;
        bool redraws;
    };
    const Case cases[] = {
        {"uncovered", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, true},
        {"shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, true},
        {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true},
        {"maximised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED, true},
        {"render targets reset", SDL_RENDER_TARGETS_RESET, 0, true},
        {"render device reset", SDL_RENDER_DEVICE_RESET, 0, true},
        {"pointer in", SDL_WINDOWEVENT, SDL_WINDOWEVENT_ENTER, false},
        {"pointer out", SDL_WINDOWEVENT, SDL_WINDOWEVENT_LEAVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t before = window.framesDrawn();
        push(c.type, c.windowEvent);
        app.step();
        EXPECT_EQ(window.framesDrawn(), before + (c.redraws ? 1 : 0));
        app.steps(3);
        EXPECT_EQ(window.framesDrawn(), before + (c.redraws ? 1 : 0)) << "and after it";
    }
    EXPECT_EQ(shown({900, 300}), 0x3366CCu) << "the picture after a device reset";

    // Full screen and back draws, whatever size the window ends up.
    std::uint64_t before = window.framesDrawn();
    app.stage().setFullScreen(true);
    window.applyDisplayMode(app.stage());
    app.step();
    EXPECT_EQ(window.framesDrawn(), before + 1);
}

}  // namespace

// The desktop canvas keeping its frame in a texture and drawing only what changed, over a
// seeded walk of changes, against a second canvas that draws every frame whole: pixel for
// pixel, and the kept frame must really have been drawn in part. On SDL's software renderer and
// on whatever renderer an off-screen window gets (a GPU's, where there is one). Between frames
// the buffer is presented as the window does, marked first; a buffer that keeps its pixels is
// then drawn into straight, and one that loses them (here: overwritten, as a swap to another
// buffer shows an older picture) keeps the frame in its texture. A buffer that keeps its pixels
// at first and loses them later (a driver that changed how it presents) is found out at the
// next check, after which the frames are right again.
TEST_F(SdlBackendTest, KeptFramesDrawnInPartEqualWholeOnes) {
    constexpr int W = 1003, H = 601;
    enum class Buffer { Kept, Lost, LostLater };
    // Counted in frames drawn, as the canvas counts them.
    constexpr int LOST_FROM = 20;
    constexpr int RIGHT_AGAIN = LOST_FROM + int(GpuCanvas::RECHECK_AFTER_FRAMES) + 4;
    for (bool onWindow : {false, true})
        for (Buffer buffer : {Buffer::Kept, Buffer::Lost, Buffer::LostLater}) {
            SCOPED_TRACE(onWindow ? "on a window" : "on a surface");
            SCOPED_TRACE(buffer == Buffer::Kept   ? "a buffer that keeps its pixels"
                         : buffer == Buffer::Lost ? "one that loses them"
                                                  : "one that loses them later");
            if (onWindow && LEAKS_CHECKED) continue;
            // The long walk once is enough.
            if (onWindow && buffer == Buffer::LostLater) continue;
            Target partly(W, H, onWindow), whole(W, H, onWindow);
            if (onWindow && !(partly.renderer && whole.renderer)) continue;
            ASSERT_TRUE(partly.renderer && whole.renderer);
            GpuCanvas kept(partly.renderer), plain(whole.renderer);
            ASSERT_TRUE(kept.setKeepsFrame(true)) << "the software renderer draws into textures";
            auto stage = std::make_shared<Stage>();
            stage->setWindowSize(W, H);
            testing_support::SceneWalk walk(5);
            walk.build(*stage);
            FrameDrawer drawer;
            int drawnInPart = 0, drawnFrames = 0;
            const int frames = buffer == Buffer::LostLater ? 2 * RIGHT_AGAIN : 120;
            for (int frame = 0; frame < frames; ++frame) {
                if (frame > 0) walk.step(*stage, 1 + frame % 4);
                if (!kept.holdsFrame()) drawer.forget();
                bool drawn = drawer.draw(*stage, kept, 0xFFFFFFFF);
                // A frame that changed nothing is neither drawn nor presented.
                if (!drawn) continue;
                if (!drawer.lastWasWhole()) ++drawnInPart;
                const int drawnBefore = drawnFrames++;
                const bool lost = buffer == Buffer::Lost ||
                                  (buffer == Buffer::LostLater && drawnBefore >= LOST_FROM);
                // Between the loss and the check the picture may be wrong; the check must come.
                if (buffer != Buffer::LostLater || drawnBefore < LOST_FROM ||
                    drawnBefore >= RIGHT_AGAIN) {
                    stage->render(plain);
                    auto a = partly.readBack(W, H), b = whole.readBack(W, H);
                    auto at = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
                    ASSERT_EQ(at, long(a.size()))
                        << "frame " << frame << " differs at " << at % W << "," << at / W;
                }
                if (buffer == Buffer::LostLater && drawnBefore == LOST_FROM - 1) {
                    ASSERT_TRUE(kept.drawsIntoWindow());
                }
                kept.markBeforePresent();
                if (lost) {
                    SDL_SetRenderDrawColor(partly.renderer, 0, 0, 0, 255);
                    SDL_RenderClear(partly.renderer);
                }
                // The screen standing still while the buffer is on trial lets the kept frame
                // go (the next is drawn whole); once the buffer is found to lose its pixels,
                // the kept frame is all there is and stays.
                if (drawnFrames == 1 || drawnFrames == 60) {
                    for (int t = 0; t < GpuCanvas::STILL_TICKS_TO_DROP_FRAME; ++t)
                        kept.passStillTick();
                    const bool trial = drawnFrames == 1;
                    EXPECT_EQ(kept.holdsFrame(),
                              trial ? false : buffer != Buffer::Kept || kept.drawsIntoWindow())
                        << "after frame " << frame;
                }
            }
            EXPECT_GT(drawnInPart, 80);
            EXPECT_EQ(kept.drawsIntoWindow(), buffer == Buffer::Kept);
        }
}

TEST_F(SdlBackendTest, AWindowOpenedWhenAskedIsTheWindowOpenedAtOnce) {
    auto owned = std::make_unique<SdlBackend>(SdlBackend::Opening::WhenAsked);
    owned->setAudioDevice(std::make_unique<RecordingAudioDevice>());
    SdlBackend& window = *owned;
    Application app(std::move(owned));
    // Nothing is drawn and nothing polled before the window is there.
    EXPECT_FALSE(window.opened());
    EXPECT_EQ(window.canvas(), nullptr);
    app.step();
    EXPECT_EQ(window.framesDrawn(), 0u);
    EXPECT_FALSE(app.exited());

    window.openWindow();
    if (!window.opened()) GTEST_SKIP() << "no off-screen window here";
    EXPECT_EQ(app.stage().windowWidth(), window.canvas()->width());
    EXPECT_EQ(app.stage().windowHeight(), window.canvas()->height());
    auto box = std::make_shared<Shape>();
    box->graphics().beginFill(0x3366CC);
    box->graphics().drawRect(100, 100, 200, 200);
    app.stage().addChild(box);
    app.step();
    EXPECT_EQ(window.framesDrawn(), 1u);
    window.openWindow();  // once open, asking again changes nothing
    EXPECT_TRUE(window.opened());
}

// The start builds the game while the window opens: on a thread of its own, with the stage
// still its own until the window is there, and what it built is drawn in the first frame.
TEST_F(SdlBackendTest, WorkBesideTheOpeningWindowIsDoneBeforeTheStageHearsOfIt) {
    auto owned = std::make_unique<SdlBackend>(SdlBackend::Opening::WhenAsked);
    owned->setAudioDevice(std::make_unique<RecordingAudioDevice>());
    SdlBackend& window = *owned;
    Application app(std::move(owned));
    const int designW = app.stage().windowWidth(), designH = app.stage().windowHeight();
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id builder;
    int seenW = 0, seenH = 0;
    window.openWindow([&] {
        builder = std::this_thread::get_id();
        auto box = std::make_shared<Shape>();
        box->graphics().beginFill(0x3366CC);
        box->graphics().drawRect(100, 100, 200, 200);
        app.stage().addChild(box);
        seenW = app.stage().windowWidth();
        seenH = app.stage().windowHeight();
    });
    if (!window.opened()) GTEST_SKIP() << "no off-screen window here";
    EXPECT_NE(builder, caller);
    EXPECT_EQ(seenW, designW);
    EXPECT_EQ(seenH, designH);
    EXPECT_EQ(app.stage().windowWidth(), window.canvas()->width());
    EXPECT_EQ(app.stage().windowHeight(), window.canvas()->height());
    app.step();
    EXPECT_EQ(window.framesDrawn(), 1u);
    EXPECT_EQ(app.stage().numChildren(), 1);

    // Once the window is open the work runs at once, here.
    std::thread::id again;
    window.openWindow([&] { again = std::this_thread::get_id(); });
    EXPECT_EQ(again, caller);
}

// Without a display nothing is built for the window that cannot open.
TEST(SdlBackendWithoutDisplay, LeavesTheWorkBesideTheWindowUndone) {
    const char* before = SDL_getenv("SDL_VIDEODRIVER");
    const std::string driver = before ? before : "";
    SDL_setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    Log::setQuiet(true);
    auto owned = std::make_unique<SdlBackend>(SdlBackend::Opening::WhenAsked);
    owned->setAudioDevice(std::make_unique<RecordingAudioDevice>());
    SdlBackend& window = *owned;
    Application app(std::move(owned));
    bool built = false;
    window.openWindow([&built] { built = true; });
    Log::setQuiet(false);
    if (before)
        SDL_setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(window.opened());
    EXPECT_FALSE(built);
    app.step();
    EXPECT_TRUE(app.exited());
}

TEST_F(SdlBackendTest, WhatTheWorkBesideTheWindowThrowsComesOnceTheWindowIsOpen) {
    auto owned = std::make_unique<SdlBackend>(SdlBackend::Opening::WhenAsked);
    owned->setAudioDevice(std::make_unique<RecordingAudioDevice>());
    SdlBackend& window = *owned;
    Application app(std::move(owned));
    EXPECT_THROW(window.openWindow([] { throw std::runtime_error("the game would not build"); }),
                 std::runtime_error);
    if (!window.opened()) GTEST_SKIP() << "no off-screen window here";
    EXPECT_EQ(app.stage().windowWidth(), window.canvas()->width());
}
