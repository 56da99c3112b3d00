/*
 * Keeps a timer's due time and count, while Application decides when fire() runs; a timer is in
 * the application's list from start() until stop() or its destruction.
 */
#include "platform/app/Timer.h"

#include <algorithm>

#include "platform/app/Application.h"

namespace platform {

Timer::Timer(double delayMs, int repeatCount)
    : _delay(std::max(1.0, delayMs)), _repeat(repeatCount) {}

Timer::~Timer() {
    if (Application* app = Application::current()) app->removeTimer(this);
}

void Timer::start() {
    if (_running) return;
    // Throws when there is no application, before the timer is marked as running.
    Application& app = Application::instance();
    _running = true;
    _due = app.millisecondsSinceStart() + _delay;
    app.addTimer(this);
}

void Timer::stop() {
    if (!_running) return;
    _running = false;
    if (Application* app = Application::current()) app->removeTimer(this);
}

void Timer::reset() {
    stop();
    _count = 0;
}

void Timer::setDelay(double ms) {
    _delay = std::max(1.0, ms);
    // A running timer begins a full new interval from now.
    if (_running) _due = Application::instance().millisecondsSinceStart() + _delay;
}

void Timer::fire() {
    ++_count;
    // Counted from the last due time, not from now, so lateness does not add up: a 100 ms timer
    // due at 100 and fired at 130 is next due at 200.
    _due += _delay;
    bool last = _repeat > 0 && _count >= _repeat;
    // Stopped before the dispatch, so listeners of the last firing see running() as false.
    if (last) stop();
    dispatch(TIMER);
    if (last) dispatch(TIMER_COMPLETE);
}

}  // namespace platform
