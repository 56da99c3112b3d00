// The more-games screen: geometry of the strip, recycling of the row views, drag and fling.
#include "tallybird/moreGamesApp/View.h"

#include <algorithm>
#include <cmath>

#include "localization/LocTALLYBIRD.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PointerEvent.h"
#include "platform/library/Library.h"
#include "platform/text/TextField.h"
#include "tallybird/ParentsGate.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"

namespace tallybird::moreGamesApp {
using platform::DisplayObject;
using platform::Event;
using platform::PointerEvent;

namespace {

// Row i's top is at position - 268 + 128 i; the strip carries that offset.
constexpr double STRIP_OFFSET = 268;
// Two row views move from one end to the other for every 256 units scrolled.
constexpr double SHIFT_DISTANCE = 256;
// The position at which the last of n rows ends at design y 959.
constexpr double BOTTOM_LIMIT = 1227;
// Where a hidden screen waits, out of sight, before it leaves the tree.
constexpr double OFF_SCREEN_X = 5000;

// Never returns null: a missing class is logged and replaced by an empty sprite, so the screen
// still works without its art. Such a sprite has no named children, which is why later lookups
// test for null.
platform::SpritePtr makeArt(platform::Application& app, const char* className) {
    auto& library = app.service<platform::Library>();
    platform::SpritePtr art = library.has(className) ? library.createSprite(className) : nullptr;
    if (!art) {
        platform::Log::line(std::string("[TallyBird] no art for ") + className);
        art = std::make_shared<platform::Sprite>();
    }
    art->stop();
    return art;
}

}  // namespace

View::View(MoreGamesApp& owner, ClickCallback click)
    : _owner(owner), _click(std::move(click)), _app(platform::Application::instance()) {
    _skin = makeArt(_app, "McMoreGamesAppSkin");
    _skin->setName("moreGamesApp");
    _strip = std::make_shared<platform::DisplayContainer>();
    _strip->setName("strip");
    _skin->addChildAt(_strip, std::min(1, _skin->numChildren()));
    for (int slot = 0; slot < ROW_VIEWS; ++slot) {
        platform::SpritePtr row = makeArt(_app, "McMoreGamesAppBtn");
        row->setName("row" + std::to_string(slot));
        // The whole row is the button; what it shows takes no touches of its own.
        row->setMouseChildren(false);
        row->setButtonMode(true);
        row->setVisible(false);
        _strip->addChild(row);
        _rows.push_back(row);
    }
    placeRows();

    auto arrow = [this](const char* name, double speed) {
        auto* button = dynamic_cast<platform::Sprite*>(_skin->getChildByName(name));
        if (!button) return;
        button->setButtonMode(true);
        button->setMouseChildren(false);
        button->addEventListener(PointerEvent::MOUSE_DOWN, [this, speed](Event& e) {
            // Only sets the speed; onEnterFrame applies it on each tick until onRootUp clears it,
            // wherever the release lands under the root.
            _arrowSpeed = speed;
            // An arrow press never starts a drag.
            e.stopPropagation();
        });
    };
    arrow("btnUp", -ARROW_SPEED);
    arrow("btnDown", ARROW_SPEED);
    if (auto* close = dynamic_cast<platform::Sprite*>(_skin->find("mcHead.btnClose"))) {
        close->setButtonMode(true);
        close->setMouseChildren(false);
        close->addEventListener(PointerEvent::MOUSE_UP, [this](Event&) { _owner.hide(); });
    }
    // A notch of the wheel (three lines) moves the list by one row, away from the player
    // towards its top, as desktop lists scroll.
    _skin->addEventListener(PointerEvent::MOUSE_WHEEL, [this](Event& e) {
        e.stopPropagation();
        scrollBy(-static_cast<PointerEvent&>(e).delta() * WHEEL_LINE);
    });
    _tickListener = _skin->addEventListener(Event::ENTER_FRAME, [this](Event&) { onEnterFrame(); });
    updBtnUpDown();
}

View::~View() {
    // The root's listeners capture this view and the root may outlive it, so they must go first.
    // An expired root needs no cleaning up.
    if (auto root = _root.lock()) {
        root->removeEventListener(_downListener);
        root->removeEventListener(_upListener);
    }
    if (_skin->parent()) _skin->parent()->removeChild(_skin.get());
}

platform::Sprite* View::rowView(int slot) const {
    return slot >= 0 && slot < int(_rows.size()) ? _rows[std::size_t(slot)].get() : nullptr;
}

// For example, with _first at 4, entry 9 is shown by slot 5, while entries 3 and 15 have no row
// view and give null.
platform::Sprite* View::rowFor(int index) const {
    int slot = index - _first;
    return slot >= 0 && slot < ROW_VIEWS ? rowView(slot) : nullptr;
}

int View::iconSide() const {
    constexpr int FALLBACK = 128;
    const platform::Sprite* row = rowView(0);
    auto* ico =
        row ? dynamic_cast<const platform::DisplayContainer*>(row->getChildByName("ico")) : nullptr;
    const DisplayObject* skeleton = ico ? ico->getChildByName("skeleton") : nullptr;
    double side = FALLBACK;
    if (skeleton) {
        // Measured in the row's coordinates, so any scaling of the icon's container inside the row
        // is counted.
        platform::Rect b = skeleton->getBounds(row);
        if (b.width > 0 && b.height > 0) side = std::max(b.width, b.height);
    }
    const platform::DeviceInfo& device = _app.device();
    // The larger of the two stretches is taken, and never less than 1, so that an icon is not kept
    // smaller than it is drawn. A 128-unit placeholder on a 1920 by 1440 screen gives 192.
    double scale = std::max({1.0, double(device.screenWidth) / DESIGN_WIDTH,
                             double(device.screenHeight) / DESIGN_HEIGHT});
    return std::max(1, int(std::ceil(side * scale)));
}

// Never above TOP_POSITION, which the clamp in moveStep relies on. Six rows give 1227 - 768 = 459,
// so the list stays at 384 and cannot scroll; twenty rows give -1333.
double View::minPosition() const {
    return std::min(TOP_POSITION, BOTTOM_LIMIT - double(ROW_HEIGHT) * _count);
}

// Every slot is drawn again, because moveStep refreshes only the views it recycles, while a new
// list can change the entry behind any of them.
void View::redraw(const std::vector<std::string>& displayList) {
    _count = int(displayList.size());
    // A longer list lowers the bound; applying it again keeps the strip where it may be.
    moveStep(0);
    for (int slot = 0; slot < ROW_VIEWS; ++slot) redrawGameBtn(slot);
    updBtnUpDown();
}

void View::redrawGameBtn(int slot) {
    platform::Sprite* row = rowView(slot);
    if (!row) return;
    // Slots past the end of the list are hidden: with 5 entries and _first at 0, slots 5 to 10
    // show nothing.
    int index = _first + slot;
    const GameInfo* info = index < _count ? _owner.getGameInfo(index) : nullptr;
    auto* title = dynamic_cast<platform::TextField*>(row->getChildByName("txtTitle"));
    if (!info) {
        row->setVisible(false);
        if (title) title->setText("");
        return;
    }
    row->setVisible(true);
    if (title) title->setText(info->title);
    if (DisplayObject* badge = row->getChildByName("featured"))
        badge->setVisible(info->featured != 0);

    auto* ico = dynamic_cast<platform::DisplayContainer*>(row->getChildByName("ico"));
    DisplayObject* skeleton = ico ? ico->getChildByName("skeleton") : nullptr;
    DisplayObject* spinner = row->getChildByName("loadingCircle");
    if (ico) {
        // Takes out the icon of the entry this view showed before. Going backwards keeps the
        // remaining indices valid as children are removed. The placeholder is spared even if it is
        // a bitmap itself, since its place and size are used below.
        for (int i = ico->numChildren(); i-- > 0;) {
            DisplayObject* child = ico->getChildAt(i);
            if (child != skeleton && dynamic_cast<platform::Bitmap*>(child)) ico->removeChildAt(i);
        }
    }
    // Both the flag and the picture are needed; with either missing, the placeholder and the
    // spinner stand in.
    bool hasIcon = info->icon_loaded && info->icon_bmp;
    if (skeleton) skeleton->setVisible(!hasIcon);
    if (spinner) spinner->setVisible(!hasIcon);
    if (hasIcon && ico) {
        auto picture = std::make_shared<platform::Bitmap>(info->icon_bmp, true);
        picture->setName("icon");
        if (skeleton) {
            picture->setPosition(skeleton->x(), skeleton->y());
            picture->setWidth(skeleton->width());
            picture->setHeight(skeleton->height());
        }
        ico->addChild(picture);
    }
}

// Each row sits at 128 times its list index inside the strip, so scrolling only has to move the
// strip until views are recycled.
void View::placeRows() {
    for (int slot = 0; slot < ROW_VIEWS; ++slot)
        _rows[std::size_t(slot)]->setY(double(ROW_HEIGHT) * (_first + slot));
    _strip->setY(_position - STRIP_OFFSET);
}

// The two top views become the two bottom ones. From _first 0, the views of entries 0 and 1 move
// to slots 9 and 10 and take entries 11 and 12. The others keep their entries, so just these two
// are redrawn.
void View::shiftTop2Bot() {
    std::rotate(_rows.begin(), _rows.begin() + 2, _rows.end());
    _first += 2;
    placeRows();
    redrawGameBtn(ROW_VIEWS - 2);
    redrawGameBtn(ROW_VIEWS - 1);
}

void View::shiftBot2Top() {
    if (_first < 2) return;
    std::rotate(_rows.begin(), _rows.end() - 2, _rows.end());
    _first -= 2;
    placeRows();
    redrawGameBtn(0);
    redrawGameBtn(1);
}

// A positive delta moves the strip up, towards later entries. It is the one place where _position
// changes, so the bounds hold for arrows, wheel, drag and fling alike.
void View::moveStep(double delta) {
    _position = std::clamp(_position - delta, minPosition(), TOP_POSITION);
    // Scrolled by 300 units, the strip gives floor(300 / 256) = 1 and so a first index of 2. The
    // clamp above keeps this from going negative; the second loop needs that to end, because
    // shiftBot2Top does nothing at index 0.
    int target = 2 * int(std::floor((TOP_POSITION - _position) / SHIFT_DISTANCE));
    while (_first < target) shiftTop2Bot();
    while (_first > target) shiftBot2Top();
    _strip->setY(_position - STRIP_OFFSET);
}

void View::updBtnUpDown() {
    DisplayObject* up = _skin->getChildByName("btnUp");
    DisplayObject* down = _skin->getChildByName("btnDown");
    bool scrolls = _count > 8;
    // With 20 entries this is -1254, while the strip can go on to -1333, so the down arrow
    // disappears shortly before the very end.
    double downLimit = std::trunc(-double(ROW_HEIGHT) * (_count - 9) + 153.6);
    if (up) up->setVisible(scrolls && _position < TOP_POSITION);
    if (down) down->setVisible(scrolls && _position > downLimit);
}

void View::onEnterFrame() {
    if (!visible()) return;
    // Set anew on each tick while an arrow is held, then damped below like a fling: 36 becomes
    // 32.4, and the list moves 32 units. After the release the remaining speed dies away.
    if (_arrowSpeed != 0) _speed = _arrowSpeed;
    updBtnUpDown();

    // All spinners share one pose, which runs from 1 to 19 and starts again.
    if (++_spinnerPose >= SPINNER_POSES) _spinnerPose = 1;
    for (const platform::SpritePtr& row : _rows) {
        if (!row->visible()) continue;
        auto* spinner = dynamic_cast<platform::Sprite*>(row->getChildByName("loadingCircle"));
        if (spinner && spinner->visible()) spinner->gotoAndStop(_spinnerPose);
    }

    // While pressed, the speed is the pointer's movement since the last tick, so the list follows
    // the finger and a press halts a running fling. Moving up gives a positive speed.
    if (_pressed) {
        double y = _app.stage().mouseY();
        _speed = _prevY - y;
        _prevY = y;
        if (std::fabs(_speed) > std::fabs(_maxSpeed)) _maxSpeed = _speed;
        // One fast tick is enough, and it holds until the release, so a drag that slows down does
        // not end as a tap.
        if (std::fabs(_speed) > DRAG_THRESHOLD) _dragging = true;
    } else {
        _speed *= 0.9;
        if (_justReleased) {
            _speed = _maxSpeed;
            _justReleased = false;
        }
    }
    // Halving makes the peak fade, so a fling reflects the latest movement. A peak of 40 gives a
    // fling of 20 if the release comes before the next tick, and less for each tick the finger
    // rests.
    _maxSpeed /= 2;

    if (std::fabs(_speed) < 1) return;
    scrollBy(_speed);
}

void View::scrollBy(double units) {
    double left = units;
    const double sign = left > 0 ? 1 : -1;
    while (std::fabs(left) >= ROW_HEIGHT) {
        moveStep(sign * ROW_HEIGHT);
        left -= sign * ROW_HEIGHT;
    }
    // The fraction is dropped, which keeps _position a whole number: 300 units go as 128, 128 and
    // 44, and -42.67 as -42.
    moveStep(std::trunc(left));
}

// Climbs from the touched object through its parents to a row view. Gives -1 for a null target and
// for anything outside the rows.
int View::rowSlotOf(platform::DisplayObject* target) const {
    for (DisplayObject* o = target; o; o = o->parent()) {
        for (int slot = 0; slot < ROW_VIEWS; ++slot)
            if (_rows[std::size_t(slot)].get() == o) return slot;
        if (o == _skin.get()) break;
    }
    return -1;
}

void View::onRootDown(Event& event) {
    if (!visible()) return;
    _pressed = true;
    _justReleased = false;
    _dragging = false;
    _maxSpeed = 0;
    _prevY = _app.stage().mouseY();
    int slot = rowSlotOf(dynamic_cast<DisplayObject*>(event.target()));
    // The list index is kept rather than the slot, because scrolling before the release may give
    // the slot another entry.
    _pressedSlot = slot >= 0 ? _first + slot : -1;
}

void View::onRootUp(Event& event) {
    // Cleared before the visibility test, so a held arrow stops even if the screen has been hidden
    // meanwhile.
    _arrowSpeed = 0;
    if (!visible()) return;
    if (_pressed) _justReleased = true;
    _pressed = false;
    int slot = rowSlotOf(dynamic_cast<DisplayObject*>(event.target()));
    int index = slot >= 0 ? _first + slot : -1;
    bool sameRow = index >= 0 && index == _pressedSlot;
    bool wasDrag = _dragging;
    _dragging = false;
    _pressedSlot = -1;
    if (!sameRow || wasDrag) return;
    const GameInfo* info = _owner.getGameInfo(index);
    if (!info) return;
    // The callback may open a store or a parents' gate; the list stays as it is.
    GameInfo chosen = *info;
    // A tap must not turn into a fling from the small movements made during the press.
    _arrowSpeed = 0;
    _justReleased = false;
    event.stopPropagation();
    // The link leaves the game: with the parents' gate on, only once a grown-up has answered.
    ParentsGate::ask(*_skin, [click = _click, chosen] {
        if (click) click(chosen);
    });
}

// These labels do not depend on the entry, so placing them at each opening is enough and recycling
// leaves them alone. Titles are written by redrawGameBtn.
void View::placeTexts() {
    LocTALLYBIRD& loc = LocTALLYBIRD::INS();
    auto place = [&loc](DisplayObject* field, std::string_view key) {
        if (auto* text = dynamic_cast<platform::TextField*>(field))
            loc.locText(*text, key, 1, true, Localization::CASE_UP);
    };
    place(_skin->find("mcHead.txt"), LocTALLYBIRD::IDS_TR_MORE_GAMES);
    for (const platform::SpritePtr& row : _rows) {
        place(row->find("btnInstall.txt"), LocTALLYBIRD::IDS_TR_INSTALL);
        place(row->find("featured.txt"), LocTALLYBIRD::IDS_TR_NEW);
    }
}

void View::show(DisplayObject& displayRoot) {
    auto* container = dynamic_cast<platform::DisplayContainer*>(&displayRoot);
    if (!container) {
        platform::Log::line(
            "[TallyBird] the more-games screen needs a display root that holds children");
        return;
    }
    auto previous = _root.lock();
    // The listeners stay on the root while the screen is hidden, so reopening on the same root
    // must not add them again. A different root first has the old one's listeners removed, while
    // their ids are still held.
    if (previous.get() != &displayRoot) {
        if (previous) {
            previous->removeEventListener(_downListener);
            previous->removeEventListener(_upListener);
        }
        _root = displayRoot.weak_from_this();
        _downListener = displayRoot.addEventListener(PointerEvent::MOUSE_DOWN,
                                                     [this](Event& e) { onRootDown(e); });
        _upListener =
            displayRoot.addEventListener(PointerEvent::MOUSE_UP, [this](Event& e) { onRootUp(e); });
    }
    LocTALLYBIRD::INS().loadCookiesOrUseOSlangOrSetDefault();
    platform::Stage& stage = _app.stage();
    _skin->setScaleX(stage.stageWidth() / DESIGN_WIDTH);
    _skin->setScaleY(stage.stageHeight() / DESIGN_HEIGHT);
    // The fields are fitted in the skin's final scale, so a first opening places them as every
    // later one does.
    placeTexts();
    _skin->setX(0);
    container->addChild(_skin);
    // Only the motion is cleared; the scroll position stays, so the list reopens where it was
    // left.
    resetMotion();
    updBtnUpDown();
}

bool View::visible() const {
    return _skin->parent() != nullptr;
}

// Only hides: true is ignored, because showing needs a display root and goes through show.
void View::setVisible(bool visible) {
    if (visible || !_skin->parent()) return;
    _skin->setX(OFF_SCREEN_X);
    _skin->parent()->removeChild(_skin.get());
    resetMotion();
}

// Needed on hiding, since a release that comes later is ignored by onRootUp and would leave the
// press standing.
void View::resetMotion() {
    _speed = 0;
    _maxSpeed = 0;
    _arrowSpeed = 0;
    _pressed = false;
    _justReleased = false;
    _dragging = false;
    _pressedSlot = -1;
}

}  // namespace tallybird::moreGamesApp
