#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Stage;
}

namespace privacy {

// The settings corner menu that carries the interpreter's privacy and consent buttons. It goes
// into the wrapper "BtnConfigMc" that a game screen hosts, settles into the corner of the
// stage it appears in when it goes on stage, and takes itself away as soon as its host changes
// pose or leaves the stage.
//
// Its own parts, by position: child 0 the menu (eight poses, two per corner: the odd one
// without the consent button, the even one with it; holders "btnPrv" and "btnCns"), child 1
// the toggle (pose 1 closed, 2 open).
class BtnConfig : public platform::Sprite {
  public:
    BtnConfig();
    ~BtnConfig() override;

    // A new wrapper "BtnConfigMc" holding a new settings button.
    static platform::SpritePtr makeWrapper();

    // 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left.
    int orientation() const { return _orientation; }
    platform::Sprite& menu() { return *_menu; }
    platform::Sprite& toggle() { return *_btnConfig; }

    // Quadrant of the stage that holds `point`; a point on a middle line gives 1.
    static int cornerOf(double x, double y, double stageWidth, double stageHeight);

  private:
    void setUp();
    void alignBtnConfig();
    void onTick();
    void onToggle();

    platform::SpritePtr _menu;
    platform::SpritePtr _btnConfig;
    platform::DisplayContainer* _host = nullptr;
    int _hostPose = 0;
    int _orientation = 1;
    platform::ListenerId _tickId = 0;
    std::weak_ptr<platform::DisplayObject> _tickStage;
    platform::ListenerId _toggleId = 0;
};

}  // namespace privacy
