#include "platform/backends/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backends/GpuCanvas.h"
#include "platform/backends/MixerAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/render/RasterCache.h"

namespace platform {

SdlBackend::SdlBackend(Opening opening)
    : _audio(std::make_unique<RecordingAudioDevice>()),
      _windowLater(opening == Opening::WhenAsked) {
    _startCounter = SDL_GetPerformanceCounter();
    _counterMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
}

SdlBackend::~SdlBackend() {
    _canvas.reset();  // textures belong to the renderer and must go first
    if (_arrow) SDL_FreeCursor(_arrow);
    if (_hand) SDL_FreeCursor(_hand);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::setAudioDevice(std::unique_ptr<AudioDevice> device) {
    if (!device || device == _audio) return;
    _audio = std::move(device);
    _audioChosen = true;
}

void SdlBackend::open(Stage& stage) {
    _stage = &stage;
    if (_window) return;
    // Real sound unless a device was handed in; without a sound card it plays silently.
    if (!_audioChosen) {
        _audio = std::make_unique<MixerAudioDevice>();
        _audioChosen = true;
    }
    if (!_windowLater) openWindow();
}

void SdlBackend::openWindow(const std::function<void()>& alongside) {
    if (_window) {
        if (alongside) alongside();
        return;
    }
    if (!_stage || _failed || !startVideo()) return;
    Stage& stage = *_stage;
    const int designW = stage.windowWidth(), designH = stage.windowHeight();
    // The stage is the other thread's until it is done; the window is this one's.
    std::exception_ptr thrown;
    std::thread beside;
    if (alongside) {
        try {
            beside = std::thread([&alongside, &thrown] {
                try {
                    alongside();
                } catch (...) {
                    thrown = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            alongside();
        }
    }
    bool made = false;
    try {
        made = makeWindow(designW, designH);
    } catch (...) {
        if (beside.joinable()) beside.join();
        throw;
    }
    if (beside.joinable()) beside.join();
    if (made) {
        updateWindowSize(nullptr);
        applyDisplayMode(stage);
    }
    if (thrown) std::rethrow_exception(thrown);
}

bool SdlBackend::startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::line(std::string("[Platform] SDL could not start its video: ") + SDL_GetError());
        _failed = true;
        return false;
    }
    _sdlStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    return true;
}

bool SdlBackend::makeWindow(int w, int h) {
    // The design area at its own size when it fits the screen, else as large as fits.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
        w = int(w * fit);
        h = int(h * fit);
    }
    _window = SDL_CreateWindow("Starmane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!_window) {
        Log::line(std::string("[Platform] SDL could not open a window: ") + SDL_GetError());
        _failed = true;
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Log::line(std::string("[Platform] SDL could not make a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        _failed = true;
        return false;
    }
    _canvas = std::make_unique<GpuCanvas>(_renderer);
    _canvas->setKeepsFrame(true);
    _arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    _hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (_arrow) SDL_SetCursor(_arrow);
    return true;
}

SdlBackend::Viewport SdlBackend::fullScreenViewport(int w, int h) {
    const double scale = std::min(w / Stage::WIDTH, h / Stage::HEIGHT);
    int vw = std::max(1, int(std::lround(Stage::WIDTH * scale)));
    int vh = std::max(1, int(std::lround(Stage::HEIGHT * scale)));
    vw = std::min(vw, w);
    vh = std::min(vh, h);
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

void SdlBackend::updateWindowSize(const InputSink* sink) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    _w = ww > 0 ? ww : w;
    _h = wh > 0 ? wh : h;
    // Full screen keeps the picture's shape: the stage is drawn into the largest 5:3 rectangle
    // in the middle of the screen, and clearing the frame fills the rest with the border colour.
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    _viewport = full && _stage && _stage->keepsShapeInFullScreen() ? fullScreenViewport(w, h)
                                                                   : Viewport{0, 0, w, h};
    // The kept frame is the size of the whole output; with bars beside the picture every frame
    // is drawn whole instead, as full screen always was.
    const bool bars = _viewport.w < w || _viewport.h < h;
    if (_canvas) _canvas->setKeepsFrame(!bars);
    SDL_Rect view{_viewport.x, _viewport.y, _viewport.w, _viewport.h};
    SDL_RenderSetViewport(_renderer, &view);
    SDL_Rect clip{0, 0, _viewport.w, _viewport.h};
    SDL_RenderSetClipRect(_renderer, &clip);
    w = _viewport.w;
    h = _viewport.h;
    if (sink)
        (*sink)({Backend::Input::Kind::Resize, {double(w), double(h)}});
    else if (_stage)
        _stage->setWindowSize(w, h);
}

std::pair<int, int> SdlBackend::keepShape(int beforeW, int beforeH, int afterW, int afterH) {
    const double shape = Stage::WIDTH / Stage::HEIGHT;
    if (afterW <= 0 || afterH <= 0) return {afterW, afterH};
    double grewW = beforeW > 0 ? std::abs(double(afterW) / beforeW - 1) : 1;
    double grewH = beforeH > 0 ? std::abs(double(afterH) / beforeH - 1) : 0;
    if (grewW >= grewH) return {afterW, std::max(1, int(std::lround(afterW / shape)))};
    return {std::max(1, int(std::lround(afterH * shape))), afterH};
}

void SdlBackend::snapWindowShape() {
    if (!_window) return;
    Uint32 flags = SDL_GetWindowFlags(_window);
    // Full screen and a maximised window are the window manager's to size.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    auto [sw, sh] = keepShape(_w, _h, w, h);
    // A pixel either way is rounding, not a distortion anyone sees.
    if (std::abs(sw - w) <= 1 && std::abs(sh - h) <= 1) return;
    SDL_SetWindowSize(_window, sw, sh);
}

double SdlBackend::now() const {
    return double(SDL_GetPerformanceCounter() - _startCounter) / _counterMs;
}

double SdlBackend::calendarMs() const {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

void SdlBackend::waitForTick(double tickMs) {
    double t = now();
    if (_nextTick < 0 || t - _nextTick > MAX_CATCH_UP_TICKS * tickMs) {
        // First tick, or so far behind (a debugger, a dragged window) that catching up would only
        // make a burst: start a fresh schedule from now.
        _nextTick = t + tickMs;
    } else {
        _nextTick += tickMs;
    }
    double wait = _nextTick - now();
    if (wait >= 1) SDL_Delay(Uint32(wait));
}

namespace {
// The digit of a number-pad key, or -1 (SDL numbers the pad 1 to 9, then 0).
int keypadDigit(int key) {
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 1 + (key - SDLK_KP_1);
    return key == SDLK_KP_0 ? 0 : -1;
}
}  // namespace

int SdlBackend::keyCodeFor(int key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (int digit = keypadDigit(key); digit >= 0) return 96 + digit;
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        if (key == SDLK_F2) return Keyboard::MENU;
        if (key == SDLK_F3) return Keyboard::SEARCH;
        return 112 + (key - SDLK_F1);
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Keyboard::BACK;
        case SDLK_MENU:
            return Keyboard::MENU;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Keyboard::ENTER;
        case SDLK_SPACE:
            return Keyboard::SPACE;
        case SDLK_BACKSPACE:
            return Keyboard::BACKSPACE;
        case SDLK_TAB:
            return 9;
        case SDLK_DELETE:
            return 46;
        case SDLK_LEFT:
            return Keyboard::LEFT;
        case SDLK_UP:
            return Keyboard::UP;
        case SDLK_RIGHT:
            return Keyboard::RIGHT;
        case SDLK_DOWN:
            return Keyboard::DOWN;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        // The media keys stand for a phone's volume keys.
        case SDLK_AUDIOMUTE:
        case SDLK_MUTE:
            return Keyboard::VOLUME_MUTE;
        case SDLK_VOLUMEDOWN:
            return Keyboard::VOLUME_DOWN;
        case SDLK_VOLUMEUP:
            return Keyboard::VOLUME_UP;
        default:
            return 0;
    }
}

unsigned SdlBackend::charCodeFor(int key, bool shift) {
    if (key >= SDLK_a && key <= SDLK_z) return unsigned((shift ? 'A' : 'a') + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return unsigned('0' + (key - SDLK_0));
    if (int digit = keypadDigit(key); digit >= 0) return unsigned('0' + digit);
    if (key == SDLK_SPACE) return ' ';
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return '\r';
    return 0;
}

void SdlBackend::poll(const InputSink& sink) {
    using K = Backend::Input::Kind;
    if (_failed) {
        if (!_quitSent) sink({K::Quit, {}});
        _quitSent = true;
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, sink);
}

void SdlBackend::translate(const SDL_Event& e, const InputSink& sink) {
    using K = Backend::Input::Kind;
    // Window coordinates to the pixels the stage is drawn in (they differ on high-density
    // screens).
    auto toPixels = [this](double x, double y) {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(_renderer, &pw, &ph);
        double sx = _w > 0 && pw > 0 ? double(pw) / _w : 1,
               sy = _h > 0 && ph > 0 ? double(ph) / _h : 1;
        // In the stage's own pixels: from the corner of the picture, not of the screen.
        return Point{x * sx - _viewport.x, y * sy - _viewport.y};
    };
    switch (e.type) {
        case SDL_QUIT:
            sink({K::Quit, {}});
            break;
        case SDL_RENDER_TARGETS_RESET:
            forgetFrame();
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The textures went with the device; they are made again as the frame draws.
            if (_canvas) _canvas->releaseTextures();
            forgetFrame();
            break;
        case SDL_WINDOWEVENT:
            // Uncovered, shown, restored, resized, moved to another screen: any of them may
            // have lost what the window showed. Only the pointer crossing its edge leaves the
            // picture alone, and it happens too often to draw for.
            if (e.window.event != SDL_WINDOWEVENT_ENTER && e.window.event != SDL_WINDOWEVENT_LEAVE)
                forgetFrame();
            switch (e.window.event) {
                // Minimised or hidden, the game is out of sight as a phone's is in the
                // background; losing the focus may only mean a window beside it.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    sink({K::Deactivate, {}});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    sink({K::Activate, {}});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    sink({K::FocusLost, {}});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    sink({K::FocusGained, {}});
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    sink({K::PointerLeave, {}});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The stage takes whatever size the window has now: a window manager may
                    // refuse the snapped size, or grant it without a further notice.
                    snapWindowShape();
                    updateWindowSize(&sink);
                    break;
                default:
                    break;
            }
            break;
        // Touch arrives on its own; SDL's mouse events made up from touch would double it.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                sink({K::PointerMove, toPixels(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                sink({e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp,
                      toPixels(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
            // Three lines a notch, as desktop lists scroll; "flipped" wheels report the other way.
            double lines = WHEEL_LINES * e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            Backend::Input in{K::Wheel, toPixels(mx, my)};
            in.delta = lines;
            sink(in);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts; other fingers are ignored.
            long long finger = (long long)e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN && _touchFinger < 0) _touchFinger = finger;
            if (finger != _touchFinger) break;
            Point p = toPixels(double(e.tfinger.x) * _w, double(e.tfinger.y) * _h);
            K kind = e.type == SDL_FINGERDOWN ? K::PointerDown
                     : e.type == SDL_FINGERUP ? K::PointerUp
                                              : K::PointerMove;
            if (e.type == SDL_FINGERDOWN) sink({K::PointerMove, p});
            if (e.type == SDL_FINGERUP) _touchFinger = -1;
            sink({kind, p});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int sym = e.key.keysym.sym;
            bool down = e.type == SDL_KEYDOWN;
            if (sym == SDLK_F11) {
                if (down && !e.key.repeat && _stage) {
                    _stage->setFullScreen(!_stage->fullScreen());
                    applyDisplayMode(*_stage);
                }
                break;
            }
            int code = keyCodeFor(sym);
            if (code == 0) break;
            // Holding a phone key must not act as pressing it many times.
            bool phoneKey =
                code == Keyboard::BACK || code == Keyboard::MENU || code == Keyboard::SEARCH;
            if (down && e.key.repeat && phoneKey) break;
            bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            Backend::Input in{down ? K::KeyDown : K::KeyUp, {}, code, charCodeFor(sym, shift)};
            sink(in);
            break;
        }
        default:
            break;
    }
}

void SdlBackend::present(Stage& stage) {
    if (!_renderer) return;
    if (stage.pointerVisible() != _pointerShown) {
        _pointerShown = stage.pointerVisible();
        SDL_ShowCursor(_pointerShown ? SDL_ENABLE : SDL_DISABLE);
    }
    // A still screen costs its description alone: nothing is composed, nothing presented, and
    // the window keeps showing the frame drawn last.
    _drawn.begin();
    _drawn.add(_canvas->width());
    _drawn.add(_canvas->height());
    // Clearing fills the whole screen, bars included; the picture covers its own rectangle.
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    const bool bars = _viewport.w < pw || _viewport.h < ph;
    const std::uint32_t background = bars ? BORDER : BACKGROUND;
    stage.describeFrame(_drawn, background);
    if (!_drawn.finish()) {
        _canvas->passStillTick();
        RasterCache::frameStill();
        return;
    }
    // A changed frame draws again only the boxes where it differs from the frame the canvas
    // holds; a canvas that holds none is drawn whole.
    if (!_canvas->holdsFrame() || !_inPart) _frames.forget();
    if (!_frames.draw(stage, *_canvas, background)) return;
    _canvas->markBeforePresent();
    SDL_RenderPresent(_renderer);
    ++_framesDrawn;
    // For measuring start-up against other programs: the wall clock when the window first
    // showed a frame.
    if (_framesDrawn == 1 && SDL_getenv("HS_REPORT_FIRST_FRAME")) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
        Log::line("[Platform] first frame presented at " + std::to_string(ms) + " ms");
    }
}

void SdlBackend::forgetFrame() {
    _drawn.forget();
    _frames.forget();
}

void SdlBackend::setCursor(Cursor cursor) {
    if (cursor == _cursor) return;
    _cursor = cursor;
    SDL_Cursor* c = cursor == Cursor::Hand ? _hand : _arrow;
    if (c) SDL_SetCursor(c);
}

void SdlBackend::applyDisplayMode(Stage& stage) {
    if (!_window) return;
    bool isFull = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (isFull == stage.fullScreen()) return;
    if (stage.fullScreen()) {
        SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
        _windowedMaximised = (SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    if (SDL_SetWindowFullscreen(_window, stage.fullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        Log::line(std::string("[Platform] SDL could not change the display mode: ") +
                  SDL_GetError());
        stage.setFullScreen(isFull);
        return;
    }
    // Back in the window: the size it had, whatever the window manager restores, and the
    // picture drawn for that size now rather than at the next notice (some never send one).
    if (!stage.fullScreen() && _windowedMaximised)
        SDL_MaximizeWindow(_window);
    else if (!stage.fullScreen() && _windowedW > 0 && _windowedH > 0)
        SDL_SetWindowSize(_window, _windowedW, _windowedH);
    updateWindowSize(nullptr);
    forgetFrame();
}

}  // namespace platform
