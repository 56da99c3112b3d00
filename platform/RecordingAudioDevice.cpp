/*
 * Does the bookkeeping of playback without making a sound. loadSound reduces the bytes to a length
 * whose index is the handle, play puts the total time on the first free channel, and advance
 * counts it down. Channels that run out wait in a queue until collectFinished hands them over.
 */
#include "platform/RecordingAudioDevice.h"

#include <cstring>

namespace platform {
namespace {
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Length in milliseconds of a PCM WAV file, or a negative number when the bytes are not one.
double wavLength(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return -1;
    std::uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = le32(&b[at + 4]);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 16 <= b.size()) {
            byteRate = le32(&b[at + 16]);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // The length comes from the declared data size: 176400 bytes at 88200 per second give
            // 2000 ms. A data chunk met before a byte rate is known yields -1.
            return byteRate ? 1000.0 * size / byteRate : -1;
        }
        // RIFF chunks are padded to even length, so a 5-byte chunk advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return -1;
}
}  // namespace

int RecordingAudioDevice::loadSound(const std::vector<std::uint8_t>& bytes) {
    double length = wavLength(bytes);
    bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    // Ogg data is recognised by its first four bytes alone and not decoded.
    if (length < 0 && !ogg) return -1;
    _lengths.push_back(length < 0 ? 1000 : length);
    return int(_lengths.size()) - 1;
}

int RecordingAudioDevice::play(int sound, int loops, double volume) {
    if (sound < 0 || size_t(sound) >= _lengths.size()) return -1;
    for (int c = 0; c < CHANNELS; ++c) {
        if (_channels[c].busy) continue;
        // A 400 ms sound with 2 loops lasts 1200 ms. With loops at -1 the product is 0, but the
        // forever flag makes advance skip the channel.
        _channels[c] = {true, loops < 0, _lengths[size_t(sound)] * (loops + 1), volume};
        _plays.push_back({sound, c, loops, volume});
        return c;
    }
    return -1;
}

void RecordingAudioDevice::setVolume(int channel, double volume) {
    if (channel >= 0 && channel < CHANNELS) _channels[channel].volume = volume;
}

void RecordingAudioDevice::stop(int channel) {
    // A stopped channel is free at once and is not queued as finished.
    if (channel >= 0 && channel < CHANNELS) _channels[channel].busy = false;
}

void RecordingAudioDevice::stopAll() {
    for (Channel& c : _channels) c.busy = false;
}

bool RecordingAudioDevice::isPlaying(int channel) const {
    return channel >= 0 && channel < CHANNELS && _channels[channel].busy;
}

double RecordingAudioDevice::volume(int channel) const {
    return channel >= 0 && channel < CHANNELS ? _channels[channel].volume : 0;
}

void RecordingAudioDevice::advance(double ms) {
    for (int c = 0; c < CHANNELS; ++c) {
        Channel& ch = _channels[c];
        if (!ch.busy || ch.forever) continue;
        ch.remaining -= ms;
        if (ch.remaining <= 0) {
            ch.busy = false;
            _finished.push_back(c);
        }
    }
}

void RecordingAudioDevice::collectFinished(std::vector<int>& finished) {
    // Appends to what the caller's list already holds; clearing the queue afterwards reports each
    // ending once.
    finished.insert(finished.end(), _finished.begin(), _finished.end());
    _finished.clear();
}

}  // namespace platform
