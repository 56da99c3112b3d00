// The more-games screen: the skin stretched over the display root, a strip of 11 recycled row
// views over the list, the arrows, dragging and flinging, and taps on rows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "tallybird/moreGamesApp/GameInfo.h"

namespace platform {
class Application;
class TextField;
}  // namespace platform

namespace tallybird {

class MoreGamesApp;

namespace moreGamesApp {

class View {
  public:
    static constexpr int DESIGN_WIDTH = 1280;
    static constexpr int DESIGN_HEIGHT = 960;
    static constexpr int ROW_HEIGHT = 128;
    static constexpr int ROW_VIEWS = 11;
    static constexpr double TOP_POSITION = 384;
    static constexpr double ARROW_SPEED = 36;
    // A press moving faster than this many units a tick is a drag, not a tap.
    static constexpr double DRAG_THRESHOLD = 3;
    static constexpr int SPINNER_POSES = 20;
    // Design units the list moves for a line of the mouse wheel.
    static constexpr double WHEEL_LINE = ROW_HEIGHT / 3.0;

    using ClickCallback = std::function<void(const GameInfo&)>;

    View(MoreGamesApp& owner, ClickCallback click);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void redraw(const std::vector<std::string>& displayList);
    void show(platform::DisplayObject& displayRoot);
    // True while the screen hangs in the display tree.
    bool visible() const;
    void setVisible(bool visible);

    // The strip's content position: row i has its top at design y position() - 268 + 128 i.
    double position() const { return _position; }
    double minPosition() const;
    // The list index shown by the top row view.
    int firstIndex() const { return _first; }
    platform::Sprite& skin() { return *_skin; }
    platform::Sprite* rowView(int slot) const;
    // The row view showing list entry `index`, or null when none does.
    platform::Sprite* rowFor(int index) const;
    double speed() const { return _speed; }
    // The largest side, in pixels of the device's screen, at which a row shows its icon: the
    // placeholder's size on the skin stretched over the screen.
    int iconSide() const;

  private:
    void onEnterFrame();
    void onRootDown(platform::Event& event);
    void onRootUp(platform::Event& event);
    void updBtnUpDown();
    void moveStep(double delta);
    // Moves the strip up by `units` (down for a negative amount): whole rows, then the rest.
    void scrollBy(double units);
    void shiftTop2Bot();
    void shiftBot2Top();
    void placeRows();
    void redrawGameBtn(int slot);
    int rowSlotOf(platform::DisplayObject* target) const;
    void resetMotion();
    void placeTexts();

    MoreGamesApp& _owner;
    ClickCallback _click;
    platform::Application& _app;
    platform::SpritePtr _skin;
    std::shared_ptr<platform::DisplayContainer> _strip;
    std::vector<platform::SpritePtr> _rows;
    std::vector<int> _rowIndex;
    int _count = 0;
    int _first = 0;
    double _position = TOP_POSITION;

    std::weak_ptr<platform::DisplayObject> _root;
    platform::ListenerId _downListener = 0, _upListener = 0;
    platform::ListenerId _tickListener = 0;

    double _speed = 0;
    double _maxSpeed = 0;
    double _arrowSpeed = 0;
    bool _pressed = false;
    bool _justReleased = false;
    bool _dragging = false;
    double _prevY = 0;
    int _pressedSlot = -1;
    int _spinnerPose = 1;
};

}  // namespace moreGamesApp
}  // namespace tallybird
