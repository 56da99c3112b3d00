// The leave dialog as the game sees it: made at start-up, then asked whether its resume panel
// is up and whether the application is in the background.
#pragma once

#include "platform/display/Stage.h"
#include "services/LeaveHost.h"

namespace game {

class LeaveDialog {
  public:
    virtual ~LeaveDialog() = default;

    // `host` is the game as the dialog reaches it; it outlives the dialog.
    virtual void createLeaveUi(platform::Stage& stage, services::LeaveHost& host) = 0;
    // The resume panel is up.
    virtual bool resumeOn() = 0;
    // The application is in the background as the dialog knows it.
    virtual bool backgroundMode() = 0;
    // Either panel (the leave question or the resume panel) covers the game.
    virtual bool shown() { return resumeOn(); }
};

}  // namespace game
