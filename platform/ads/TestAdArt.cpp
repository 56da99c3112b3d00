/*
 * Draws the desktop test ads as trees of display objects and returns them without putting them on
 * the stage. The two full-screen kinds share one card builder, and the video adds a countdown; the
 * banner is drawn separately to a given size. The ad classes look the parts up by name to attach
 * listeners, so those names must stay as they are. Later children lie above earlier ones, which
 * makes the order of the addChild calls the order of the layers.
 */
#include "platform/ads/TestAdArt.h"

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {
constexpr std::uint32_t INK = 0x3B2A1E;
constexpr std::uint32_t BADGE = 0xE8505B;
constexpr std::uint32_t PAPER = 0xFFFDF6;

// The text is added as a sibling above the shape, not as its child, so both are placed in the
// coordinates of the container. The label is centred on the middle of the 180 by 44 plate: 90
// right of x and 22 below y.
std::shared_ptr<Shape> badge(double x, double y, const char* text, DisplayContainer& into) {
    auto tag = std::make_shared<Shape>();
    tag->graphics().beginFill(BADGE);
    tag->graphics().drawRoundRect(0, 0, 180, 44, 22);
    tag->graphics().endFill();
    tag->setPosition(x, y);
    into.addChild(tag);
    auto t = TestAdArt::label(text, 24, 0xFFFFFF, true);
    t->setPosition(x + 90 - t->width() / 2, y + 22 - t->height() / 2);
    into.addChild(t);
    return tag;
}

// Drawn around its own origin, so cx and cy give the centre of the ring.
std::shared_ptr<Shape> closeButton(double cx, double cy) {
    auto b = std::make_shared<Shape>();
    b->setName("close_btn");
    Graphics& g = b->graphics();
    g.beginFill(0xFFFFFF);
    g.lineStyle(4, INK);
    g.drawCircle(0, 0, 34);
    g.endFill();
    g.lineStyle(7, INK);
    g.moveTo(-13, -13);
    g.lineTo(13, 13);
    g.moveTo(13, -13);
    g.lineTo(-13, 13);
    b->setPosition(cx, cy);
    return b;
}

// What the network served, as the card's small print says it.
std::string servedLine(const std::string& kind, const std::string& adUnitId, bool nonPersonalised) {
    return kind + " \u00b7 " + adUnitId + (nonPersonalised ? " \u00b7 non-personalised" : "");
}

std::shared_ptr<DisplayContainer> fullScreenCard(const std::string& title, const std::string& kind,
                                                 const std::string& adUnitId,
                                                 bool nonPersonalised) {
    const double w = Stage::WIDTH, h = Stage::HEIGHT;
    auto ad = std::make_shared<DisplayContainer>();
    auto backdrop = std::make_shared<Shape>();
    backdrop->setName("backdrop");
    backdrop->graphics().beginVerticalGradient(0x2E4A6B, 0x1B2B40);
    backdrop->graphics().drawRect(0, 0, w, h);
    backdrop->graphics().endFill();
    ad->addChild(backdrop);

    auto body = std::make_shared<Shape>();
    body->setName("body");
    Graphics& g = body->graphics();
    g.beginFill(PAPER);
    g.lineStyle(6, 0xF4DE28);
    g.drawRoundRect(0, 0, 860, 500, 48);
    g.endFill();
    // Without this the card's 6 unit outline would also run round the inner panel.
    g.noLine();
    g.beginVerticalGradient(0xBFE8FF, 0xE7F7FF);
    g.drawRoundRect(30, 110, 800, 230, 30);
    g.endFill();
    body->setPosition((w - 860) / 2, (h - 500) / 2);
    ad->addChild(body);
    // Texts are centred on left + 430, half of the card's 860. The heading and the line have their
    // middles at 190 and 270, inside the panel that spans 110 to 340; the last two start below it.
    const double left = body->x(), top = body->y();

    badge(left + 40, top + 36, "TEST AD", *ad);
    auto heading = TestAdArt::label(title, 54, INK, true);
    heading->setPosition(left + 430 - heading->width() / 2, top + 190 - heading->height() / 2);
    ad->addChild(heading);
    auto line =
        TestAdArt::label("Shown by the desktop test-ad network. Nobody is paid.", 26, 0x4A6B8A);
    line->setPosition(left + 430 - line->width() / 2, top + 270 - line->height() / 2);
    ad->addChild(line);
    auto unit = TestAdArt::label(servedLine(kind, adUnitId, nonPersonalised), 22, 0x7A6A5A);
    unit->setName("unit_txt");
    unit->setPosition(left + 430 - unit->width() / 2, top + 380);
    ad->addChild(unit);
    auto hint = TestAdArt::label("Tap \u2715 to close", 24, INK);
    hint->setPosition(left + 430 - hint->width() / 2, top + 430);
    ad->addChild(hint);

    ad->addChild(closeButton(w - 70, 70));
    return ad;
}
}  // namespace

// The text is set last and the field sizes itself to it, because callers read width() and height()
// straight away to centre the result. With the mouse disabled, a tap on a label can reach the
// shape underneath, such as the body.
std::shared_ptr<TextField> TestAdArt::label(const std::string& text, double size,
                                            std::uint32_t color, bool bold) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.font = "Noto Sans";
    f.size = size;
    f.color = color;
    f.bold = bold;
    t->setDefaultTextFormat(f);
    t->setAutoSize(TextField::AutoSize::Left);
    t->setMouseEnabled(false);
    t->setText(text);
    return t;
}

std::shared_ptr<DisplayContainer> TestAdArt::interstitial(const std::string& adUnitId,
                                                          bool nonPersonalised) {
    auto ad = fullScreenCard("Test Ad", "Interstitial", adUnitId, nonPersonalised);
    ad->setName("testAdInterstitial");
    return ad;
}

std::shared_ptr<DisplayContainer> TestAdArt::rewardedVideo(const std::string& adUnitId,
                                                           bool nonPersonalised) {
    auto ad = fullScreenCard("Test Video", "Rewarded video", adUnitId, nonPersonalised);
    ad->setName("testAdRewarded");
    auto countdown = label("Reward in 5", 30, 0xFFFFFF, true);
    countdown->setName("countdown_txt");
    countdown->setPosition(40, 40);
    ad->addChild(countdown);
    return ad;
}

std::shared_ptr<DisplayContainer> TestAdArt::banner(double width, double height,
                                                    const std::string& adUnitId,
                                                    bool nonPersonalised) {
    auto ad = std::make_shared<DisplayContainer>();
    ad->setName("testAdBanner");
    auto body = std::make_shared<Shape>();
    body->setName("body");
    Graphics& g = body->graphics();
    g.beginVerticalGradient(0xFFFFFF, 0xE7F7FF);
    g.drawRect(0, 0, width, height);
    g.endFill();
    // The badge belongs to the body shape, so a tap on it counts as a tap on the body. It scales
    // with the height: at 100 it runs from 18 to 82.
    g.beginFill(BADGE);
    g.drawRoundRect(12, height * 0.18, 120, height * 0.64, height * 0.32);
    g.endFill();
    ad->addChild(body);
    double size = std::max(10.0, height * 0.36);
    auto tag = label("TEST AD", size * 0.8, 0xFFFFFF, true);
    tag->setPosition(72 - tag->width() / 2, height / 2 - tag->height() / 2);
    ad->addChild(tag);
    auto text = label(servedLine("Test banner", adUnitId, nonPersonalised), size, INK);
    text->setName("unit_txt");
    text->setPosition(150, height / 2 - text->height() / 2);
    ad->addChild(text);
    return ad;
}

// The parent is looked up on each frame, so this may be called before the ad is added anywhere.
// Capturing a shared pointer instead would let the ad's own listener keep the ad alive.
void TestAdArt::keepOnTop(DisplayContainer& ad) {
    DisplayContainer* self = &ad;
    ad.addEventListener(Event::ENTER_FRAME, [self](Event&) {
        DisplayContainer* parent = self->parent();
        if (parent && parent->getChildIndex(self) != parent->numChildren() - 1)
            parent->bringToFront(self);
    });
}

}  // namespace platform
