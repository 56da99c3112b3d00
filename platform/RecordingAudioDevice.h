#pragma once

#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

// A silent audio device on the virtual clock, for the headless backend: it keeps a log of what
// was played and lets channels end when their sound's length (read from a WAV header, else one
// second) times its plays has passed.
class RecordingAudioDevice : public AudioDevice {
  public:
    struct Play {
        int sound;
        int channel;
        int loops;
        double volume;
    };
    static constexpr int CHANNELS = 16;

    int loadSound(const std::vector<std::uint8_t>& bytes) override;
    int play(int sound, int loops, double volume) override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;
    void stopAll() override;
    bool isPlaying(int channel) const override;
    void collectFinished(std::vector<int>& finished) override;
    void advance(double ms) override;

    const std::vector<Play>& plays() const { return _plays; }
    double volume(int channel) const;

  private:
    struct Channel {
        bool busy = false;
        bool forever = false;
        double remaining = 0;
        double volume = 1;
    };
    std::vector<double> _lengths;
    Channel _channels[CHANNELS];
    std::vector<int> _finished;
    std::vector<Play> _plays;
};

}  // namespace platform
