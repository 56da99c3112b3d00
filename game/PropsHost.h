// What the pose scripts of the library's animated props ask of the game around them.
#pragma once

#include <string>

#include "game/SoundBoard.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Sprite.h"

namespace game {

class CareLevel;

// The game root is the host; the props see only this.
class PropsHost {
  public:
    virtual ~PropsHost() = default;

    // The screen that shows, or null.
    virtual platform::Sprite* screen() const = 0;
    // The care level whose play screen shows, or null.
    virtual CareLevel* careLevel() const = 0;
    virtual SoundBoard& soundBoard() = 0;
    // The wash of horse 1 to 4 is over (its towel step done): the host's hor1_fun ... hor4_fun.
    virtual void horFun(int horse) = 0;
    virtual void gotoAndStop(const std::string& label) = 0;
    virtual void addHover(platform::DisplayObject& control) = 0;
    // The instructions are read to their end.
    virtual void levSelectFun() = 0;
    // The consent start-up puts its settings button inside `holder`.
    virtual void addConfigBtn(platform::DisplayContainer& holder) = 0;
};

}  // namespace game
