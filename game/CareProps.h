#pragma once

#include "platform/library/Library.h"

namespace game {

class AnimatedProps;

// The pose scripts of the care-level sprites: request bubbles, their countdown bars, points
// markers and end animations, the lives meters, the horses with their feeding reactions and
// washing progress, the hand and the pause control. Every sprite plays until a script stops
// it, so each pose where a sprite must rest has a script that says so.
//
// The scripts act on the screen that is showing and report to its CareLevel; on a sprite that
// is not on a care-level screen they only rest.
class CareProps {
  public:
    static constexpr int REACTION_STATES = 8;
    static constexpr int WASH_STEPS = 4;

    // Sound tick and award tick of horse `horse`'s feeding state `state` (1 to 8); {0, 0} for a
    // state the horse never enters.
    struct Timing {
        int sound = 0;
        int award = 0;
    };
    static Timing reactionTiming(int horse, int state);

    // The scripts act on the host that `props` has attached when a pose is entered.
    static void install(platform::Library& library, const AnimatedProps& props);
};

}  // namespace game
