#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/GameRoot.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "tests/support/ScriptedGameServices.h"
#include "tests/support/TestApp.h"

namespace game_tests {

// One launch of the game on the headless backend with scripted services.
class GameRun {
  public:
    explicit GameRun(platform::DeviceInfo device = {});

    // Sets up the services, then runs the start-up.
    void start();
    // Runs ticks until the screen of `label` shows, at most `limit` ticks; the ticks it took,
    // or -1.
    int ticksUntil(const std::string& label, int limit);
    // From launch to the title screen with the services as scripted.
    void toTitle();

    // What the sound layer was asked to play of the sound of that name.
    std::vector<platform::RecordingAudioDevice::Play> plays(const std::string& sound);
    platform::RecordingAudioDevice& audio() { return t.backend().recordingAudio(); }
    // Whether the most recent play of the music is still going, and at what volume.
    bool musicPlaying();
    double musicVolume();

    testing_support::TestApp t;
    ScriptedGameServices* services;
    std::shared_ptr<game::GameRoot> root;

  private:
    std::shared_ptr<ScriptedGameServices> _pending;
};

}  // namespace game_tests
