#pragma once

#include "platform/library/Library.h"

namespace game {

class GameRoot;

// The pose scripts of the small animated sprites that the screens are built from: the
// hand-over clips of the win screens, the lose screens' entrance clip, the instructions pages,
// the two-pose switch, the settings-button holder and the plain controls, and (through
// CareProps) the sprites of the care levels. Each contract is
// attached to its library class, so every instance (placed by the art or made by code) keeps
// it.
class AnimatedProps {
  public:
    // Hand-over clips move the game on when they reach this pose.
    static constexpr int HAND_OVER_POSE = 71;
    static constexpr int ENTRANCE_REST_POSE = 13;

    // Call before the library loads.
    static void install(platform::Library& library, GameRoot& root);
};

}  // namespace game
