#pragma once

#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"

namespace platform {

class AudioDevice;

// The application's sounds by name and the channels playing them, over the backend's audio
// device (`app.service<SoundSystem>()`). Sounds come from bytes, from files, or, on first use of
// a name, from "<name>.wav" or "<name>.ogg" in the sounds folder. Ended channels are collected
// from the device and announced in pump(), so "soundComplete" always arrives on the main thread
// at the start of a tick. Unknown sounds and a full device give a null channel and a log line,
// never a failure the game must handle.
class SoundSystem : public Service {
  public:
    // A repeat count this large plays until stopped.
    static constexpr int LOOP_FOREVER = INT_MAX;

    explicit SoundSystem(Application& app);
    ~SoundSystem() override;

    void pump() override;

    // Registers (or replaces) a sound under `name`. Returns null, logged, when the bytes are not
    // a sound the device can play; a sound already known by that name then stays.
    std::shared_ptr<Sound> registerSound(const std::string& name,
                                         const std::vector<std::uint8_t>& bytes);
    std::shared_ptr<Sound> registerFile(const std::string& name, const std::filesystem::path& file);
    // Registers every .wav and .ogg file of a folder under its file name without the extension.
    // Returns the count of sounds registered.
    int registerFolder(const std::filesystem::path& folder);

    // Where sounds named on first use are looked for: "assets/sounds" of the working folder when
    // there is one, else that of the source tree.
    const std::filesystem::path& folder() const { return _folder; }
    void setFolder(std::filesystem::path folder);

    // The sound of that name, loaded from the sounds folder on first use; null (logged) when
    // there is none.
    std::shared_ptr<Sound> sound(const std::string& name);
    bool has(const std::string& name) const { return _sounds.count(name) > 0; }

    // Plays `loops` extra times after the first, each time from `startMs` into the sound, at a
    // volume of 0 to 1. Returns null, logged, for an unknown sound or when no channel is free.
    std::shared_ptr<SoundChannel> play(const std::string& name, double startMs = 0, int loops = 0,
                                       double volume = 1);
    std::shared_ptr<SoundChannel> play(const Sound& sound, double startMs = 0, int loops = 0,
                                       double volume = 1);
    // Stops every channel; none of them dispatches "soundComplete".
    void stopAll();

  private:
    friend class SoundChannel;
    void stopChannel(SoundChannel& channel);
    void setChannelVolume(SoundChannel& channel);
    double now() const { return _app.millisecondsSinceStart(); }

    Application& _app;
    AudioDevice& _device;
    std::filesystem::path _folder;
    std::map<std::string, std::shared_ptr<Sound>, std::less<>> _sounds;
    // Names already looked for in the folder and not found, so a repeated miss costs no disk.
    std::set<std::string, std::less<>> _missing;
    // The channel playing on each device channel, indexed by the device's channel number.
    std::vector<std::shared_ptr<SoundChannel>> _playing;
    std::vector<int> _finished;
    std::vector<std::shared_ptr<SoundChannel>> _completed;
};

}  // namespace platform
