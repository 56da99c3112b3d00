// The rating dialog's art and its three answers.
#include "platform/extensions/RatingDialog.h"

#include <cmath>

#include "platform/display/PointerEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {
// The game's palette: warm brown ink on cream, meadow green, sunny yellow.
constexpr std::uint32_t INK = 0x6B4226;
constexpr std::uint32_t PAPER = 0xFFF8E8;
constexpr std::uint32_t GREEN = 0x9CCB86;
constexpr std::uint32_t GREEN_RIM = 0x4F7F3A;
constexpr std::uint32_t SUN = 0xFFD36E;
constexpr std::uint32_t SUN_RIM = 0xA0673A;
constexpr std::uint32_t SKY = 0xD8EEF8;
constexpr std::uint32_t SKY_RIM = 0x3E7FA6;

constexpr double BUTTON_WIDTH = 560;
constexpr double BUTTON_HEIGHT = 76;

// Builds a centred, wrapping text field that ignores the mouse, and lowers the font size until the
// text fits the given box.
std::shared_ptr<TextField> textBox(const std::string& text, double size, std::uint32_t color,
                                   bool bold, double width, double height) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.font = "Noto Sans";
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.align = TextFormat::Align::Center;
    t->setDefaultTextFormat(f);
    t->setMultiline(true);
    t->setWordWrap(true);
    t->setBoxSize(width, height);
    t->setMouseEnabled(false);
    t->setText(text);
    // A long translation shrinks until it fits its box rather than running out of the card.
    for (double s = size; s > 14 && (t->textWidth() > width || t->textHeight() > height); s -= 2) {
        // Sizes fall by 2 and stop at 14: a button label starting at 34 can go through 32, 30 and
        // so on down to 14. Text that is still too large at 14 is kept at that size.
        f.size = s - 2;
        t->setDefaultTextFormat(f);
        t->setText(text);
    }
    return t;
}

// A five-pointed star, for the card's badge.
void star(Graphics& g, double cx, double cy, double outer, double inner) {
    constexpr double PI = 3.14159265358979323846;
    // Ten corners 36 degrees apart, alternating between the outer and the inner radius. The first
    // is at -90 degrees, which points up because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -PI / 2 + i * PI / 5;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            g.moveTo(x, y);
        else
            g.lineTo(x, y);
    }
    // Returns to the first corner so that the outline gets its tenth edge.
    g.lineTo(cx + outer * std::cos(-PI / 2), cy + outer * std::sin(-PI / 2));
}
}  // namespace

// Card, texts and buttons are all direct children of the dialog, placed in stage coordinates.
// Moving the card therefore means changing left and top, which the texts and the button rows are
// offset from.
RatingDialog::RatingDialog(const Texts& texts, Chosen chosen) : _chosen(std::move(chosen)) {
    setName("ratingDialog");
    // The backdrop takes every tap that misses the card, so nothing of the game beneath reacts
    // while the question is open.
    auto backdrop = std::make_shared<Shape>();
    backdrop->setName("backdrop");
    backdrop->graphics().beginFill(0x2B1A0E, 0.55);
    backdrop->graphics().drawRect(0, 0, Stage::WIDTH, Stage::HEIGHT);
    backdrop->graphics().endFill();
    addChild(backdrop);

    const double left = (Stage::WIDTH - CARD_WIDTH) / 2;
    // 20 below the exact middle; the badge's disc rises 54 above the card's top edge.
    const double top = (Stage::HEIGHT - CARD_HEIGHT) / 2 + 20;
    auto card = std::make_shared<Shape>();
    card->setName("card");
    Graphics& g = card->graphics();
    // The shadow is drawn before the first lineStyle, so it has no outline, and before the paper,
    // which then covers all but its offset edge.
    g.beginFill(INK, 0.25);
    g.drawRoundRect(6, 12, CARD_WIDTH, CARD_HEIGHT, 48);
    g.endFill();
    g.beginFill(PAPER);
    g.lineStyle(8, INK);
    g.drawRoundRect(0, 0, CARD_WIDTH, CARD_HEIGHT, 48);
    g.endFill();
    // The badge on the card's top edge: a yellow disc with a star.
    g.beginFill(SUN);
    g.lineStyle(7, SUN_RIM);
    // The card's own y of 0 is its top edge, so half of the disc stands above the card.
    g.drawCircle(CARD_WIDTH / 2, 0, 54);
    g.endFill();
    g.beginFill(0xFFFFFF);
    g.lineStyle(5, SUN_RIM);
    star(g, CARD_WIDTH / 2, 2, 34, 15);
    g.endFill();
    card->setPosition(left, top);
    addChild(card);

    // Heights follow one another down the card: the badge ends near 58, the title takes 62 to 132,
    // the message 138 to 222, and the buttons begin at 238. Making one box taller means moving
    // those below it.
    auto title = textBox(texts.title, 48, INK, true, CARD_WIDTH - 80, 70);
    title->setName("title_txt");
    title->setPosition(left + 40, top + 62);
    addChild(title);
    auto message = textBox(texts.message, 30, 0x7A5A3A, false, CARD_WIDTH - 100, 84);
    message->setName("message_txt");
    message->setPosition(left + 50, top + 138);
    addChild(message);

    // Rows are 100 apart and a button is 76 high, which leaves 24 between them. The last one ends
    // at 238 + 200 + 76 = 514 of the card's 560.
    const double buttonsTop = top + 238;
    addChild(
        makeButton("rate_btn", texts.rate, GREEN, GREEN_RIM, 0xFFFFFF, buttonsTop, Choice::Rate));
    addChild(
        makeButton("later_btn", texts.later, SUN, SUN_RIM, INK, buttonsTop + 100, Choice::Later));
    addChild(makeButton("never_btn", texts.never, SKY, SKY_RIM, SKY_RIM, buttonsTop + 200,
                        Choice::Never));
}

// Draws the button around x = 0, from -280 to 280, so placing it at the stage's middle centres it
// whatever its width.
std::shared_ptr<DisplayContainer> RatingDialog::makeButton(const std::string& name,
                                                           const std::string& text,
                                                           std::uint32_t fill, std::uint32_t rim,
                                                           std::uint32_t ink, double y,
                                                           Choice choice) {
    auto button = std::make_shared<DisplayContainer>();
    button->setName(name);
    Graphics& g = button->graphics();
    g.beginFill(rim, 0.35);
    g.drawRoundRect(-BUTTON_WIDTH / 2, 6, BUTTON_WIDTH, BUTTON_HEIGHT, BUTTON_HEIGHT / 2);
    g.endFill();
    g.beginFill(fill);
    g.lineStyle(6, rim);
    g.drawRoundRect(-BUTTON_WIDTH / 2, 0, BUTTON_WIDTH, BUTTON_HEIGHT, BUTTON_HEIGHT / 2);
    g.endFill();
    auto label = textBox(text, 34, ink, true, BUTTON_WIDTH - 60, BUTTON_HEIGHT - 14);
    label->setName("label_txt");
    // Centred by the measured text height, not the box height, since textBox() may have shrunk the
    // text or wrapped it. A text 40 high lands at (76 - 40) / 2 - 2 = 16.
    label->setPosition(-BUTTON_WIDTH / 2 + 30, (BUTTON_HEIGHT - label->textHeight()) / 2 - 2);
    button->addChild(label);
    button->setMouseChildren(false);
    button->setPosition(Stage::WIDTH / 2, y);
    // Captures a plain this: makeButton() runs inside the constructor, where shared_from_this()
    // can't be used yet, and a shared pointer held by the dialog's own child would keep both alive
    // for good.
    button->addEventListener(PointerEvent::CLICK, [this, choice](Event&) { this->choose(choice); });
    return button;
}

// Used by the buttons and by the back key in RatingExtension. The dialog must be owned by a
// shared_ptr, as shared_from_this() requires.
void RatingDialog::choose(Choice choice) {
    if (_answered) return;
    // Set before anything else runs, so a second tap or a call from within the callback is
    // ignored.
    _answered = true;
    // The answer may drop the dialog; hold on to it until the answer has run.
    auto keep = shared_from_this();
    // Leaves the stage before the callback, so whatever the answer opens or dispatches finds the
    // dialog already gone.
    if (parent()) parent()->removeChild(this);
    if (_chosen) _chosen(choice);
}

}  // namespace platform
