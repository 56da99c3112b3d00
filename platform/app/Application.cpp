/*
 * Owns the backend, the stage and the services, and drives them one step at a time: input,
 * services, postponed calls, timers, delayed calls, then the stage and its drawing. Everything in
 * a step runs in that order, so a frame shows the effects of the input polled at its start. The
 * newest application is the current one, and destroying it brings back the one before. Leaving is
 * only a flag, which the loop reads between steps.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/app/Timer.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
Application* g_current = nullptr;
}

Application::Application(std::unique_ptr<Backend> backend, DeviceInfo device)
    : _backend(std::move(backend)), _device(std::move(device)), _stage(std::make_shared<Stage>()) {
    _previous = g_current;
    // Set before the backend opens, so code reached from open() already finds this application.
    g_current = this;
    _backend->open(*_stage);
}

Application::~Application() {
    // Timers are held by plain pointers and may outlive the application, so they are marked as
    // stopped. The current application stays set until the end, as objects destroyed on the way
    // may still ask for it.
    for (Timer* t : _timers) t->_running = false;
    // Take the tree down while the services its objects may call into still exist.
    _stage->removeChildren();
    // Last used first: a service made while another was being made (the one it reaches) goes
    // after it, so whatever a service calls on its way out is still there.
    while (!_serviceOrder.empty()) {
        Service* last = _serviceOrder.back();
        _serviceOrder.pop_back();
        auto it = std::find_if(_services.begin(), _services.end(),
                               [last](const auto& entry) { return entry.second.get() == last; });
        if (it == _services.end()) continue;
        // Taken out of the map before it is destroyed, so the map holds no half-destroyed service
        // and may change while the destructor runs.
        std::unique_ptr<Service> owned = std::move(it->second);
        _services.erase(it);
        owned.reset();
    }
    _services.clear();
    // If a newer application is still current, it stays so.
    if (g_current == this) g_current = _previous;
}

Application* Application::current() {
    return g_current;
}

int Application::calendarYear() const {
    using namespace std::chrono;
    auto ms = milliseconds(std::int64_t(_backend->calendarMs()));
    // Rounding down to whole days also holds before 1970: 0 ms gives 1970 and -1 ms gives 1969.
    return int(year_month_day(floor<days>(sys_time<milliseconds>(ms))).year());
}

Application& Application::instance() {
    if (!g_current) throw std::logic_error("no application is running");
    return *g_current;
}

void Application::handle(const Backend::Input& in) {
    using K = Backend::Input::Kind;
    switch (in.kind) {
        case K::PointerMove:
            _stage->pointerMove(in.point);
            break;
        case K::PointerDown:
            _stage->pointerDown(in.point);
            break;
        case K::PointerUp:
            _stage->pointerUp(in.point);
            break;
        case K::PointerLeave:
            _stage->pointerLeave();
            break;
        case K::Wheel:
            _stage->pointerWheel(in.point, in.delta);
            break;
        case K::KeyDown: {
            bool proceed = _stage->keyDown(in.keyCode, in.charCode);
            // The system's back action closes the application unless the game keeps it.
            if (proceed && in.keyCode == Keyboard::BACK) exit();
            break;
        }
        case K::KeyUp:
            _stage->keyUp(in.keyCode, in.charCode);
            break;
        case K::Activate:
            activate();
            break;
        case K::Deactivate:
            deactivate();
            break;
        case K::FocusGained:
            activate();
            break;
        case K::FocusLost:
            // Losing the focus while ownWindowUp() holds leaves the application active.
            if (!ownWindowUp()) deactivate(false);
            break;
        case K::Quit:
            exit();
            break;
        case K::Resize:
            _stage->setWindowSize(int(in.point.x), int(in.point.y));
            break;
    }
}

void Application::activate() {
    if (_active) return;
    _active = true;
    dispatch(Event::ACTIVATE);
    Event e{Event::ACTIVATE};
    _stage->dispatchToSelf(e);
}

void Application::deactivate(bool background) {
    if (!_active) {
        // Out of focus first, then minimised: the absence has become a trip to the background.
        _background = _background || background;
        return;
    }
    // Changed before the events, so listeners see the new state and a nested call sends nothing
    // twice.
    _active = false;
    _background = background;
    dispatch(Event::DEACTIVATE);
    Event e{Event::DEACTIVATE};
    _stage->dispatchToSelf(e);
}

// A listener can cancel EXITING, and the application then keeps running. Otherwise a step in
// progress still finishes.
void Application::exit() {
    if (_exited) return;
    Event exiting{Event::EXITING, false, true};
    if (!dispatchEvent(exiting)) return;
    _exited = true;
}

void Application::step() {
    if (_exited) return;
    _backend->poll([this](const Backend::Input& in) { handle(in); });
    // Goes by index because pump() may bring in another service, and growing the list would
    // invalidate iterators. One added here is pumped in the same step.
    for (size_t i = 0; i < _serviceOrder.size(); ++i) _serviceOrder[i]->pump();
    for (auto& fn : _later.takeDue(_ticks)) fn();
    runTimers();
    _stage->tick();
    ++_ticks;
    _backend->present(*_stage);
    _backend->setCursor(_stage->cursor());
}

void Application::run() {
    while (!_exited) {
        step();
        _backend->waitForTick(tickMs());
    }
}

void Application::laterTick(std::function<void()> fn) {
    if (fn) _later.push(_ticks, std::move(fn));
}

// A negative delay counts as zero. The call runs from runTimers(), never from inside this method.
std::uint64_t Application::delayedCall(double ms, std::function<void()> fn) {
    std::uint64_t id = ++_nextDelayed;
    _delayed.push_back({id, millisecondsSinceStart() + std::max(0.0, ms), std::move(fn)});
    return id;
}

// An unknown id is ignored. A call already collected by runTimers() is no longer in this list and
// still runs.
void Application::cancelDelayedCall(std::uint64_t id) {
    std::erase_if(_delayed, [id](const Delayed& d) { return d.id == id; });
}

void Application::addTimer(Timer* t) {
    if (std::find(_timers.begin(), _timers.end(), t) == _timers.end()) _timers.push_back(t);
    // Adding a timer again keeps a single entry but moves it behind others due at the same time.
    t->_serial = ++_timerSerial;
}

void Application::removeTimer(Timer* t) {
    std::erase(_timers, t);
}

void Application::runTimers() {
    double now = millisecondsSinceStart();
    // Each timer fires at most once a tick; a timer that fell behind catches up over the next
    // ticks rather than firing in a burst.
    std::vector<Timer*> due;
    for (Timer* t : _timers)
        if (t->_running && t->_due <= now) due.push_back(t);
    std::sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) {
        return a->_due != b->_due ? a->_due < b->_due : a->_serial < b->_serial;
    });
    // An earlier timer may have stopped or removed this one, so the pointer is looked up before it
    // is used.
    for (Timer* t : due)
        if (std::find(_timers.begin(), _timers.end(), t) != _timers.end() && t->_running) t->fire();

    if (_delayed.empty()) return;
    // Due calls are moved out first, since running one may add to or cancel from the list.
    std::vector<Delayed> ready;
    for (auto it = _delayed.begin(); it != _delayed.end();) {
        if (it->due <= now) {
            ready.push_back(std::move(*it));
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    // Calls due at the same time keep the order in which they were requested: 500 ms asked at 1000
    // runs before 0 ms asked at 1500.
    std::stable_sort(ready.begin(), ready.end(),
                     [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
    for (auto& d : ready) d.fn();
}

}  // namespace platform
