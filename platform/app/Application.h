#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/core/DeviceInfo.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/LaterTickQueue.h"
#include "platform/display/Stage.h"

namespace platform {

class Timer;

// A runtime service that lives as long as the application (sound, web, storage, pictures...).
// pump() runs once at the start of every tick, which is where services hand their finished work
// (web answers, decoded pictures, ended sounds) to the game, always on the one thread.
class Service {
  public:
    virtual ~Service() = default;
    virtual void pump() {}
};

// The running application: the stage, the clock, the tick loop, timers and the services.
// Dispatches "activate", "deactivate" and "exiting" (cancelable) as the system reports them; a
// desktop window's focus moving to a window the application opened itself is not reported.
//
// Order of one tick, always the same:
//   1. queued input and system notices, in the order they arrived;
//   2. services' pump(), in the order the services were first used, then the calls put off
//      to a later tick (laterTick) that are due;
//   3. timers and delayed calls that are due, earliest first;
//   4. the stage: the per-tick event, then every playing sprite moves one pose on;
//   5. the frame is drawn (desktop, unless it is described exactly as the last one drawn) or
//      kept for a screenshot (headless).
class Application : public EventDispatcher {
  public:
    explicit Application(std::unique_ptr<Backend> backend, DeviceInfo device = {});
    ~Application() override;

    // The application being run (the one made last); null before there is one.
    static Application* current();
    static Application& instance();

    Stage& stage() { return *_stage; }
    Backend& backend() { return *_backend; }
    DeviceInfo& device() { return _device; }
    const DeviceInfo& device() const { return _device; }

    double millisecondsSinceStart() const { return _backend->now(); }
    // The year of the calendar (UTC) as the backend tells it; the headless one starts at a
    // fixed date.
    int calendarYear() const;
    double tickMs() const { return 1000.0 / _stage->frameRate(); }
    std::uint64_t tickCount() const { return _ticks; }
    bool active() const { return _active; }

    // Runs ticks until exit(); the desktop entry point.
    void run();
    void step();
    void steps(int n) {
        for (int i = 0; i < n && !_exited; ++i) step();
    }
    // Dispatches "exiting" and ends run() unless a listener prevents it.
    void exit();
    bool exited() const { return _exited; }

    // Calls `fn` once at the start of a later tick than this one, so after the frame of this
    // tick is shown: work the frame does not need (made before the first tick, it waits for the
    // first frame). Calls are made in the order they were put off.
    void laterTick(std::function<void()> fn);
    // Calls `fn` once after `ms` milliseconds. Returns an id for cancelDelayedCall.
    std::uint64_t delayedCall(double ms, std::function<void()> fn);
    void cancelDelayedCall(std::uint64_t id);

    template <class T>
    T& service() {
        auto it = _services.find(std::type_index(typeid(T)));
        if (it == _services.end()) {
            auto made = std::make_unique<T>(*this);
            T* raw = made.get();
            _serviceOrder.push_back(raw);
            _services.emplace(std::type_index(typeid(T)), std::move(made));
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }

    // Pretends the system moved the application to the background and back (tests, backends).
    // `background` false: only the focus went to another window, the application may still be
    // in sight. Either way "deactivate" is dispatched, once, until the next activation.
    void deactivate(bool background = true);
    void activate();
    // Whether the application went to the background (not only out of focus) during the
    // absence that the last activation ended, or that goes on now.
    bool wasInBackground() const { return _background; }

    // A window the application opened itself (a save dialog) takes the focus while it is up:
    // focus going to it and back is not the player leaving. Each open needs its close.
    void ownWindowOpened() { ++_ownWindows; }
    void ownWindowClosed() {
        if (_ownWindows > 0) --_ownWindows;
    }
    bool ownWindowUp() const { return _ownWindows > 0; }

  private:
    friend class Timer;
    void handle(const Backend::Input& input);
    void runTimers();
    void addTimer(Timer* t);
    void removeTimer(Timer* t);

    std::unique_ptr<Backend> _backend;
    DeviceInfo _device;
    std::shared_ptr<Stage> _stage;
    std::map<std::type_index, std::unique_ptr<Service>> _services;
    std::vector<Service*> _serviceOrder;
    std::vector<Timer*> _timers;
    struct Delayed {
        std::uint64_t id;
        double due;
        std::function<void()> fn;
    };
    std::vector<Delayed> _delayed;
    std::uint64_t _nextDelayed = 0;
    LaterTickQueue<std::function<void()>> _later;
    std::uint64_t _timerSerial = 0;
    std::uint64_t _ticks = 0;
    bool _active = true;
    bool _background = false;
    int _ownWindows = 0;
    bool _exited = false;
    Application* _previous = nullptr;
};

}  // namespace platform
