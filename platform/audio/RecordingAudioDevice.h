#pragma once

#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

// A silent audio device on the virtual clock, for the headless backend (and for desktops without
// sound output): it keeps a log of what was played and lets channels end once their sound's
// length, from its start offset, times its plays has passed. Lengths come from the WAV or Ogg
// Vorbis headers, so sounds end when they would have on a real device.
class RecordingAudioDevice : public AudioDevice {
  public:
    struct Play {
        int sound;
        int channel;
        double startMs;
        int loops;
        double volume;
    };
    static constexpr int CHANNELS = 16;

    int loadSound(const std::vector<std::uint8_t>& bytes) override;
    double soundLength(int sound) const override;
    int play(int sound, double startMs, int loops, double volume) override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;
    void stopAll() override;
    bool isPlaying(int channel) const override;
    void collectFinished(std::vector<int>& finished) override;
    void advance(double ms) override;

    const std::vector<Play>& plays() const { return _plays; }
    // The volume a channel plays at now (its last one once it has ended).
    double volume(int channel) const;

    // Length in milliseconds of WAV or Ogg Vorbis bytes, or a negative number when the bytes
    // are neither.
    static double lengthOf(const std::vector<std::uint8_t>& bytes);

  private:
    enum class State { Idle, Playing, Ended };
    struct Channel {
        State state = State::Idle;
        bool forever = false;
        double remaining = 0;
        double volume = 1;
    };
    static bool valid(int channel) { return channel >= 0 && channel < CHANNELS; }

    std::vector<double> _lengths;
    Channel _channels[CHANNELS];
    std::vector<int> _finished;
    std::vector<Play> _plays;
};

}  // namespace platform
