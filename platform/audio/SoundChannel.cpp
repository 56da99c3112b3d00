/*
 * Tracks one playback and works out its position from the system's clock, without asking the
 * device. While _playing is set the position follows the time since _startedAt; end() then freezes
 * it in _restingPosition. stop() and setVolume() act through the SoundSystem until detach() cuts
 * that link.
 */
#include "platform/audio/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSystem.h"

namespace platform {

SoundChannel::SoundChannel(SoundSystem& system, int deviceChannel, std::string soundName,
                           double lengthMs, double startMs, int loops, double volume, double now)
    : _system(&system),
      _deviceChannel(deviceChannel),
      _soundName(std::move(soundName)),
      _length(lengthMs),
      _startMs(startMs),
      _loops(loops),
      _transform{volume},
      _startedAt(now) {}

SoundChannel::~SoundChannel() = default;

void SoundChannel::stop() {
    if (!_playing || !_system) return;
    _system->stopChannel(*this);
}

double SoundChannel::position() const {
    if (!_playing || !_system) return _restingPosition;
    return positionAt(_system->now());
}

double SoundChannel::positionAt(double now) const {
    double span = _length - _startMs;
    double elapsed = std::max(0.0, now - _startedAt);
    if (span <= 0) return _startMs;
    // The system stores its own endless count here, not the device's -1, so both forms are tested.
    bool forever = _loops < 0 || _loops == SoundSystem::LOOP_FOREVER;
    // The device reports the end at the next tick; until then the sound rests at its end.
    if (!forever && elapsed >= span * (double(_loops) + 1)) return _length;
    // With length 1000, start 400 and 700 ms elapsed, the span is 600 and the position 400 + 100 =
    // 500.
    return _startMs + std::fmod(elapsed, span);
}

void SoundChannel::setVolume(double volume) {
    // Written so that NaN fails the comparison and becomes 0.
    volume = volume >= 0 ? std::min(volume, 1.0) : 0.0;
    if (volume == _transform.volume) return;
    _transform.volume = volume;
    if (_playing && _system) _system->setChannelVolume(*this);
}

void SoundChannel::end(bool complete, double now) {
    _restingPosition = complete ? _length : positionAt(now);
    _playing = false;
}

void SoundChannel::detach(double now) {
    if (_playing) end(false, now);
    _system = nullptr;
}

}  // namespace platform
