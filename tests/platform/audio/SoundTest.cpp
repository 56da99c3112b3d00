/*
 * Tests sound playback at two levels. The Sounds tests drive SoundSystem in a headless
 * application, where simulated ticks move the clock and a recording device shows which plays,
 * repeats and volumes arrived. The remaining tests use the devices directly: the recording one by
 * advancing its time by hand, the SDL_mixer one in real time on a dummy output. Most input is
 * built in memory by small WAV and Ogg writers, so lengths are known exactly. Ends of sounds pass
 * from the device's collectFinished to the code that polls it, and several tests depend on that
 * order.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SoundSystem.h"
#include "platform/backends/MixerAudioDevice.h"
#include "platform/core/Log.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::TestApp;

namespace {
// At 8000 samples a second each whole millisecond is exactly 8 frames, so lengths made with this
// rate can be compared without a tolerance.
constexpr int RATE = 8000;
constexpr double TICK_MS = 40;

// WAV numbers are stored low byte first. 8000 is 0x1F40, so put32 writes 40 1F 00 00.
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// A mono 16-bit WAV of a soft tone, `ms` long.
std::vector<std::uint8_t> wav(double ms, int rate = RATE) {
    // For 250 ms at 8000 Hz this gives 2000 frames, each one 2-byte sample.
    std::uint32_t frames = std::uint32_t(std::lround(ms * rate / 1000));
    std::vector<std::uint8_t> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts all that follows this field: 36 bytes of remaining header plus the
    // samples, so 4036 for 2000 frames.
    put32(b, 36 + frames * 2);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, std::uint32_t(rate));
    // The bytes per second, then the bytes per frame (2) and the bits per sample (16). They must
    // agree with each other for one 16-bit channel.
    put32(b, std::uint32_t(rate) * 2);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        put16(b, std::uint16_t(std::int16_t(3000 * std::sin(i * 0.3))));
    return b;
}

// One Ogg page: header, segment table, body.
void oggPage(std::vector<std::uint8_t>& b, std::uint64_t granule,
             const std::vector<std::uint8_t>& body) {
    b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 0});
    // The granule position takes eight bytes, low byte first. On the last page of a Vorbis stream
    // it is the total number of samples.
    for (int i = 0; i < 8; ++i) b.push_back(std::uint8_t(granule >> (8 * i)));
    for (int i = 0; i < 12; ++i) b.push_back(0);  // serial, sequence, checksum
    // One segment holds the whole body, and its length is a single byte. The body must stay below
    // 255 bytes, because a segment of 255 means that the packet goes on in the next one; the
    // bodies used here have 30 and 40.
    b.push_back(1);
    b.push_back(std::uint8_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

// The frame of an Ogg Vorbis stream: identification header and a last page whose granule
// position says how many samples there are.
std::vector<std::uint8_t> oggVorbis(std::uint32_t rate, std::uint64_t samples) {
    // The packet type and the name, four bytes of version, then one channel. The sample rate
    // follows at offset 12, and zeros fill the header up to its fixed 30 bytes.
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) id.push_back(std::uint8_t(rate >> (8 * i)));
    id.resize(30, 0);
    std::vector<std::uint8_t> b;
    oggPage(b, 0, id);
    // The body is filler and not real audio, so this stream is good for reading a length but not
    // for decoding.
    oggPage(b, samples, std::vector<std::uint8_t>(40, 0x55));
    return b;
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty vector, which shows up later as a failed load.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 1.5 s of a soft tone at 22050 Hz, encoded with libvorbisenc.
const std::filesystem::path TONE_OGG =
    std::filesystem::path(HS_SOURCE_DIR) / "tests" / "platform" / "data" / "tone.ogg";

class Sounds : public ::testing::Test {
  protected:
    void SetUp() override {
        // 1000 / 40 sets 25 frames a second, so one tick moves the clock by TICK_MS.
        t.stage().setFrameRate(int(1000 / TICK_MS));
        // The headless clock starts moving with the second tick.
        t.ticks(1);
        Log::setQuiet(true);
        Log::startCapture();
    }
    // Capture and quiet mode are set on Log as a whole and not on the fixture, so they are undone
    // here to keep them out of later tests.
    void TearDown() override {
        Log::stopCapture();
        Log::setQuiet(false);
    }
    SoundSystem& sounds() { return t.app().service<SoundSystem>(); }
    RecordingAudioDevice& device() { return t.backend().recordingAudio(); }
    double now() { return t.app().millisecondsSinceStart(); }

    TestApp t;
};
}  // namespace

TEST_F(Sounds, PlayByNameReachesTheDeviceWithItsRepeatsAndVolume) {
    auto pop = sounds().registerSound("pop", wav(250));
    ASSERT_TRUE(pop);
    EXPECT_DOUBLE_EQ(pop->length(), 250);
    EXPECT_TRUE(sounds().has("pop"));

    struct Case {
        int loops;
        double volume;
        int deviceLoops;
        double deviceVolume;
    };
    // The loop count is the number of extra repeats. A negative count such as -4 plays once,
    // LOOP_FOREVER reaches the device as -1, and volumes are held between 0 and 1, so 2 becomes 1
    // and -1 becomes 0.
    for (Case c : {Case{0, 0.5, 0, 0.5}, Case{3, 1, 3, 1}, Case{-4, 0.2, 0, 0.2},
                   Case{SoundSystem::LOOP_FOREVER, 2, -1, 1}, Case{1, -1, 1, 0}}) {
        SCOPED_TRACE(c.loops);
        auto ch = sounds().play("pop", 0, c.loops, c.volume);
        ASSERT_TRUE(ch);
        EXPECT_TRUE(ch->playing());
        EXPECT_EQ(ch->soundName(), "pop");
        const auto& p = device().plays().back();
        EXPECT_EQ(p.sound, pop->handle());
        EXPECT_EQ(p.loops, c.deviceLoops);
        EXPECT_DOUBLE_EQ(p.volume, c.deviceVolume);
        EXPECT_DOUBLE_EQ(ch->volume(), c.deviceVolume);
        EXPECT_TRUE(device().isPlaying(p.channel));
    }
}

TEST_F(Sounds, UnknownSoundGivesNoChannelAndOneLogLine) {
    size_t before = device().plays().size();
    EXPECT_EQ(sounds().play("neverRegistered"), nullptr);
    EXPECT_EQ(sounds().play("../escape", 0, 2), nullptr);
    EXPECT_EQ(device().plays().size(), before);
    // Two failed plays leave two lines, one for each, and nothing reaches the device.
    ASSERT_EQ(Log::captured().size(), 2u);
    EXPECT_EQ(Log::captured()[0], "[Platform] SoundSystem: no sound named \"neverRegistered\"");
    t.ticks(3);
}

TEST_F(Sounds, SoundsNamedOnFirstUseComeFromTheFolder) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("hs-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        auto bytes = wav(120);
        std::ofstream(dir / "moo.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // The first twelve bytes look like a WAV file, with RIFF at 0 and WAVE at 8, but no usable
        // chunks follow. The loader must look beyond the signature.
        std::ofstream(dir / "broken.wav", std::ios::binary) << "RIFF....WAVEjunk";
    }
    sounds().setFolder(dir);
    // The file exists already, yet has() reports loaded sounds and does not look in the folder.
    // The play below is what loads and registers it.
    EXPECT_FALSE(sounds().has("moo"));
    auto moo = sounds().play("moo");
    ASSERT_TRUE(moo);
    EXPECT_TRUE(sounds().has("moo"));
    EXPECT_DOUBLE_EQ(sounds().sound("moo")->length(), 120);

    EXPECT_EQ(sounds().play("broken"), nullptr);
    EXPECT_TRUE(Log::contains("\"broken\" is not a sound"));
    EXPECT_FALSE(sounds().has("broken"));
    std::filesystem::remove_all(dir);
}

TEST_F(Sounds, EndsByItselfAfterItsPlaysAndSaysSoOnceDuringATick) {
    sounds().registerSound("chime", wav(200));
    struct Case {
        double startMs;
        int loops;
        double playsFor;
    };
    // Each repeat starts at startMs again: from 50 ms with one repeat there are two plays of 150
    // ms, together 300. From 0 with two repeats there are three plays of 200 ms, together 600.
    for (Case c : {Case{0, 0, 200}, Case{0, 2, 600}, Case{50, 1, 300}}) {
        SCOPED_TRACE(c.loops);
        auto ch = sounds().play("chime", c.startMs, c.loops);
        ASSERT_TRUE(ch);
        double started = now();
        std::vector<double> completions;
        bool inTick = false;
        ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event& e) {
            // The flag is up just while ticks() runs, so an event sent from play() or from any
            // other moment would fail here.
            EXPECT_TRUE(inTick);
            EXPECT_EQ(e.target(), ch.get());
            completions.push_back(now());
        });
        // Forty ticks are 1600 ms, far beyond the longest case, so a second completion would have
        // time to appear.
        for (int i = 0; i < 40; ++i) {
            inTick = true;
            t.ticks(1);
            inTick = false;
            if (completions.empty()) {
                EXPECT_TRUE(ch->playing());
            }
        }
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_GE(completions[0] - started, c.playsFor);
        // The end is noticed on the first tick at or after it, so the delay stays under one tick.
        // A sound of 300 ms completes on the eighth tick, at 320 ms.
        EXPECT_LT(completions[0] - started, c.playsFor + TICK_MS);
        EXPECT_FALSE(ch->playing());
        EXPECT_DOUBLE_EQ(ch->position(), 200);
    }
}

TEST_F(Sounds, PositionCountsFromTheStartOfEachRepeat) {
    sounds().registerSound("loop", wav(1000));
    auto ch = sounds().play("loop", 0, 5);
    t.ticks(5);
    // Five ticks of 40 ms. Thirty more bring the total to 1400 ms, which is 400 ms into the second
    // play of a 1000 ms sound. After stop() the position stays where it was.
    EXPECT_DOUBLE_EQ(ch->position(), 200);
    t.ticks(30);
    EXPECT_NEAR(ch->position(), 400, 1e-6);
    ch->stop();
    t.ticks(4);
    EXPECT_NEAR(ch->position(), 400, 1e-6);
}

TEST_F(Sounds, ARepeatCountThatLargePlaysUntilStopped) {
    sounds().registerSound("shower", wav(300));
    bool completed = false;
    // 100000 repeats of 300 ms last more than eight hours, so ten seconds come nowhere near the
    // end in either case. A position below 300 shows that it still wraps at each repeat.
    for (int loops : {SoundSystem::LOOP_FOREVER, 100000}) {
        auto ch = sounds().play("shower", 0, loops);
        ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { completed = true; });
        t.ticks(250);  // ten seconds
        EXPECT_TRUE(ch->playing());
        EXPECT_LT(ch->position(), 300);
        ch->stop();
    }
    EXPECT_FALSE(completed);
}

TEST_F(Sounds, StoppedChannelsFallSilentAndNeverComplete) {
    sounds().registerSound("pop", wav(100));
    int completions = 0;
    auto listen = [&](const std::shared_ptr<SoundChannel>& ch) {
        ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++completions; });
    };
    auto a = sounds().play("pop");
    listen(a);
    t.ticks(1);
    a->stop();
    EXPECT_FALSE(a->playing());
    EXPECT_FALSE(device().isPlaying(device().plays().back().channel));
    // Stopping a channel a second time must be harmless.
    a->stop();

    auto b = sounds().play("pop", 0, 3);
    auto c = sounds().play("pop", 0, SoundSystem::LOOP_FOREVER);
    listen(b);
    listen(c);
    t.ticks(2);
    sounds().stopAll();
    EXPECT_FALSE(b->playing());
    EXPECT_FALSE(c->playing());
    for (int ch = 0; ch < RecordingAudioDevice::CHANNELS; ++ch)
        EXPECT_FALSE(device().isPlaying(ch));
    // 1600 ms is well past the natural end of all three sounds that have one: b, the longest,
    // would have needed 400 ms. Any completion still pending would have been sent by now.
    t.ticks(40);
    EXPECT_EQ(completions, 0);
}

TEST_F(Sounds, AListenerMayPlayTheNextSoundRightAway) {
    sounds().registerSound("pop", wav(100));
    std::shared_ptr<SoundChannel> next;
    auto first = sounds().play("pop");
    // The listener starts a play while completions are being sent, so the sound system must allow
    // its set of channels to change at that moment.
    first->addEventListener(SoundChannel::SOUND_COMPLETE,
                            [&](Event&) { next = sounds().play("pop"); });
    // The first sound lasts 100 ms and ends on the third tick, at 120 ms. The one started there
    // runs until 220, so it is still playing at 160.
    t.ticks(4);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->playing());
    EXPECT_FALSE(first->playing());
}

TEST_F(Sounds, VolumeChangesReachTheDevice) {
    sounds().registerSound("music", wav(500));
    auto ch = sounds().play("music", 0, 10);
    int channel = device().plays().back().channel;
    ch->setVolume(0.4);
    EXPECT_DOUBLE_EQ(device().volume(channel), 0.4);
    ch->setSoundTransform({1.6});
    EXPECT_DOUBLE_EQ(device().volume(channel), 1);
    EXPECT_EQ(ch->soundTransform(), SoundTransform{1});
    ch->stop();
    // After stop() the new volume is kept on the channel object but must not reach the device,
    // whose channel number may by then belong to another sound.
    ch->setVolume(0.1);
    EXPECT_DOUBLE_EQ(ch->volume(), 0.1);
    EXPECT_DOUBLE_EQ(device().volume(channel), 1);
}

TEST_F(Sounds, BytesThatAreNoSoundAreNotRegistered) {
    auto good = sounds().registerSound("click", wav(80));
    ASSERT_TRUE(good);
    std::vector<std::uint8_t> noRate = wav(80);
    // The sample rate sits at bytes 24 to 27 of the WAV header. A rate of zero would leave the
    // length undefined.
    std::memset(&noRate[24], 0, 4);
    std::vector<std::uint8_t> noVorbis = oggVorbis(22050, 1000);
    // The page header takes 27 bytes and its segment table one, so byte 28 is the first of the
    // Vorbis packet, the type byte that must be 1.
    noVorbis[28] = 'x';
    std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    for (const auto& bytes : {std::vector<std::uint8_t>{}, text, noRate, noVorbis}) {
        // Capturing starts afresh for each input, so the count of one line below belongs to this
        // input alone.
        Log::startCapture();
        EXPECT_EQ(sounds().registerSound("click", bytes), nullptr);
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_EQ(Log::captured()[0].rfind("[Platform] SoundSystem: \"click\"", 0), 0u);
    }
    // The sound that was there before is kept.
    ASSERT_TRUE(sounds().sound("click"));
    EXPECT_EQ(sounds().sound("click")->handle(), good->handle());
}

TEST_F(Sounds, OggVorbisLengthComesFromItsLastPage) {
    auto s = sounds().registerSound("neigh", oggVorbis(22050, 33075));
    ASSERT_TRUE(s);
    // 33075 samples at 22050 a second are 1.5 seconds.
    EXPECT_DOUBLE_EQ(s->length(), 1500);
    auto real = sounds().registerFile("tone", TONE_OGG);
    ASSERT_TRUE(real);
    EXPECT_DOUBLE_EQ(real->length(), 1500);
}

TEST_F(Sounds, AFullDeviceGivesNoChannelAndALogLine) {
    sounds().registerSound("pop", wav(100));
    std::vector<std::shared_ptr<SoundChannel>> all;
    for (int i = 0; i < RecordingAudioDevice::CHANNELS; ++i)
        all.push_back(sounds().play("pop", 0, SoundSystem::LOOP_FOREVER));
    for (auto& ch : all) ASSERT_TRUE(ch);
    EXPECT_EQ(sounds().play("pop"), nullptr);
    EXPECT_TRUE(Log::contains("[Platform] SoundSystem: could not play \"pop\""));
    // A stopped channel is free at once, without a tick in between. One that ends by itself has to
    // wait until its end is collected.
    all[3]->stop();
    EXPECT_TRUE(sounds().play("pop"));
}

TEST_F(Sounds, ThroughTheSoundItself) {
    auto s = sounds().registerSound("coin", wav(100));
    auto ch = s->play(0, 1, {0.7});
    ASSERT_TRUE(ch);
    EXPECT_EQ(device().plays().back().loops, 1);
    EXPECT_DOUBLE_EQ(device().plays().back().volume, 0.7);
}

TEST_F(Sounds, TheGameSoundsAllLoad) {
    sounds().setFolder(std::filesystem::path(HS_SOURCE_DIR) / "assets" / "sounds");
    struct Case {
        const char* name;
        double minMs, maxMs;
    };
    // The limits are ranges, so a sound can be replaced by one of similar length without changing
    // the test. Asking for a sound by name is enough to load it from the folder.
    for (Case c : {Case{"click", 20, 200}, Case{"hover", 10, 100}, Case{"coin", 200, 1000},
                   Case{"eat", 200, 1500}, Case{"drink", 200, 1500}, Case{"wrong", 150, 1000},
                   Case{"win", 500, 2500}, Case{"lose", 400, 2000}, Case{"shower", 1000, 4000},
                   Case{"music", 8000, 12000}, Case{"neigh", 400, 2000}}) {
        SCOPED_TRACE(c.name);
        auto s = sounds().sound(c.name);
        ASSERT_TRUE(s);
        EXPECT_GE(s->length(), c.minMs);
        EXPECT_LE(s->length(), c.maxMs);
    }
}

// The contract the sound system relies on: an end is reported once, a stopped play is never
// reported, and a channel is not handed out again before its end has been collected.
TEST(RecordingAudio, EndsAreReportedOnceAndChannelsWaitToBeCollected) {
    RecordingAudioDevice d;
    int s = d.loadSound(wav(100));
    int a = d.play(s, 0, 0, 1), b = d.play(s, 0, 0, 1);
    // Both 100 ms plays are now over but not collected, so the next play must get a third channel.
    d.advance(150);
    EXPECT_FALSE(d.isPlaying(a));
    int c = d.play(s, 0, 0, 1);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    // Stopping b after its end but before collection drops the pending report, which is why a
    // alone is handed over.
    d.stop(b);
    std::vector<int> finished;
    d.collectFinished(finished);
    EXPECT_EQ(finished, std::vector<int>{a});
    finished.clear();
    d.advance(150);
    d.collectFinished(finished);
    EXPECT_EQ(finished, std::vector<int>{c});
    finished.clear();
    d.collectFinished(finished);
    EXPECT_TRUE(finished.empty());
}

// The device on SDL_mixer, run on SDL's dummy output so it works without a sound card.
class MixerDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL chooses its audio driver when audio is initialised, so this has to be set before a
        // test creates its device.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::setQuiet(true);
        Log::startCapture();
    }
    void TearDown() override {
        Log::stopCapture();
        Log::setQuiet(false);
    }
};

TEST_F(MixerDevice, OpensLoadsPlaysAndStops) {
    MixerAudioDevice mixer;
    // The log is checked for being empty first, because reading its first line would otherwise be
    // out of range.
    ASSERT_TRUE(mixer.ok()) << (Log::captured().empty() ? "" : Log::captured()[0]);
    EXPECT_EQ(mixer.loadSound({}), -1);
    EXPECT_EQ(mixer.loadSound({'n', 'o', 'p', 'e'}), -1);

    int s = mixer.loadSound(wav(300, 22050));
    ASSERT_GE(s, 0);
    EXPECT_NEAR(mixer.soundLength(s), 300, 1);
    // A start at 400 ms lies beyond the end of a 300 ms sound, so no channel is given.
    EXPECT_EQ(mixer.play(s, 400, 0, 1), -1);

    int c = mixer.play(s, 100, 4, 0.5);
    ASSERT_GE(c, 0);
    EXPECT_TRUE(mixer.isPlaying(c));
    mixer.setVolume(c, 0.2);
    mixer.stop(c);
    EXPECT_FALSE(mixer.isPlaying(c));
    std::vector<int> finished;
    mixer.collectFinished(finished);
    EXPECT_TRUE(finished.empty());

    auto sounds = std::filesystem::path(HS_SOURCE_DIR) / "assets" / "sounds";
    for (const auto& file : {sounds / "music.wav", sounds / "shower.wav", TONE_OGG}) {
        auto bytes = readAll(file);
        int loaded = mixer.loadSound(bytes);
        ASSERT_GE(loaded, 0) << file;
        // The length of what the mixer loaded is compared with the length worked out from the
        // file's bytes. One millisecond is allowed for rounding and conversion.
        EXPECT_NEAR(mixer.soundLength(loaded), RecordingAudioDevice::lengthOf(bytes), 1) << file;
    }

    int forever = mixer.play(s, 0, -1, 1);
    ASSERT_GE(forever, 0);
    mixer.stopAll();
    EXPECT_FALSE(mixer.isPlaying(forever));
}

TEST_F(MixerDevice, ASoundThatEndsIsHandedOverOnce) {
    MixerAudioDevice mixer;
    ASSERT_TRUE(mixer.ok());
    int s = mixer.loadSound(wav(30, 22050));
    int c = mixer.play(s, 0, 1, 1);
    ASSERT_GE(c, 0);
    std::vector<int> finished;
    // The dummy output plays in real time on its own thread; wait for it, with a generous bound.
    for (int i = 0; i < 500 && finished.empty(); ++i) {
        SDL_Delay(10);
        mixer.collectFinished(finished);
    }
    ASSERT_EQ(finished, std::vector<int>{c});
    EXPECT_FALSE(mixer.isPlaying(c));
    SDL_Delay(50);
    finished.clear();
    mixer.collectFinished(finished);
    EXPECT_TRUE(finished.empty());
}

// While the first device is open, the second one cannot open and reports so in the log. It must
// still load sounds, give exact lengths and report ends in real time, so that callers waiting for
// an end are not left hanging.
TEST_F(MixerDevice, ASecondDeviceIsSilentButKeepsTime) {
    MixerAudioDevice first;
    ASSERT_TRUE(first.ok());
    MixerAudioDevice second;
    EXPECT_FALSE(second.ok());
    EXPECT_TRUE(Log::contains("[Platform] MixerAudioDevice:"));
    int s = second.loadSound(wav(20));
    ASSERT_GE(s, 0);
    EXPECT_DOUBLE_EQ(second.soundLength(s), 20);
    int c = second.play(s, 0, 0, 1);
    ASSERT_GE(c, 0);
    std::vector<int> finished;
    for (int i = 0; i < 500 && finished.empty(); ++i) {
        SDL_Delay(10);
        second.collectFinished(finished);
    }
    EXPECT_EQ(finished, std::vector<int>{c});
}
