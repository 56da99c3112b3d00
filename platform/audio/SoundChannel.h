#pragma once

#include <string>

#include "platform/audio/SoundTransform.h"
#include "platform/core/EventDispatcher.h"

namespace platform {

class SoundSystem;

// One playback of a sound. Dispatches "soundComplete" once when the sound has played all its
// repeats by itself, on the main thread at the start of a tick; never after stop().
class SoundChannel : public EventDispatcher {
  public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    ~SoundChannel() override;

    // Ends the playback at once. Stopping a channel that has ended does nothing.
    void stop();
    bool playing() const { return _playing; }
    // Milliseconds into the sound, counted from its start again on every repeat; it rests where
    // the playback stopped or ended.
    double position() const;
    double volume() const { return _transform.volume; }
    // Takes effect on the sound as it plays; clamped to 0..1.
    void setVolume(double volume);
    SoundTransform soundTransform() const { return _transform; }
    void setSoundTransform(const SoundTransform& transform) { setVolume(transform.volume); }
    const std::string& soundName() const { return _soundName; }
    int loops() const { return _loops; }

  private:
    friend class SoundSystem;
    SoundChannel(SoundSystem& system, int deviceChannel, std::string soundName, double lengthMs,
                 double startMs, int loops, double volume, double now);
    double positionAt(double now) const;
    // Called by the system when the playback is over; `complete` when it ended by itself.
    void end(bool complete, double now);
    // The system goes away before the channel: the channel keeps its last state.
    void detach(double now);

    SoundSystem* _system;
    int _deviceChannel;
    std::string _soundName;
    double _length;
    double _startMs;
    int _loops;
    SoundTransform _transform;
    double _startedAt;
    double _restingPosition = 0;
    bool _playing = true;
};

}  // namespace platform
