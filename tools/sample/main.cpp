// The runtime sample: a small scene on the desktop backend that shows the runtime at work
// (vector art, a sprite playing through poses built in code, a horse from the symbol library,
// an eased tween, and text in several scripts). `--headless-screenshot FILE` renders one frame
// without a display and writes it as a PNG.

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/backends/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Timeline.h"
#include "platform/library/Library.h"
#include "platform/library/LibraryError.h"
#include "platform/motion/Tween.h"
#include "platform/render/ImageCodec.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

// The sample's palette: warm browns, cream, soft green and sky blue.
constexpr std::uint32_t SKY_TOP = 0x9ED4F0;
constexpr std::uint32_t SKY_BOTTOM = 0xD8EEF8;
constexpr std::uint32_t GRASS = 0x9CCB86;
constexpr std::uint32_t GRASS_DARK = 0x7FB06B;
constexpr std::uint32_t BROWN = 0x8B5A2B;
constexpr std::uint32_t BROWN_LIGHT = 0xC08A55;
constexpr std::uint32_t CREAM = 0xFFF4DC;
constexpr std::uint32_t SUN = 0xFFD36E;

constexpr int BALL_POSES = 12;
constexpr double FLOOR_Y = 560;

std::shared_ptr<Shape> makeBall() {
    auto ball = std::make_shared<Shape>();
    Graphics& g = ball->graphics();
    g.lineStyle(6, BROWN);
    g.beginFill(SUN);
    g.drawCircle(0, -50, 50);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.6);
    g.drawEllipse(-30, -88, 28, 18);  // the shine
    return ball;
}

std::shared_ptr<Shape> makeShadow() {
    auto shadow = std::make_shared<Shape>();
    shadow->graphics().beginFill(GRASS_DARK, 0.8);
    shadow->graphics().drawEllipse(-55, -12, 110, 24);
    return shadow;
}

std::shared_ptr<Shape> makeStar() {
    auto star = std::make_shared<Shape>();
    Graphics& g = star->graphics();
    g.lineStyle(4, BROWN_LIGHT);
    g.beginFill(CREAM);
    for (int i = 0; i <= 10; ++i) {
        double r = i % 2 ? 12 : 28, t = i * std::numbers::pi / 5 - std::numbers::pi / 2;
        if (i == 0)
            g.moveTo(r * std::cos(t), r * std::sin(t));
        else
            g.lineTo(r * std::cos(t), r * std::sin(t));
    }
    g.endFill();
    return star;
}

// A bounce in twelve poses: the ball falls, squashes on the floor, springs up; its shadow
// grows as it nears the floor; a star twinkles above while it is high.
std::shared_ptr<const Timeline> bounceTimeline() {
    auto tl = std::make_shared<Timeline>();
    tl->poses = BALL_POSES;
    tl->labels = {{"fall", 1}, {"squash", 6}, {"rise", 8}};
    Timeline::Placement shadow{"shadow", "shadow", 1, BALL_POSES, 0, {}};
    Timeline::Placement ball{"ball", "ball", 1, BALL_POSES, 1, {}};
    for (int pose = 1; pose <= BALL_POSES; ++pose) {
        // Height on a parabola that touches the floor on poses 6 and 7.
        double t = (pose - 6.5) / 5.5;
        double height = 260 * t * t;
        bool onFloor = pose == 6 || pose == 7;
        Timeline::Key k;
        k.pose = pose;
        k.y = FLOOR_Y - height;
        k.scaleX = onFloor ? 1.3 : 1 - 0.08 * (1 - t * t);
        k.scaleY = onFloor ? 0.72 : 1 + 0.12 * (1 - t * t);
        ball.keys.push_back(k);
        Timeline::Key s;
        s.pose = pose;
        s.y = FLOOR_Y;
        s.scaleX = s.scaleY = 0.55 + 0.45 * (1 - height / 260);
        s.alpha = 0.4 + 0.6 * (1 - height / 260);
        shadow.keys.push_back(s);
    }
    Timeline::Placement star{"star", "star", 1, 3, 2, {}};
    star.keys = {{1, -70, FLOOR_Y - 330, 0.6, 0.6, 0, 1, true},
                 {3, -70, FLOOR_Y - 330, 1.1, 1.1, 36, 1}};
    Timeline::Placement star2{"star", "star2", 10, 12, 2, {}};
    star2.keys = {{10, 80, FLOOR_Y - 310, 0.5, 0.5, 0, 1, true},
                  {12, 80, FLOOR_Y - 310, 1, 1, -36, 1}};
    tl->placements = {shadow, ball, star, star2};
    return tl;
}

std::shared_ptr<Shape> makeBackdrop() {
    auto back = std::make_shared<Shape>();
    Graphics& g = back->graphics();
    g.beginVerticalGradient(SKY_TOP, SKY_BOTTOM);
    g.drawRect(0, 0, Stage::WIDTH, Stage::HEIGHT);
    g.beginFill(SUN);
    g.drawCircle(1130, 110, 60);
    g.beginFill(GRASS);
    g.drawRoundRect(-40, 520, Stage::WIDTH + 80, 320, 120);
    // The stable: a warm brown barn with a cream door.
    g.lineStyle(6, BROWN);
    g.beginFill(BROWN_LIGHT);
    g.drawRoundRect(760, 330, 300, 230, 24);
    g.beginFill(BROWN);
    g.moveTo(740, 345);
    g.lineTo(910, 230);
    g.lineTo(1080, 345);
    g.lineTo(740, 345);
    g.endFill();
    g.beginFill(CREAM);
    g.drawRoundRect(860, 420, 100, 140, 16);
    return back;
}

std::shared_ptr<TextField> label(const std::string& text, double size, std::uint32_t color,
                                 double y) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.size = size;
    format.color = color;
    format.bold = true;
    format.align = TextFormat::Align::Center;
    field->setDefaultTextFormat(format);
    field->setBoxSize(372, size * 1.6);
    field->setText(text);
    field->setPosition(24, y);
    return field;
}

// The game's name in several scripts: Latin, Cyrillic, Greek, Arabic, Devanagari, Thai, CJK.
std::shared_ptr<Shape> makeTextPanel() {
    auto panel = std::make_shared<Shape>();
    panel->setName("textPanel");
    Graphics& g = panel->graphics();
    g.lineStyle(6, BROWN);
    g.beginFill(CREAM);
    g.drawRoundRect(0, 0, 420, 300, 30);
    g.noLine();
    g.beginFill(BROWN_LIGHT);
    g.drawRoundRect(24, 20, 372, 44, 22);
    return panel;
}

std::shared_ptr<DisplayContainer> makeTexts() {
    auto texts = std::make_shared<DisplayContainer>();
    texts->setName("texts");
    texts->addChild(makeTextPanel());
    texts->addChild(label("Horse Stable", 26, CREAM, 24));
    const char* lines[] = {"Конюшня · Στάβλος", "إسطبل الخيول · अस्तबल",
                           "คอกม้า · 马厩 · 馬小屋 · 마구간"};
    for (int i = 0; i < 3; ++i)
        texts->addChild(label(lines[i], 24, i % 2 ? 0x5E8C4A : BROWN, 90 + 62.0 * i));
    return texts;
}

// The horse head of the sample library, nodding and blinking through its authored poses.
DisplayObjectPtr makeLibraryHorse(Application& app) {
    Library& library = app.service<Library>();
    try {
        if (!library.has("McSampleHorse")) library.load();
    } catch (const LibraryError& e) {
        Log::line(std::string("[Platform] the sample library did not load: ") + e.what());
        return nullptr;
    }
    return library.create("McSampleHorse");
}

// Slides the star across the grass with a strong ease-out, then back, for ever.
void slide(const std::shared_ptr<DisplayObject>& star, bool out) {
    auto tween = Tween::create(star, Tween::Property::X, Easing::strongEaseOut, out ? 520 : 1120,
                               out ? 1120 : 520, 2);
    std::weak_ptr<DisplayObject> weak = star;
    tween->setOnFinish([weak, out] {
        if (auto s = weak.lock()) slide(s, !out);
    });
    tween->start();
}

// Builds the scene on the application's stage.
void buildScene(Application& app) {
    Stage& stage = app.stage();
    stage.addChild(makeBackdrop());

    auto bouncer = std::make_shared<Sprite>();
    bouncer->setName("bouncer");
    bouncer->setTimeline(bounceTimeline(), [](const std::string& symbol) -> DisplayObjectPtr {
        if (symbol == "ball") return makeBall();
        if (symbol == "shadow") return makeShadow();
        if (symbol == "star") return makeStar();
        return nullptr;
    });
    bouncer->setPosition(300, 0);
    stage.addChild(bouncer);

    auto walker = std::make_shared<Sprite>();
    walker->setName("walker");
    walker->addChild(makeStar());
    walker->setPosition(520, 640);
    stage.addChild(walker);
    slide(walker, true);

    if (DisplayObjectPtr horse = makeLibraryHorse(app)) {
        horse->setName("horse");
        horse->setPosition(560, 470);
        horse->setScale(0.6);
        stage.addChild(horse);
    }

    auto texts = makeTexts();
    texts->setPosition(40, 40);
    stage.addChild(texts);
}

int headlessScreenshot(const std::string& file) {
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend* headless = backend.get();
    Application app(std::move(backend));
    buildScene(app);
    app.steps(8);  // into the bounce, so the frame shows a pose past the first
    const BitmapData& frame = headless->frame();
    std::string reason;
    if (!ImageCodec::savePng(frame, file, &reason)) {
        Log::line("[Platform] could not write the screenshot " + file + ": " + reason);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--headless-screenshot") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "usage: %s [--headless-screenshot FILE]\n", argv[0]);
                return 2;
            }
            return headlessScreenshot(argv[i + 1]);
        }
    }
    auto backend = std::make_unique<SdlBackend>();
    SdlBackend* sdl = backend.get();
    Application app(std::move(backend));
    if (!sdl->opened()) return 1;
    buildScene(app);
    app.run();
    return 0;
}
