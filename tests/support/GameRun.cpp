/*
 * Launches the game root on a headless app and reads back what it asked the sound layer to play. A
 * test adjusts `services` after construction and before start(), which passes ownership to the
 * root and leaves `services` a bare pointer. musicPlaying() reads the root, so it needs start()
 * first.
 */
#include "tests/support/GameRun.h"

#include "platform/audio/SoundSystem.h"

namespace game_tests {

GameRun::GameRun(platform::DeviceInfo device) : t(1280, 768, std::move(device)) {
    _pending = std::make_shared<ScriptedGameServices>(t.app());
    services = _pending.get();
}

void GameRun::start() {
    root = std::make_shared<game::GameRoot>(t.app(), ScriptedGameServices::set(_pending));
    // The root holds them from here on, as it holds real services.
    _pending.reset();
    t.stage().addChild(root);
    root->start();
}

int GameRun::ticksUntil(const std::string& label, int limit) {
    // The label is checked before each tick, so 0 means the screen already shows.
    for (int n = 0; n <= limit; ++n) {
        if (root->currentLabel() == label) return n;
        t.ticks(1);
    }
    return -1;
}

void GameRun::toTitle() {
    if (!root) start();
    ticksUntil("title", 400);
}

std::vector<platform::RecordingAudioDevice::Play> GameRun::plays(const std::string& sound) {
    std::vector<platform::RecordingAudioDevice::Play> out;
    auto s = t.app().service<platform::SoundSystem>().sound(sound);
    if (!s) return out;
    for (const auto& p : audio().plays())
        if (p.sound == s->handle()) out.push_back(p);
    return out;
}

bool GameRun::musicPlaying() {
    const auto& channel = root->soundBoard().bgChannel;
    return channel && channel->playing();
}

double GameRun::musicVolume() {
    auto bg = plays("bg1");
    // -1 tells music that was never played from music at volume 0.
    return bg.empty() ? -1 : audio().volume(bg.back().channel);
}

}  // namespace game_tests
