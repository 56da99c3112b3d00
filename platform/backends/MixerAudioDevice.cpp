#include "platform/backends/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {
// The mixer's end-of-channel callback carries no user data, and there is one mixer per process.
std::atomic<MixerAudioDevice*> g_device{nullptr};
}  // namespace

MixerAudioDevice::MixerAudioDevice(int frequency, int channels)
    : _silentClock(std::chrono::steady_clock::now()) {
    _done.reserve(4 * CHANNELS);
    _drained.reserve(4 * CHANNELS);
    _ended.reserve(CHANNELS);
    if (g_device.load()) {
        Log::line(
            "[Platform] MixerAudioDevice: sound output is in use by another device, "
            "playing silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::line(std::string("[Platform] MixerAudioDevice: no sound output (") + SDL_GetError() +
                  "), playing silently");
        return;
    }
    // Buffers of about 23 ms, as sounds start and stop on the tick.
    const int samples = frequency <= 22050 ? 512 : 1024;
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, channels, samples) != 0) {
        Log::line(std::string("[Platform] MixerAudioDevice: no sound output (") + Mix_GetError() +
                  "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&_frequency, &format, &channels);
    _frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    Mix_AllocateChannels(CHANNELS);
    g_device.store(this);
    Mix_ChannelFinished(&MixerAudioDevice::channelDone);
    _open = true;
}

MixerAudioDevice::~MixerAudioDevice() {
    // A silent device must leave the mixer alone, since another device may be using it.
    if (!_open) return;
    Mix_ChannelFinished(nullptr);
    g_device.store(nullptr);
    // Channels are halted before any chunk is freed, because the mixer reads the samples while
    // they play.
    Mix_HaltChannel(-1);
    for (int c = 0; c < CHANNELS; ++c) release(c);
    for (Mix_Chunk* chunk : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::channelDone(int channel) {
    MixerAudioDevice* self = g_device.load();
    if (!self) return;
    std::lock_guard<std::mutex> lock(self->_doneMutex);
    self->_done.push_back(channel);
}

void MixerAudioDevice::drain() {
    {
        // Never call into the mixer while holding this lock: the audio thread takes it while
        // holding the mixer's own.
        std::lock_guard<std::mutex> lock(_doneMutex);
        if (_done.empty()) return;
        // _drained is empty here, so the swap leaves _done empty, and both buffers keep their
        // capacity.
        _drained.swap(_done);
    }
    for (int c : _drained) {
        if (c < 0 || c >= CHANNELS) continue;
        Channel& ch = _channels[c];
        // A stopped play's report is used up first, so it can't pass for the end of a later play.
        if (ch.discard > 0) {
            --ch.discard;
        } else if (ch.state == State::Playing) {
            ch.state = State::Ended;
            _ended.push_back(c);
            release(c);
        }
    }
    _drained.clear();
}

void MixerAudioDevice::release(int channel) {
    Channel& ch = _channels[channel];
    if (!ch.offsetChunk) return;
    // The view borrows its samples from the loaded sound, so this frees the view and not the
    // samples.
    Mix_FreeChunk(ch.offsetChunk);
    ch.offsetChunk = nullptr;
}

int MixerAudioDevice::loadSound(const std::vector<std::uint8_t>& bytes) {
    if (!_open) return _silent.loadSound(bytes);
    if (bytes.empty()) return -1;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return -1;
    // The mixer leaves the source open when it does not know the format, so it is closed here.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk || chunk->alen == 0) {
        if (chunk) Mix_FreeChunk(chunk);
        return -1;
    }
    // The mixer converts in place, in a buffer sized for the conversion's widest step: for a
    // low-rate mono file several times the sound it ends with. Only the sound is kept.
    if (chunk->allocated) {
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(fitted);
    }
    _chunks.push_back(chunk);
    return int(_chunks.size()) - 1;
}

double MixerAudioDevice::soundLength(int sound) const {
    if (!_open) return _silent.soundLength(sound);
    if (sound < 0 || size_t(sound) >= _chunks.size()) return 0;
    // At 44100 Hz and 4 bytes a frame, 176400 bytes last 1000 ms.
    return 1000.0 * _chunks[size_t(sound)]->alen / (double(_frameBytes) * _frequency);
}

int MixerAudioDevice::play(int sound, double startMs, int loops, double volume) {
    if (!_open) return _silent.play(sound, startMs, loops, volume);
    if (sound < 0 || size_t(sound) >= _chunks.size()) return -1;
    drain();
    int c = 0;
    while (c < CHANNELS && !(_channels[c].state == State::Idle && _channels[c].discard == 0)) ++c;
    // With every channel playing, uncollected or still owed a report, the new sound is refused and
    // nothing is cut off.
    if (c == CHANNELS) return -1;

    Mix_Chunk* chunk = _chunks[size_t(sound)];
    Uint32 offset = 0;
    if (startMs > 0) {
        // Rounding down to whole frames keeps samples and stereo sides aligned: 500 ms at 44100 Hz
        // is 22050 frames, or 88200 bytes at 4 bytes each.
        double frames = std::floor(startMs * _frequency / 1000.0);
        if (frames * _frameBytes >= chunk->alen) return -1;
        offset = Uint32(frames) * Uint32(_frameBytes);
    }
    Mix_Chunk* played = chunk;
    if (offset > 0) {
        played = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (!played) return -1;
        _channels[c].offsetChunk = played;
    }
    // Set before the play starts, so no samples are heard at the channel's previous volume.
    Mix_Volume(c, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(c, played, loops) != c) {
        release(c);
        return -1;
    }
    _channels[c].state = State::Playing;
    return c;
}

void MixerAudioDevice::setVolume(int channel, double volume) {
    if (!_open) return _silent.setVolume(channel, volume);
    if (channel < 0 || channel >= CHANNELS || _channels[channel].state != State::Playing) return;
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::stop(int channel) {
    if (!_open) return _silent.stop(channel);
    if (channel < 0 || channel >= CHANNELS) return;
    drain();
    Channel& ch = _channels[channel];
    if (ch.state == State::Ended) {
        // An end not yet collected is withdrawn, so a stopped sound is never reported as finished.
        std::erase(_ended, channel);
    } else if (ch.state == State::Playing) {
        // Whether the halt below ends it or the audio thread got there first, exactly one
        // report for this play is still to come, and it is not a natural end.
        ++ch.discard;
        Mix_HaltChannel(channel);
        release(channel);
    }
    ch.state = State::Idle;
    // A halt reports at once, on this thread: take it in so the channel is free again.
    drain();
}

void MixerAudioDevice::stopAll() {
    for (int c = 0; c < CHANNELS; ++c) stop(c);
}

bool MixerAudioDevice::isPlaying(int channel) const {
    if (!_open) return _silent.isPlaying(channel);
    // State can lag until the next drain(), so the mixer is asked as well.
    return channel >= 0 && channel < CHANNELS && _channels[channel].state == State::Playing &&
           Mix_Playing(channel);
}

void MixerAudioDevice::collectFinished(std::vector<int>& finished) {
    if (!_open) {
        auto now = std::chrono::steady_clock::now();
        // Silent sounds move on by the wall time since the previous call, or since construction
        // the first time.
        _silent.advance(std::chrono::duration<double, std::milli>(now - _silentClock).count());
        _silentClock = now;
        return _silent.collectFinished(finished);
    }
    drain();
    for (int c : _ended) {
        _channels[c].state = State::Idle;
        finished.push_back(c);
    }
    _ended.clear();
}

}  // namespace platform
