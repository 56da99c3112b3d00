#pragma once

#include <memory>

#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundSystem.h"
#include "platform/audio/SoundTransform.h"
#include "platform/core/Event.h"
#include "platform/display/Sprite.h"

namespace game {

// All of the game's sound: the music loop, the one-shot effects, the shower loop and the two
// toggles that the player taps (music on/off, effects on/off). The toggles are the same two
// sprites for the whole run, so their state holds from screen to screen; pose 1 is on.
//
// Only the most recent one-shot effect can be stopped (through `btnsoundChannel`); earlier
// ones play to their end.
class SoundBoard {
  public:
    static constexpr int LOOPS = 1000;
    static constexpr double MUSIC_VOLUME = 0.4;

    SoundBoard(platform::Application& app, platform::SpritePtr musicToggle,
               platform::SpritePtr effectsToggle);

    // Title entry: stops all sound, makes the sounds and channels afresh and starts the music
    // if its toggle is on.
    void setUp();
    // (Re)starts the music from its beginning at 0.4, if the music toggle is on.
    void bgsoundChannel();
    // false: everything stops. true: the music starts again if its toggle is on, at the
    // volume it was made with (full): only the toggle, the title and a resume bring 0.4 back.
    void activateSound(bool on);

    // Pointer-down handlers for the whole game root: they act only when the pressed object is
    // the toggle's inner button ("snd1_mc", "snd1_mc1").
    void music(platform::Event& event);
    void musicFun1(platform::Event& event);

    bool musicOn() const { return snd_mc->currentFrame() == 1; }
    bool effectsOn() const { return snd_mc1->currentFrame() == 1; }

    // The effects; each ignores its optional event.
    void rollsound1(platform::Event* = nullptr) { effect(btnsound1); }
    void rollsound(platform::Event* = nullptr) { effect(btnsound2); }
    void congSound(platform::Event* = nullptr) { effect(btnsound4); }
    void showerSound(platform::Event* = nullptr);
    void pointss(platform::Event* = nullptr) { effect(btnsound6); }
    void gameover(platform::Event* = nullptr) { effect(btnsound7); }
    void wrongclicksound(platform::Event* = nullptr) { effect(btnsound8); }
    void afterinjsound(platform::Event* = nullptr) { effect(btnsound9); }
    void injectionsound(platform::Event* = nullptr) { effect(btnsound15); }
    void pickupsound(platform::Event* = nullptr) { effect(btnsound16); }
    void waterdrinksound(platform::Event* = nullptr) { effect(btnsound17); }
    void stopShower();
    void stopLastEffect();

    std::shared_ptr<platform::Sound> bgsound;
    std::shared_ptr<platform::SoundChannel> bgChannel;
    platform::SoundTransform volumeAdjust;
    std::shared_ptr<platform::Sound> btnsound1, btnsound2, btnsound4, btnsound5, btnsound6,
        btnsound7, btnsound8, btnsound9, btnsound15, btnsound16, btnsound17;
    std::shared_ptr<platform::SoundChannel> btnsoundChannel;
    std::shared_ptr<platform::SoundChannel> showersoundChannel;
    platform::SpritePtr snd_mc;
    platform::SpritePtr snd_mc1;

  private:
    void effect(const std::shared_ptr<platform::Sound>& sound);
    void startMusic();
    static void stop(const std::shared_ptr<platform::SoundChannel>& channel);

    platform::SoundSystem& _sounds;
};

}  // namespace game
