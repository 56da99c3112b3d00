#pragma once

#include <cmath>

#include "game/CareLevel.h"
#include "game/CareSettings.h"
#include "platform/core/Point.h"
#include "platform/core/Random.h"
#include "platform/display/Sprite.h"

// The busy care level the benchmarks measure, the same on every run: level 4 entered with
// chance seeded, then a loop of LOOP_TICKS ticks from one start. At the start of every loop
// each horse begins eating what its bubble asked for and each bubble's countdown starts again,
// so over a loop the horses chew, give hearts and crumbs, the bubbles count down and burst
// into stars when fed, while the hand goes round the stable on one path. No countdown runs
// out and the level never ends, however many ticks a benchmark asks for; its frames repeat
// loop after loop, so runs of any length measure the same scene.
class BusyLevelScene {
  public:
    // Long enough for a feeding to reach its award and its bubble's burst, short of a
    // countdown's end (CareLevel::COUNTDOWN_POSES).
    static constexpr int LOOP_TICKS = 120;
    static constexpr unsigned SEED = 4;

    // Before entering the level: the requests it draws follow from here.
    static void seedChance() { platform::Random::seed(SEED); }

    // Starts the loop again: every horse eating, every countdown from its first pose.
    static void arm(game::CareLevel& care) {
        for (int horse : care.settings().horses) {
            if (platform::Sprite* bubble = care.pop(horse)) bubble->gotoAndPlay(2);
            if (platform::Sprite* h = care.horse(horse))
                h->gotoAndStop(care.settings().feedingLabel(2));
        }
    }

    // Where the hand is on tick `n` of the loop, in design units.
    static platform::Point hand(int n) {
        double t = 2 * M_PI * (n % LOOP_TICKS) / LOOP_TICKS;
        return {640 + 300 * std::sin(2 * t), 400 + 150 * std::cos(3 * t)};
    }
};
