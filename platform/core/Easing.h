#pragma once

#include <functional>

namespace platform {

// Maps the share of a tween's time that has passed (0..1) to the share of the way travelled.
// Every curve starts at 0 and ends exactly at 1; some overshoot in between.
using EasingFunction = std::function<double(double)>;

// The curves the game's motions use, in the shapes of Flash's easing classes.
class Easing {
  public:
    static double none(double t) { return t; }
    // Quadratic: fast start, gentle stop.
    static double regularEaseOut(double t) { return t * (2 - t); }
    // Quintic: a quick dash that settles slowly.
    static double strongEaseOut(double t);
    // A spring that overshoots and rings down to rest. `period` is the ring's period as a share
    // of the duration (0 means 0.3); `amplitude` the first swing relative to the way travelled
    // (values below 1 mean 1).
    static double elasticEaseOut(double t, double amplitude = 0, double period = 0);
    static EasingFunction elasticEaseOutWith(double amplitude, double period) {
        return [amplitude, period](double t) { return elasticEaseOut(t, amplitude, period); };
    }
};

}  // namespace platform
