#pragma once

#include <string>

#include "game/CareLevel.h"
#include "platform/core/Point.h"
#include "platform/display/Sprite.h"
#include "tests/support/GameRun.h"

namespace game_tests {

// One care level on the headless backend, entered from the title with a seeded draw, played
// with pointer moves, presses and releases like a child's.
class CarePlay {
  public:
    CarePlay(int level, unsigned seed);

    game::CareLevel& care() { return *run.root->careLevel(); }
    platform::Sprite* sprite(const std::string& name);
    platform::Sprite* horse(int k) { return sprite("horse" + std::to_string(k)); }
    platform::Sprite* pop(int k) { return sprite("pop" + std::to_string(k)); }
    platform::Sprite* hand() { return sprite("mousepointer"); }
    platform::Sprite* eating(int k) { return horse(k)->child<platform::Sprite>("eat"); }
    platform::Sprite* progress(int k) { return horse(k)->child<platform::Sprite>("animMc"); }
    platform::Sprite* life(int k) { return pop(k)->child<platform::Sprite>("life"); }
    int livesPose() { return sprite("lives")->currentFrame(); }
    platform::Point centre(const std::string& name);
    // The middle of a horse's scrub zone.
    platform::Point scrubSpot(int k);

    // Presses on a prop and lets go over `to`.
    void carry(const std::string& prop, platform::Point to);
    void feed(const std::string& prop, int k) { carry(prop, centre("horse" + std::to_string(k))); }
    // Picks up a tool and strokes it to and fro over `at`, `strokes` movements, keeping it.
    void rub(platform::Point at, int strokes);
    // The prop that serves request `request` of this level's bubbles.
    std::string propFor(int request) const;
    // Rests every other bubble of the level, so that only this one's countdown runs.
    void onlyBubble(int k);
    // Ticks until the level's screen is left, at most `limit`; the ticks it took or -1.
    int ticksUntilLeft(int limit);
    int sounds(const std::string& name) { return int(run.plays(name).size()); }

    int level;
    GameRun run;
};

}  // namespace game_tests
