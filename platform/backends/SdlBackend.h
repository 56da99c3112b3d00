#pragma once

// Desktop backend on SDL2, composited on the GPU through SDL_Renderer.
//   [x] a resizable window titled "Starmane" that keeps the design area's 5:3 shape (the
//       side the player did not drag follows); F11 toggles desktop full screen, which shows the
//       whole picture undistorted in the middle of the screen (unless the stage asks to be
//       stretched), and back to the window as it was
//   [x] stage drawn by GpuCanvas (textures per picture, batched quads, vsync off) on the ticks
//       that change it: a tick whose frame is described exactly as the last one drawn is
//       neither composed nor presented, unless the window lost or changed its picture; a
//       changed frame is drawn again only where its quads differ, into a kept frame texture
//   [x] mouse and touch as one pointer, in window pixels; the wheel in lines (3 a notch); the
//       pointer leaving the window
//   [x] keys with Flash-style codes; Escape, F2 and F3 as the phone keys BACK, MENU and SEARCH,
//       the media keys for volume and mute as the phone's volume keys
//   [x] minimise and hide as deactivate/activate, focus as its own notice, close as quit, size
//       changes as resize
//   [x] arrow and hand system cursors; the pointer hidden when the stage asks
//   [x] a steady 30 ticks a second from the performance counter, catching up without a spiral
//   [x] sound through SDL2_mixer (silent, on the clock, when no sound output opens)
//   [ ] text input methods, gamepads, several windows

#include <functional>
#include <memory>
#include <utility>

#include "platform/app/Backend.h"
#include "platform/audio/AudioDevice.h"
#include "platform/display/FrameDrawer.h"
#include "platform/render/FrameSignature.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

class GpuCanvas;

class SdlBackend : public Backend {
  public:
    // Behind by more than this many ticks, the clock gives up catching up and starts afresh.
    static constexpr int MAX_CATCH_UP_TICKS = 3;
    static constexpr std::uint32_t BACKGROUND = 0xFFFFFFFF;
    // Around the picture in full screen: the dark brown of the art's outlines and frames, so
    // that the bars read as the picture's frame rather than as empty screen.
    static constexpr std::uint32_t BORDER = 0xFF5A3A22;
    static constexpr double WHEEL_LINES = 3;

    // How open() goes: the window at once, or only the sound until openWindow() is called, so
    // that a start-up can set work going on other threads before the window's long opening.
    enum class Opening { Now, WhenAsked };

    explicit SdlBackend(Opening opening = Opening::Now);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void open(Stage& stage) override;
    // Opens the window and its renderer for the stage handed to open(), when that waited.
    // `alongside`, when given, runs once SDL's video has started: on a thread of its own while
    // SDL opens the window (on the calling thread when no thread can be had, or when the window
    // is open already), finished before the stage hears of the window. It may build the scene
    // and make its pictures, but must leave SDL's video and the renderer alone. Without a
    // display it does not run (nothing is built for a window that cannot be); what it throws
    // is thrown here, after the window opened.
    void openWindow(const std::function<void()>& alongside = {});
    void poll(const InputSink& sink) override;
    double now() const override;
    double calendarMs() const override;
    void waitForTick(double tickMs) override;
    void present(Stage& stage) override;
    void setCursor(Cursor cursor) override;
    void applyDisplayMode(Stage& stage) override;
    AudioDevice& audio() override { return *_audio; }
    bool interactive() const override { return _window != nullptr; }

    // The seam for the real sound output; until one is handed in the device is silent.
    void setAudioDevice(std::unique_ptr<AudioDevice> device);

    // The window size that keeps the design area's shape after the player resized the window
    // from `before` to `after`: the side that changed more leads, the other follows.
    static std::pair<int, int> keepShape(int beforeW, int beforeH, int afterW, int afterH);
    // Where the stage is drawn in a full screen of w x h pixels: the largest rectangle of the
    // design area's shape, centred.
    struct Viewport {
        int x = 0, y = 0, w = 0, h = 0;
    };
    static Viewport fullScreenViewport(int w, int h);

    // Flash-style key code for an SDL key code (0 when the game has no use for the key).
    static int keyCodeFor(int sdlKey);
    // The character a key types, if it types one (letters upper case with shift).
    static unsigned charCodeFor(int sdlKey, bool shift);
    // Whether open() got a window; when it did not, the first poll asks the application to quit.
    bool opened() const { return _window != nullptr; }
    SDL_Renderer* renderer() const { return _renderer; }
    // Frames composed and presented so far; ticks that changed nothing draw none.
    std::uint64_t framesDrawn() const { return _framesDrawn; }
    // What drew the frames, and the canvas they go to (null without a window).
    const FrameDrawer& drawer() const { return _frames; }
    // Whether changed frames are drawn only where they changed (the default) or whole, as a
    // measure to hold the partial frames against.
    void setDrawsInPart(bool inPart) { _inPart = inPart; }
    GpuCanvas* canvas() const { return _canvas.get(); }

  private:
    // SDL's video, or false (logged) without a display.
    bool startVideo();
    // The window and renderer for a design area of the given size, or false; the stage is not
    // touched.
    bool makeWindow(int w, int h);
    void translate(const SDL_Event& event, const InputSink& sink);
    void updateWindowSize(const InputSink* sink);
    // After a resize in a window: asks for the size that keeps the design area's shape.
    void snapWindowShape();
    // The window's picture may be gone or stale: the next frame is drawn, and drawn whole.
    void forgetFrame();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<GpuCanvas> _canvas;
    // The frame drawn last, to tell an unchanged tick by. Forgotten when the window's picture
    // may be gone or stale (shown again, uncovered, resized, device reset), so the next frame
    // is drawn whatever its description says.
    FrameSignature _drawn;
    FrameDrawer _frames;
    bool _inPart = true;
    std::uint64_t _framesDrawn = 0;
    std::unique_ptr<AudioDevice> _audio;
    bool _audioChosen = false;
    SDL_Cursor* _arrow = nullptr;
    SDL_Cursor* _hand = nullptr;
    Stage* _stage = nullptr;
    Cursor _cursor = Cursor::Arrow;
    bool _pointerShown = true;
    bool _failed = false;
    bool _windowLater = false;
    bool _quitSent = false;
    bool _sdlStarted = false;
    long long _touchFinger = -1;  // the finger that acts as the pointer, -1: none
    std::uint64_t _startCounter = 0;
    double _counterMs = 1;  // performance counter ticks per millisecond
    double _nextTick = -1;
    int _w = 0, _h = 0;
    // The part of the window's pixels the stage is drawn in (all of it but in full screen).
    Viewport _viewport;
    // The window's size in screen units before full screen, to go back to.
    int _windowedW = 0, _windowedH = 0;
    // Whether the window was maximised when it went to full screen: coming back, it is
    // maximised again rather than given a size, which would unmaximise it and snap it to a 5:3
    // shape that may not fit the screen.
    bool _windowedMaximised = false;
};

}  // namespace platform
