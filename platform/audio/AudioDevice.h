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
    // Length of a loaded sound in milliseconds (0 for an unknown handle).
    virtual double soundLength(int sound) const = 0;
    // Plays on a free channel from `startMs` into the sound (every repeat starts there too),
    // `loops` extra times after the first (-1: for ever), at a volume of 0 to 1. Returns the
    // channel, or -1 when none could be started.
    virtual int play(int sound, double startMs, int loops, double volume) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    // A stopped channel is never reported as finished.
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(int channel) const = 0;
    // Channels whose sound has ended by itself since the last call, in the order they finished.
    // A channel is not handed to a new play before its end has been collected here, so a
    // reported channel always means the play that was last started on it.
    virtual void collectFinished(std::vector<int>& finished) = 0;
    // Moves the device's idea of time on (the headless device plays on the virtual clock).
    virtual void advance(double ms) = 0;
};

}  // namespace platform
