#pragma once

#include <string>

#include "game/CareSettings.h"
#include "game/ScreenHost.h"
#include "platform/app/Application.h"
#include "platform/core/Event.h"
#include "platform/core/Point.h"
#include "platform/display/Sprite.h"

namespace game {

// The rules of one care level while its play screen shows: the hand that follows the pointer
// and carries props, deliveries to the horses, the washing strokes, the score, failed requests,
// the end checks and the pause. The sprites of the screen run the rules through their pose
// scripts (CareProps) and report here; the host (the game root) owns the level's win and lose
// routines by name and hands the pointer to it.
//
// "Over" always means that the bounding boxes overlap. Taking and letting go use the hand's
// grab zone, the finger, rather than the whole picture of the hand; rubbing and hiding the hand
// over controls use the whole picture.
class CareLevel {
  public:
    static constexpr int EMPTY_HAND = 1;
    static constexpr int SHOWER_HAND = 12;
    static constexpr int IDLE = 1;
    static constexpr int WASH_READY = 19;
    static constexpr int WASH_DONE = 25;
    static constexpr int COUNTDOWN_POSES = 500;
    static constexpr int FOOD_AWARD = 2;
    static constexpr int WATER_AWARD = 3;

    CareLevel(ScreenHost& host, platform::Application& app, platform::SpritePtr screen, int level);
    ~CareLevel();
    CareLevel(const CareLevel&) = delete;
    CareLevel& operator=(const CareLevel&) = delete;

    // The level start once the screen shows: the hand takes over from the system pointer.
    void start();
    const CareSettings& settings() const { return _settings; }
    const platform::Sprite* screen() const { return _screen.get(); }
    // True once the win or lose routine has run; nothing acts any more.
    bool finished() const { return _finished; }

    platform::Sprite* horse(int k) const;
    platform::Sprite* pop(int k) const;
    platform::Sprite* hand() const;
    // A named sprite of the screen: props, the bin, the lives meter, the pause control.
    platform::Sprite* part(const std::string& name) const;

    // The level's pointer handlers.
    void click(platform::Event& event);
    void down(platform::Event& event);
    void up(platform::Event& event);
    void move(platform::Event& event);
    void pauseFun();
    void resumeFun();
    // Paused, or under something the game put over it (the leave dialog, the more-games
    // screen): nothing that counts towards a loss moves, including what starts meanwhile (a
    // request drawn, an end animation begun). Under a cover the props take no presses and the
    // system pointer shows.
    bool standingStill() const { return _paused || _dialogUp; }

    // What the screen's sprites report.
    void award(int points);
    void countdownEnded(int horse, platform::Sprite& bubble);
    // A feeding reaction reached its award tick; `state` is the feeding state 1 to 8.
    void feedingAwarded(int horse, int state);
    // A washing step 1 to 3 reached its last pose.
    void stepDone(int horse, int step);
    // The towel step is done: the wash is over.
    void washDone(int horse);
    void endAnimationDone(platform::Sprite& bubble);
    void livesChecked();
    // The part of the win and lose routines that belongs to the level: empty hand, system
    // pointer back, horses idle, bubbles resting.
    void finish();

    // The prop that a horse in `pose` holds; empty for the idle state.
    static std::string propOfState(int pose);

  private:
    void follow(platform::Event& event);
    // The hand's origin goes to the pointer.
    void placeHand(platform::Point stagePoint);
    bool over(const platform::DisplayObject& other) const;
    // Whether the hand's grab zone (the finger under the pointer) is over `other`: what takes
    // props and lets go of them on a horse or the bin.
    bool grabs(const platform::DisplayObject& other) const;
    // The bin nods and glows: a held tool leaves the hand only there.
    void nodTheBin();
    // Whether the carried tool is over a scrub zone it can work on now.
    bool rubbingPlace() const;
    void deliver(int handPose);
    // Hides the hand while it is over a control that takes taps, so that the carried picture
    // never covers what is tapped.
    void hideOverControls();
    void rub();
    void showTheScore();
    // Stops (or starts again) the countdowns, the horses' bodies, the coins, the end
    // animations and a lives meter on its way to its check.
    void hold(bool still);
    // Every tick: keeps what started while standing still from moving, and follows the dialog.
    void tick();
    void win();
    void lose();

    ScreenHost& _host;
    platform::Application& _app;
    platform::SpritePtr _screen;
    const CareSettings& _settings;
    bool _finished = false;
    bool _paused = false;
    bool _dialogUp = false;
    platform::ListenerId _tick = 0;
};

}  // namespace game
