#pragma once

// Desktop audio device over SDL2_mixer.
//   [x] WAV and Ogg Vorbis decoded from memory, converted to the output format once at load
//   [x] a fixed set of channels with repeat counts, start offsets and per-channel volume
//   [x] ends reported from the audio thread, handed to the main thread in collectFinished()
//   [x] silence on the wall clock, with one log line, when no sound output can be opened
//   [ ] streamed music (every sound is decoded whole; the game's sounds are small)

#include <chrono>
#include <mutex>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"

struct Mix_Chunk;

namespace platform {

class MixerAudioDevice : public AudioDevice {
  public:
    static constexpr int CHANNELS = 16;

    // Opens the system's default sound output. Only one device can be open at a time (the mixer
    // is one per process); a second one, like a machine without sound output, stays silent.
    // The mix is carried at the rate and channel count asked for, which the system's output then
    // makes its own: the game's sounds are mono at 22050 Hz or less and never panned, so mixing
    // them wider would only hold each decoded sound several times over.
    explicit MixerAudioDevice(int frequency = 22050, int channels = 1);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    // Whether sound is heard; false when the device fell back to silence.
    bool ok() const { return _open; }

    int loadSound(const std::vector<std::uint8_t>& bytes) override;
    double soundLength(int sound) const override;
    int play(int sound, double startMs, int loops, double volume) override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;
    void stopAll() override;
    bool isPlaying(int channel) const override;
    void collectFinished(std::vector<int>& finished) override;
    // Sound output keeps its own time; silence follows the wall clock instead.
    void advance(double) override {}

  private:
    static void channelDone(int channel);
    // Takes in the ends the audio thread has reported so far.
    void drain();
    void release(int channel);

    bool _open = false;
    int _frequency = 0;
    int _frameBytes = 0;
    std::vector<Mix_Chunk*> _chunks;
    enum class State { Idle, Playing, Ended };
    struct Channel {
        State state = State::Idle;
        // Reports the audio thread still owes for plays that were stopped, not ended.
        int discard = 0;
        // A view into a sound from its start offset, owned by the channel while it plays.
        Mix_Chunk* offsetChunk = nullptr;
    };
    Channel _channels[CHANNELS];

    // Filled by the audio thread; only this queue is shared with it.
    std::mutex _doneMutex;
    std::vector<int> _done;
    std::vector<int> _drained;
    // Natural ends taken in and not yet collected; their channels are not reused until then.
    std::vector<int> _ended;

    // Without sound output, the game still hears its sounds end on time.
    RecordingAudioDevice _silent;
    std::chrono::steady_clock::time_point _silentClock;
};

}  // namespace platform
