// What a level or screen of the game may ask of the game around it.
#pragma once

#include <string>

#include "game/SoundBoard.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"

namespace game {

// The game root is the host; a level sees only this, so it cannot reach the services or the
// other screens.
class ScreenHost {
  public:
    virtual ~ScreenHost() = default;

    // The run's sounds and the two sound toggles.
    virtual SoundBoard& soundBoard() = 0;

    // The score of the care level being played.
    virtual double currentScore() const = 0;
    virtual void addScore(double points) = 0;

    // Gives a control the hover effect.
    virtual void addHover(platform::DisplayObject& control) = 0;
    // Where every pointer event of the display passes (capture and bubble), for a level that
    // follows the pointer anywhere.
    virtual platform::EventDispatcher& pointerEvents() = 0;

    // Something the game put up covers it (the leave dialog's question or resume panel, the
    // more-games screen, a house interstitial): a level stands still beneath it.
    virtual bool dialogUp() { return false; }

    // ---- Screen changes -----------------------------------------------------------------
    // Shows the screen of that label.
    virtual void gotoAndStop(const std::string& label) = 0;
    // The more-games button of a screen.
    virtual void moreFun(platform::Event& event) = 0;
    // The final screen's way back to the level select and its replay.
    virtual void menuFun_01(platform::Event& event) = 0;
    virtual void replayFun(platform::Event& event) = 0;
    // Care level `level` is won or lost: the root's win or lose routine of that level runs.
    virtual void endLevel(int level, bool won) = 0;
};

}  // namespace game
