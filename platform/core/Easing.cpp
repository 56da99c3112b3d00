/*
 * Computes two easing curves from the share of time passed, without keeping any state.
 */
#include "platform/core/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {

double Easing::strongEaseOut(double t) {
    double u = t - 1;
    return u * u * u * u * u + 1;
}

double Easing::elasticEaseOut(double t, double amplitude, double period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    double p = period > 0 ? period : 0.3;
    double a = amplitude;
    double s;
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        // Either shift makes the sine term -1 at t = 0, so the curve starts at 0.
        s = p / (2 * std::numbers::pi) * std::asin(1 / a);
    }
    return a * std::pow(2, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi) / p) + 1;
}

}  // namespace platform
