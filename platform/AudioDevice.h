#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The system's sound output as the runtime's sound layer sees it: decoded sounds by handle and a
// fixed set of playback channels.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Decodes a sound (WAV or Ogg Vorbis bytes). Returns a handle, or -1 when the bytes are not
    // a sound this device can play.
    virtual int loadSound(const std::vector<std::uint8_t>& bytes) = 0;
    // Plays on a free channel, `loops` extra times after the first (-1: for ever), at a volume
    // of 0 to 1. Returns the channel, or -1 when none could be started.
    virtual int play(int sound, int loops, double volume) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(int channel) const = 0;
    // Channels that have finished since the last call, in the order they finished.
    virtual void collectFinished(std::vector<int>& finished) = 0;
    // Moves the device's idea of time on (the headless device plays on the virtual clock).
    virtual void advance(double ms) = 0;
};

}  // namespace platform
