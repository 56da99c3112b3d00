/*
 * Plays the music, the one-shot effects and the shower loop through the application's sound
 * system, keeping a channel for each kind so it can be stopped later. Whether music or effects are
 * on is read from the current frame of the two toggle sprites, with no flag beside it. The sounds
 * are null until setUp has run, and a request for one before that plays nothing.
 */
#include "game/SoundBoard.h"

namespace game {

namespace {

// An event whose target is not a display object gives the empty name, which matches neither toggle
// button.
const std::string& targetName(platform::Event& event) {
    static const std::string none;
    auto* target = dynamic_cast<platform::DisplayObject*>(event.target());
    return target ? target->name() : none;
}

}  // namespace

SoundBoard::SoundBoard(platform::Application& app, platform::SpritePtr musicToggle,
                       platform::SpritePtr effectsToggle)
    : snd_mc(std::move(musicToggle)),
      snd_mc1(std::move(effectsToggle)),
      _sounds(app.service<platform::SoundSystem>()) {}

void SoundBoard::setUp() {
    // Must come first: the resets below only drop the channels and would leave them playing.
    _sounds.stopAll();
    bgsound = _sounds.sound("bg1");
    bgChannel.reset();
    volumeAdjust = platform::SoundTransform{MUSIC_VOLUME};
    btnsound1 = _sounds.sound("btns");
    btnsound2 = _sounds.sound("btn");
    btnsound4 = _sounds.sound("cong");
    btnsound5 = _sounds.sound("shower");
    btnsound6 = _sounds.sound("points");
    btnsound7 = _sounds.sound("over");
    btnsound8 = _sounds.sound("wrongclick");
    btnsound9 = _sounds.sound("afterinjection");
    btnsound15 = _sounds.sound("injection");
    btnsound16 = _sounds.sound("pickup");
    btnsound17 = _sounds.sound("waterdrink");
    btnsoundChannel.reset();
    showersoundChannel.reset();
    bgsoundChannel();
}

void SoundBoard::startMusic() {
    // Never two music channels: a start always replaces the one before.
    stop(bgChannel);
    if (!bgsound) return;
    bgChannel = _sounds.play(*bgsound, 0, LOOPS);
}

void SoundBoard::bgsoundChannel() {
    stop(bgChannel);
    // Checked after the stop, so a call with the music off still silences it.
    if (!musicOn()) return;
    startMusic();
    if (bgChannel) bgChannel->setSoundTransform(volumeAdjust);
}

void SoundBoard::activateSound(bool on) {
    if (!on) {
        _sounds.stopAll();
        return;
    }
    // Only the music comes back; a shower loop cut by stopAll stays silent.
    if (musicOn()) startMusic();
}

void SoundBoard::music(platform::Event& event) {
    if (targetName(event) != "snd1_mc") return;
    // The frame still shows the state before this press: 1 means the music was on and now goes
    // off.
    if (snd_mc->currentFrame() == 1) {
        stop(bgChannel);
        snd_mc->gotoAndStop(2);
    } else {
        snd_mc->gotoAndStop(1);
        startMusic();
        // Each start makes a new channel, so the volume has to be set again.
        if (bgChannel) bgChannel->setSoundTransform(volumeAdjust);
    }
}

void SoundBoard::musicFun1(platform::Event& event) {
    if (targetName(event) != "snd1_mc1") return;
    if (snd_mc1->currentFrame() == 1) {
        snd_mc1->gotoAndStop(2);
        stopLastEffect();
        stopShower();
    } else {
        // Switching on starts nothing; the next request for an effect is heard.
        snd_mc1->gotoAndStop(1);
    }
}

void SoundBoard::effect(const std::shared_ptr<platform::Sound>& sound) {
    if (!effectsOn() || !sound) return;
    btnsoundChannel = _sounds.play(*sound);
}

void SoundBoard::showerSound(platform::Event*) {
    // One shower loop at most: a second start replaces the first, which would otherwise play
    // on unreachable into the next screens.
    stopShower();
    if (!effectsOn() || !btnsound5) return;
    showersoundChannel = _sounds.play(*btnsound5, 0, LOOPS);
}

void SoundBoard::stopShower() {
    stop(showersoundChannel);
}

void SoundBoard::stopLastEffect() {
    stop(btnsoundChannel);
}

void SoundBoard::stop(const std::shared_ptr<platform::SoundChannel>& channel) {
    if (channel) channel->stop();
}

}  // namespace game
