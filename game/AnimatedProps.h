#pragma once

#include "game/PropsHost.h"
#include "platform/app/Application.h"

namespace game {

// The pose scripts of the small animated sprites that the screens are built from: the
// hand-over clips of the win screens, the lose screens' entrance clip, the instructions pages,
// the two-pose switch, the settings-button holder and the plain controls, and (through
// CareProps) the sprites of the care levels. Each contract is attached to its library class,
// so every instance (placed by the art or made by code) keeps it.
//
// A service of the application: the scripts go into its symbol library once, when the service
// is first used, whether or not the library is loaded by then. They act on the host attached
// at the time a pose is entered; without one they only rest.
class AnimatedProps : public platform::Service {
  public:
    // Hand-over clips move the game on when they reach this pose.
    static constexpr int HAND_OVER_POSE = 71;
    static constexpr int ENTRANCE_REST_POSE = 13;

    explicit AnimatedProps(platform::Application& app);

    // The game the props act on from now on; null detaches it.
    void attach(PropsHost* host) { _host = host; }
    PropsHost* host() const { return _host; }

  private:
    PropsHost* _host = nullptr;
};

}  // namespace game
