/*
 * Runs a drag-and-drop dressing screen whose state lives in the current frames of its sprites. The
 * panel's frame is the category, the button's frame is the piece on offer, and the hand's frame
 * encodes both while a piece is carried. enter() prepares the screen and puts pointer listeners on
 * the host. A press then loads the hand, a move carries it, and a release over the horse sets the
 * frame of the matching layer. leave() copies the layer frames back into _outfit, which it must do
 * before it lets go of the screen.
 */
#include "game/DressUpLevel.h"

#include <cmath>
#include <string>

#include "platform/core/Easing.h"
#include "platform/core/Random.h"
#include "platform/display/PointerEvent.h"

namespace game {

using platform::Event;
using platform::PointerEvent;
using platform::Sprite;

// The hand poses of the categories follow one another: 16 to 23, 24 to 28, 29 to 33 and 34 to 38,
// with 15 left for the empty hand. The ranges must not overlap, or carriedCategory() would name
// the wrong category. In each row the bare pose is one past the last piece.
const std::array<DressUpLevel::Category, DressUpLevel::CATEGORIES> DressUpLevel::CATEGORY = {{
    {"mc1", 8, 9, 15},
    {"mc2", 5, 6, 23},
    {"mc3", 5, 6, 28},
    {"mc4", 5, 6, 33},
}};

namespace {

constexpr int MANE_LOOKS = 4;
constexpr double ICON_FROM_X = 1000, ICON_TO_X = 1081;
constexpr double PANEL_FROM_X = -200, PANEL_TO_X = 90;
constexpr double SLIDE_SECONDS = 1;

const std::string& nameOf(Event& event) {
    // Static, so that a reference can be returned even when the target is not a display object.
    static const std::string none;
    auto* target = dynamic_cast<platform::DisplayObject*>(event.target());
    return target ? target->name() : none;
}

}  // namespace

// Gives {9, 6, 6, 6, 1}: the four bare layers from the table, then the mane in the last slot.
DressUpLevel::Outfit DressUpLevel::startingOutfit() {
    Outfit outfit{};
    for (size_t c = 0; c < CATEGORY.size(); ++c) outfit[c] = CATEGORY[c].startPose;
    outfit.back() = 1;
    return outfit;
}

DressUpLevel::DressUpLevel(platform::Application& app, ScreenHost& host)
    : _app(app), _host(host), _outfit(startingOutfit()) {}

// Nothing to end here: the listeners sit on the host that owns this object, and effects still
// running on the last screen belong to the application's tweens, which release them at exit.
DressUpLevel::~DressUpLevel() = default;

// Slot i sets layer mc(i + 1), so slot 0 is mc1; a layer the horse lacks is skipped.
void DressUpLevel::wear(platform::DisplayContainer& horse, const Outfit& outfit) {
    for (size_t i = 0; i < outfit.size(); ++i)
        if (auto* layer = horse.child<Sprite>("mc" + std::to_string(i + 1)))
            layer->gotoAndStop(outfit[i]);
}

// ---- Entry -----------------------------------------------------------------------------

void DressUpLevel::enter(Sprite& screen) {
    // Must come before _screen changes, since the removal listener is taken off the screen that
    // _screen still points to.
    unsubscribe();
    _screen = std::static_pointer_cast<Sprite>(screen.shared_from_this());

    if (Sprite* hand = part("mousepointer")) {
        hand->gotoAndStop(EMPTY_HAND);
        // The hand only shows what is carried: presses go to whatever lies beneath it.
        hand->setMouseEnabled(false);
        hand->setMouseChildren(false);
        followPointer(_app.stage().mouseX(), _app.stage().mouseY());
    }

    for (int n = 1; n <= CATEGORIES; ++n) {
        Sprite* icon = part(("icn_" + std::to_string(n)).c_str());
        if (!icon) continue;
        icon->setButtonMode(true);
        // With its children out of play the icon itself is the event target, and clickFun05() goes
        // by the target's name.
        icon->setMouseChildren(false);
        icon->gotoAndStop(n);
        _host.addHover(*icon);
        slideX(*icon, ICON_FROM_X, ICON_TO_X);
    }
    if (Sprite* panel = part("panMc")) {
        panel->gotoAndStop(1);
        slideX(*panel, PANEL_FROM_X, PANEL_TO_X);
    }

    if (Sprite* more = part("moreBtn")) {
        more->setButtonMode(true);
        _host.addHover(*more);
        more->addEventListener(PointerEvent::CLICK, [this](Event& e) { _host.moreFun(e); });
    }
    // This button gets no click listener of its own: clickFun05() recognises it by name.
    if (Sprite* finish = part("finishBtn")) {
        finish->setButtonMode(true);
        _host.addHover(*finish);
    }
    setUpPieceButton();
    for (const char* arrow : {"panMc.aa1", "panMc.aa2"})
        if (Sprite* a = part(arrow)) a->setButtonMode(true);

    _outfit = startingOutfit();
    // Replaces the fixed mane look by a random one from 1 to 4: a draw of 0.6 gives floor(3.4) =
    // 3.
    _outfit.back() = int(std::floor(platform::Random::next() * MANE_LOOKS + 1));
    if (Sprite* horse = part("horseMc")) {
        horse->setMouseChildren(false);
        wear(*horse, _outfit);
    }
    // The panel opens on its first piece, so there is nothing to page back to.
    if (Sprite* prev = part("panMc.aa2")) prev->setVisible(false);

    _click = _host.pointerEvents().addEventListener(PointerEvent::CLICK,
                                                    [this](Event& e) { clickFun05(e); });
    _down = _host.pointerEvents().addEventListener(PointerEvent::MOUSE_DOWN,
                                                   [this](Event& e) { downFun05(e); });
    _up = _host.pointerEvents().addEventListener(PointerEvent::MOUSE_UP,
                                                 [this](Event& e) { upFun05(e); });
    _move = _host.pointerEvents().addEventListener(PointerEvent::MOUSE_MOVE, [this](Event& e) {
        auto& p = static_cast<PointerEvent&>(e);
        followPointer(p.stageX(), p.stageY());
    });
    _left = screen.addEventListener(Event::REMOVED_FROM_STAGE, [this](Event& e) {
        // Only the removal of the screen itself ends the level; an event whose target is something
        // else is ignored.
        if (e.target() == _screen.lock().get()) leave();
    });
}

// A second call finds no screen, so _outfit keeps the poses that the first call read.
void DressUpLevel::leave() {
    unsubscribe();
    if (Sprite* horse = part("horseMc"))
        for (size_t i = 0; i < _outfit.size(); ++i)
            if (auto* layer = horse->child<Sprite>("mc" + std::to_string(i + 1)))
                _outfit[i] = layer->currentFrame();
    for (const auto& t : _transitions)
        if (t->running()) t->stop();
    _transitions.clear();
    for (const auto& s : _slides) s->stop();
    _slides.clear();
    // A piece still carried when the screen goes is dropped; the system pointer comes back.
    _app.stage().setPointerVisible(true);
    _screen.reset();
}

void DressUpLevel::unsubscribe() {
    for (platform::ListenerId* id : {&_click, &_down, &_up, &_move}) {
        if (*id) _host.pointerEvents().removeEventListener(*id);
        *id = 0;
    }
    // If the screen object is already gone, its listener went with it and only the id is cleared.
    if (auto screen = _screen.lock(); screen && _left) screen->removeEventListener(_left);
    _left = 0;
}

// ---- Handlers --------------------------------------------------------------------------

void DressUpLevel::clickFun05(Event& event) {
    const std::string& name = nameOf(event);
    // "icn_3" gives category 3; "icn_9" has the right shape but fails the range check below.
    if (name.size() == 5 && name.compare(0, 4, "icn_") == 0) {
        int category = name[4] - '0';
        if (category >= 1 && category <= CATEGORIES) showCategory(category);
    } else if (name == "aa1") {
        pageBy(1);
    } else if (name == "aa2") {
        pageBy(-1);
    } else if (name == "finishBtn") {
        // Ends the level first, so that _outfit holds the worn pieces before the host moves on to
        // "final".
        leave();
        _host.gotoAndStop("final");
    }
}

void DressUpLevel::downFun05(Event& event) {
    if (nameOf(event) != "Btn") return;
    Sprite* panel = part("panMc");
    Sprite* button = part("panMc.Btn");
    Sprite* hand = part("mousepointer");
    if (!panel || !button || !hand) return;
    const Category& c = CATEGORY[size_t(panel->currentFrame() - 1)];
    // With the panel on category 2 and the button on piece 3, the hand goes to pose 3 + 23 = 26.
    hand->gotoAndStop(button->currentFrame() + c.handOffset);
    auto& p = static_cast<PointerEvent&>(event);
    followPointer(p.stageX(), p.stageY());
    _app.stage().setPointerVisible(false);
}

void DressUpLevel::upFun05(Event& event) {
    // A category other than 0 also proves that the hand exists, which is why it is not checked for
    // null below.
    int category = carriedCategory();
    if (!category) return;
    Sprite* hand = part("mousepointer");
    Sprite* horse = part("horseMc");
    auto& p = static_cast<PointerEvent&>(event);
    // Brings the hand, and hitMc with it, to the point of release before the hit test.
    followPointer(p.stageX(), p.stageY());
    platform::DisplayObject* zone = hand->getChildByName("hitMc");
    const Category& c = CATEGORY[size_t(category - 1)];
    if (zone && horse && zone->hitTestObject(*horse)) {
        if (auto* layer = horse->child<Sprite>(c.layer)) {
            // Undoes the sum made in downFun05(): pose 26 less 23 is piece 3, shown on layer mc2.
            int piece = hand->currentFrame() - c.handOffset;
            layer->gotoAndStop(piece);
            transition(*layer, platform::Transition::Type::PhotoBurst);
        }
    }
    // Reached on a miss as well, so a piece let go beside the horse is simply dropped.
    hand->gotoAndStop(EMPTY_HAND);
    _app.stage().setPointerVisible(true);
}

// ---- Helpers ---------------------------------------------------------------------------

int DressUpLevel::carriedCategory() const {
    Sprite* hand = part("mousepointer");
    if (!hand) return 0;
    int pose = hand->currentFrame();
    // Pose 26 is too low for categories 4 and 3 and falls within 24 to 28, so the answer is 2. The
    // empty hand's 15 lies in no range and gives 0.
    for (int c = CATEGORIES; c >= 1; --c) {
        const Category& cat = CATEGORY[size_t(c - 1)];
        if (pose > cat.handOffset && pose <= cat.handOffset + cat.pieces) return c;
    }
    return 0;
}

void DressUpLevel::followPointer(double stageX, double stageY) {
    Sprite* hand = part("mousepointer");
    if (!hand || !hand->parent()) return;
    // The pointer comes in stage coordinates, while the hand's position is relative to its parent.
    platform::Point at = hand->parent()->globalToLocal({stageX, stageY});
    if (at.x == hand->x() && at.y == hand->y()) return;
    hand->setPosition(at.x, at.y);
}

void DressUpLevel::showCategory(int category) {
    Sprite* panel = part("panMc");
    if (!panel) return;
    // The panel changes first, because the button set up and rewound below belongs to the new
    // category.
    panel->gotoAndStop(category);
    setUpPieceButton();
    if (Sprite* button = part("panMc.Btn")) button->gotoAndStop(1);
    enterPieceButton();
    if (Sprite* next = part("panMc.aa1")) next->setVisible(true);
    if (Sprite* prev = part("panMc.aa2")) prev->setVisible(false);
}

void DressUpLevel::pageBy(int step) {
    Sprite* panel = part("panMc");
    Sprite* button = part("panMc.Btn");
    Sprite* next = part("panMc.aa1");
    Sprite* prev = part("panMc.aa2");
    if (!panel || !button || !next || !prev) return;
    int last = CATEGORY[size_t(panel->currentFrame() - 1)].pieces;
    int piece = button->currentFrame() + step;
    // A step past either end changes nothing.
    if (piece < 1 || piece > last) return;
    button->gotoAndStop(piece);
    if (step > 0) {
        prev->setVisible(true);
        // In category 2, going from piece 4 to 5 reaches the last one and hides this arrow, while
        // the other stays visible.
        if (piece == last) next->setVisible(false);
    } else {
        next->setVisible(true);
        if (piece == 1) prev->setVisible(false);
    }
    enterPieceButton();
}

// Every category places a button of its own, so each change of category brings a fresh one.
void DressUpLevel::setUpPieceButton() {
    Sprite* button = part("panMc.Btn");
    if (!button) return;
    button->stop();
    button->setButtonMode(true);
    button->setMouseChildren(false);
}

void DressUpLevel::enterPieceButton() {
    Sprite* button = part("panMc.Btn");
    if (!button) return;
    // Both effects start together on the same button.
    transition(*button, platform::Transition::Type::Zoom);
    transition(*button, platform::Transition::Type::PhotoBurst);
}

void DressUpLevel::transition(platform::DisplayObject& target, platform::Transition::Type type) {
    // Drops finished effects so that the list does not keep growing; those kept can still be
    // stopped by leave().
    std::erase_if(_transitions, [](const auto& t) { return !t->running(); });
    _transitions.push_back(platform::Transition::start(target.shared_from_this(), type,
                                                       platform::Transition::Direction::In, 1,
                                                       platform::Easing::strongEaseOut));
}

void DressUpLevel::slideX(platform::DisplayObject& target, double from, double to) {
    // Puts the target at its starting place at once, before the tween begins.
    target.setX(from);
    auto tween = platform::Tween::create(target.shared_from_this(), platform::Tween::Property::X,
                                         platform::Easing::elasticEaseOutWith(0, 0), from, to,
                                         SLIDE_SECONDS);
    tween->start();
    // Kept so that leave() can stop the slide.
    _slides.push_back(std::move(tween));
}

// Takes a dotted path such as "panMc.Btn". Null means that the screen is gone, or that the path
// leads to nothing or to something other than a Sprite, so callers check the result.
Sprite* DressUpLevel::part(const char* path) const {
    auto screen = _screen.lock();
    return screen ? dynamic_cast<Sprite*>(screen->find(path)) : nullptr;
}

}  // namespace game
