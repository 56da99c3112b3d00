#pragma once

#include <cstdint>

#include "platform/core/EventDispatcher.h"

namespace platform {

class Application;

// A one-shot or repeating timer on the application clock. Fires "timer" each interval and
// "timerComplete" after `repeatCount` firings (0 repeats for ever). It runs on the one thread,
// between ticks, in the order the timers fall due.
class Timer : public EventDispatcher {
  public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count of firings back to zero.
    void reset();
    bool running() const { return _running; }
    int currentCount() const { return _count; }
    double delay() const { return _delay; }
    void setDelay(double ms);
    int repeatCount() const { return _repeat; }
    void setRepeatCount(int n) { _repeat = n; }

  private:
    friend class Application;
    void fire();

    double _delay;
    int _repeat;
    int _count = 0;
    bool _running = false;
    double _due = 0;
    std::uint64_t _serial = 0;
};

}  // namespace platform
