/*
 * Reads a duration from WAV or Ogg Vorbis headers and simulates playback channels that count it
 * down without making sound. A channel goes from Idle to Playing in play(), to Ended when
 * advance() uses up its time, and back to Idle in collectFinished() or stop(). A channel number is
 * in _finished exactly while its state is Ended, so code that changes one must change the other.
 * Handles are indexes into _lengths, which only grows, so a handle stays valid as long as the
 * device lives.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
std::uint32_t le16(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Walks the RIFF chunks after the 12-byte header. The format chunk must come before the data
// chunk, as its byte rate turns the data size into time: 88200 bytes at 176400 per second give 500
// ms.
double wavLength(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return -1;
    std::uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        size_t size = le32(&b[at + 4]);
        // Offsets count from the chunk's id, so its 8-byte header is included; 24 bytes cover the
        // fields read here.
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 24 <= b.size()) {
            // Channels and sample rate must make sense too, or no device could play it.
            if (le16(&b[at + 10]) == 0 || le32(&b[at + 12]) == 0) return -1;
            byteRate = le32(&b[at + 16]);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // A cut-off file plays what it has.
            size = std::min(size, b.size() - (at + 8));
            return byteRate ? 1000.0 * double(size) / byteRate : -1;
        }
        // Chunks are padded to an even size: one of 5 bytes moves the walk on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return -1;
}

// The first page must carry the Vorbis identification header (it holds the sample rate); the
// granule position of the last page is the count of samples in the stream.
double oggLength(const std::vector<std::uint8_t>& b) {
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4) != 0) return -1;
    // The page header is 27 bytes and a segment table whose length is in byte 26. With one segment
    // the packet starts at 28.
    size_t packet = 27 + size_t(b[26]);
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0)
        return -1;
    std::uint32_t rate = le32(&b[packet + 12]);
    if (b[packet + 11] == 0 || rate == 0) return -1;
    // Searches backwards so that the last page is met first. Starting 14 bytes before the end
    // leaves room for the marker and the 8-byte granule at offset 6.
    for (size_t at = b.size() - 14; at > 0; --at) {
        if (std::memcmp(&b[at], "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | b[at + 6 + size_t(i)];
        // Header pages have a granule of 0 and an unfinished page has -1: no length to tell.
        if (granule == 0 || granule == ~std::uint64_t(0)) return -1;
        // With a granule of 96000 at a rate of 48000 this gives 2000 ms.
        return 1000.0 * double(granule) / rate;
    }
    return -1;
}
}  // namespace

double RecordingAudioDevice::lengthOf(const std::vector<std::uint8_t>& bytes) {
    double wav = wavLength(bytes);
    // A WAV with an empty data chunk has length 0 and is still a WAV; just a negative result moves
    // on to Ogg.
    return wav >= 0 ? wav : oggLength(bytes);
}

int RecordingAudioDevice::loadSound(const std::vector<std::uint8_t>& bytes) {
    double length = lengthOf(bytes);
    if (length < 0) return -1;
    _lengths.push_back(length);
    return int(_lengths.size()) - 1;
}

double RecordingAudioDevice::soundLength(int sound) const {
    return sound >= 0 && size_t(sound) < _lengths.size() ? _lengths[size_t(sound)] : 0;
}

int RecordingAudioDevice::play(int sound, double startMs, int loops, double volume) {
    if (sound < 0 || size_t(sound) >= _lengths.size()) return -1;
    double span = _lengths[size_t(sound)] - std::max(0.0, startMs);
    if (span <= 0) return -1;
    for (int c = 0; c < CHANNELS; ++c) {
        // An Ended channel is passed over too, since its end has not been collected yet.
        if (_channels[c].state != State::Idle) continue;
        // A 1000 ms sound started at 400 with 2 loops lasts 600 * 3 = 1800 ms. For a negative loop
        // count the product means nothing, and advance() skips the channel because of its forever
        // flag.
        _channels[c] = {State::Playing, loops < 0, span * (double(loops) + 1), volume};
        _plays.push_back({sound, c, startMs, loops, volume});
        return c;
    }
    return -1;
}

void RecordingAudioDevice::setVolume(int channel, double volume) {
    if (valid(channel) && _channels[channel].state == State::Playing)
        _channels[channel].volume = volume;
}

void RecordingAudioDevice::stop(int channel) {
    if (!valid(channel) || _channels[channel].state == State::Idle) return;
    // An end still waiting must be withdrawn, or collectFinished() would report a stopped channel
    // and could set a newer play on it to Idle.
    if (_channels[channel].state == State::Ended) std::erase(_finished, channel);
    _channels[channel].state = State::Idle;
}

void RecordingAudioDevice::stopAll() {
    for (int c = 0; c < CHANNELS; ++c) stop(c);
}

bool RecordingAudioDevice::isPlaying(int channel) const {
    return valid(channel) && _channels[channel].state == State::Playing;
}

double RecordingAudioDevice::volume(int channel) const {
    return valid(channel) ? _channels[channel].volume : 0;
}

void RecordingAudioDevice::advance(double ms) {
    for (int c = 0; c < CHANNELS; ++c) {
        Channel& ch = _channels[c];
        if (ch.state != State::Playing || ch.forever) continue;
        ch.remaining -= ms;
        if (ch.remaining <= 0) {
            ch.state = State::Ended;
            _finished.push_back(c);
        }
    }
}

void RecordingAudioDevice::collectFinished(std::vector<int>& finished) {
    for (int c : _finished) {
        _channels[c].state = State::Idle;
        finished.push_back(c);
    }
    _finished.clear();
}

}  // namespace platform
