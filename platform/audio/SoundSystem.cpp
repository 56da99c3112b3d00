/*
 * Loads sounds through the audio device, keeps them by name and ties each busy device channel to a
 * SoundChannel. play() fills the slot in _playing that has the device's channel number, and
 * pump(), stopAll() and stopChannel() empty it once end() was called. A lookup by name tries
 * _sounds, then the remembered misses, then the folder. pump() must run regularly, because
 * finished device channels are collected there and their listeners told.
 */
#include "platform/audio/SoundSystem.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/audio/AudioDevice.h"
#include "platform/core/AssetsFolder.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
std::filesystem::path defaultFolder() {
    std::error_code ec;
    std::filesystem::path local = std::filesystem::path("assets") / "sounds";
    // The error_code form returns false for a missing or unreadable path instead of throwing.
    if (std::filesystem::is_directory(local, ec)) return local;
    return AssetsFolder::find() / "sounds";
}

bool readFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A name from the game must not reach outside the sounds folder.
bool plainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
           name != "..";
}
}  // namespace

SoundSystem::SoundSystem(Application& app)
    : _app(app), _device(app.backend().audio()), _folder(defaultFolder()) {}

// Callers may hold channels longer than the system lives, so each one still playing is detached
// and keeps no pointer to it.
SoundSystem::~SoundSystem() {
    double t = now();
    for (auto& ch : _playing) {
        if (!ch) continue;
        _device.stop(ch->_deviceChannel);
        ch->detach(t);
    }
}

void SoundSystem::pump() {
    // The device appends to this list, so what the last tick left must go first.
    _finished.clear();
    _device.collectFinished(_finished);
    if (_finished.empty()) return;
    double t = now();
    for (int c : _finished) {
        if (c < 0 || size_t(c) >= _playing.size() || !_playing[size_t(c)]) continue;
        std::shared_ptr<SoundChannel>& ch = _playing[size_t(c)];
        // Ending comes before the dispatch, so a listener sees a channel that no longer plays and
        // rests at its full length.
        ch->end(true, t);
        // Moving the pointer here keeps the channel alive through its dispatch even if the caller
        // has dropped its own.
        _completed.push_back(std::move(ch));
        ch = nullptr;
    }
    // Every ended channel is out of the table before any listener runs, so listeners may play
    // or stop sounds freely.
    for (auto& ch : _completed) ch->dispatch(SoundChannel::SOUND_COMPLETE);
    _completed.clear();
}

std::shared_ptr<Sound> SoundSystem::registerSound(const std::string& name,
                                                  const std::vector<std::uint8_t>& bytes) {
    int handle = _device.loadSound(bytes);
    if (handle < 0) {
        Log::line("[Platform] SoundSystem: \"" + name + "\" is not a sound that can be played (" +
                  std::to_string(bytes.size()) + " bytes)");
        return nullptr;
    }
    auto made = std::make_shared<Sound>(name, handle, _device.soundLength(handle));
    // Replacing a name leaves the earlier Sound untouched for those who hold it; it still plays by
    // its old handle.
    _sounds[name] = made;
    _missing.erase(name);
    return made;
}

std::shared_ptr<Sound> SoundSystem::registerFile(const std::string& name,
                                                 const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(file, bytes)) {
        Log::line("[Platform] SoundSystem: cannot read sound file " + file.string());
        return nullptr;
    }
    return registerSound(name, bytes);
}

int SoundSystem::registerFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    if (ec) {
        Log::line("[Platform] SoundSystem: cannot list sounds in " + folder.string() + ": " +
                  ec.message());
        return 0;
    }
    // Sorted, so that of "x.ogg" and "x.wav" the same one wins on every system.
    std::vector<std::filesystem::path> files;
    for (; it != end; it.increment(ec)) {
        const auto& p = it->path();
        if (p.extension() == ".wav" || p.extension() == ".ogg") files.push_back(p);
    }
    // A later registration replaces an earlier one of the same name, so when both can be played
    // x.wav wins over x.ogg.
    std::sort(files.begin(), files.end());
    int count = 0;
    for (const auto& p : files)
        if (registerFile(p.stem().string(), p)) ++count;
    return count;
}

void SoundSystem::setFolder(std::filesystem::path folder) {
    // Setting the same folder again keeps the remembered misses. A new folder may hold those
    // names, so they are forgotten; sounds already loaded stay.
    if (folder == _folder) return;
    _folder = std::move(folder);
    _missing.clear();
}

std::shared_ptr<Sound> SoundSystem::sound(const std::string& name) {
    auto it = _sounds.find(name);
    if (it != _sounds.end()) return it->second;
    if (!_missing.count(name) && plainName(name)) {
        std::error_code ec;
        for (const char* ext : {".wav", ".ogg"}) {
            std::filesystem::path file = _folder / (name + ext);
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            // A .wav that cannot be read or played does not end the search; the .ogg is tried
            // next.
            if (auto made = registerFile(name, file)) return made;
        }
    }
    // Remembered misses and refused names also get here, so each request is logged but touches no
    // disk.
    _missing.insert(name);
    Log::line("[Platform] SoundSystem: no sound named \"" + name + "\"");
    return nullptr;
}

std::shared_ptr<SoundChannel> SoundSystem::play(const std::string& name, double startMs, int loops,
                                                double volume) {
    std::shared_ptr<Sound> s = sound(name);
    return s ? play(*s, startMs, loops, volume) : nullptr;
}

std::shared_ptr<SoundChannel> SoundSystem::play(const Sound& sound, double startMs, int loops,
                                                double volume) {
    // Negative offsets and NaN both become 0, as NaN fails the comparison.
    startMs = startMs > 0 ? startMs : 0;
    // A negative count means no repeats here: -1 plays once. Just LOOP_FOREVER is turned into the
    // device's endless -1 below.
    loops = std::max(loops, 0);
    volume = volume >= 0 ? std::min(volume, 1.0) : 0.0;
    int c = _device.play(sound.handle(), startMs, loops == LOOP_FOREVER ? -1 : loops, volume);
    if (c < 0) {
        Log::line("[Platform] SoundSystem: could not play \"" + sound.name() +
                  "\" (no free channel, or it starts past its end)");
        return nullptr;
    }
    // The constructor is private and open to this class as a friend, which std::make_shared could
    // not use.
    std::shared_ptr<SoundChannel> ch(
        new SoundChannel(*this, c, sound.name(), sound.length(), startMs, loops, volume, now()));
    // The table grows on demand: channel 5 needs a size of 6, and slots between stay null.
    if (size_t(c) >= _playing.size()) _playing.resize(size_t(c) + 1);
    // A device that hands out a channel again has ended what played there before.
    if (_playing[size_t(c)]) _playing[size_t(c)]->end(false, now());
    _playing[size_t(c)] = ch;
    return ch;
}

void SoundSystem::stopAll() {
    // The device is stopped first, which also drops ends it has not reported yet, so pump() will
    // not complete these channels later.
    _device.stopAll();
    double t = now();
    for (auto& ch : _playing) {
        if (!ch) continue;
        ch->end(false, t);
        ch = nullptr;
    }
}

// The slot may hold the last reference to the channel, so it is emptied at the very end; neither
// this method nor SoundChannel::stop() may touch the channel after that.
void SoundSystem::stopChannel(SoundChannel& channel) {
    int c = channel._deviceChannel;
    _device.stop(c);
    channel.end(false, now());
    // Compares the object as well as the number, so a slot that holds another playback is left
    // alone.
    if (c >= 0 && size_t(c) < _playing.size() && _playing[size_t(c)].get() == &channel)
        _playing[size_t(c)] = nullptr;
}

void SoundSystem::setChannelVolume(SoundChannel& channel) {
    _device.setVolume(channel._deviceChannel, channel.volume());
}

}  // namespace platform
