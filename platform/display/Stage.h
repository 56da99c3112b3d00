#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayContainer.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/PointerEvent.h"

namespace platform {

class Sprite;

enum class Cursor { Arrow, Hand };

// The root of the display tree. Its children are laid out in the fixed design area of
// 1280 x 768 units, which is stretched to the window in both directions.
class Stage : public DisplayContainer {
  public:
    static constexpr double WIDTH = 1280;
    static constexpr double HEIGHT = 768;

    Stage();

    double stageWidth() const { return WIDTH; }
    double stageHeight() const { return HEIGHT; }
    int frameRate() const { return _frameRate; }
    void setFrameRate(int fps) { _frameRate = fps > 0 ? fps : 30; }

    // Window size in pixels; the design area is stretched to it.
    void setWindowSize(int width, int height);
    int windowWidth() const { return _windowW; }
    int windowHeight() const { return _windowH; }
    Matrix designToWindow() const;

    bool fullScreen() const { return _fullScreen; }
    void setFullScreen(bool v) { _fullScreen = v; }
    // Whether a desktop's full screen shows the whole design area undistorted, with bars beside
    // it or above and below it, rather than stretching it to the screen as a phone does.
    bool keepsShapeInFullScreen() const { return _keepShapeInFullScreen; }
    void setKeepShapeInFullScreen(bool v) { _keepShapeInFullScreen = v; }
    bool pointerVisible() const { return _pointerVisible; }
    void setPointerVisible(bool v) { _pointerVisible = v; }

    // Pointer input in window pixels, from the backend or a test.
    void pointerMove(Point window);
    void pointerDown(Point window);
    void pointerUp(Point window);
    // The pointer went out of the window: whatever it was over gets its out and roll-out.
    void pointerLeave();
    // A turn of the wheel (in lines) at a window point.
    void pointerWheel(Point window, double delta);
    // Returns false when a listener prevented the default action.
    bool keyDown(int keyCode, unsigned charCode = 0);
    void keyUp(int keyCode, unsigned charCode = 0);

    double mouseX() const { return _pointer.x; }
    double mouseY() const { return _pointer.y; }
    bool isPointerDown() const { return _down; }
    Cursor cursor() const { return _cursor; }
    DisplayObject* objectUnderPointer() const { return _over.lock().get(); }

    // One tick: the per-tick event to every listener on the display, then every playing sprite
    // moves on one pose (running the scripts of the poses entered).
    void tick();
    // Draws the whole tree into a canvas the size of the window.
    void render(Canvas& canvas, std::uint32_t background = 0xFFFFFFFF);
    // Writes everything render() reads into `signature` (the window size, the background and
    // the visible tree), so a frame equal to the last one drawn can be left undrawn.
    void describeFrame(FrameSignature& signature, std::uint32_t background = 0xFFFFFFFF) const;

  private:
    void updateOver(Point design);
    void changeOver(const DisplayObjectPtr& target, Point design);
    void updateCursor();
    void collect(DisplayObject* node);

    int _frameRate = 30;
    int _windowW = int(WIDTH), _windowH = int(HEIGHT);
    bool _fullScreen = false;
    bool _keepShapeInFullScreen = true;
    bool _pointerVisible = true;
    Point _pointer;
    bool _down = false;
    Cursor _cursor = Cursor::Arrow;
    // Weak: the stage itself is often the object under the pointer.
    std::weak_ptr<DisplayObject> _over;
    std::weak_ptr<DisplayObject> _pressed;
    // Reused every tick so that an idle tick allocates nothing.
    std::vector<std::shared_ptr<DisplayObject>> _tickListeners;
    std::vector<std::shared_ptr<Sprite>> _playing;
};

}  // namespace platform
