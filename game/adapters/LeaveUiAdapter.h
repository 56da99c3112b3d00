// The leave dialog of this build: services::LeaveUi, talking to the game through its leave
// host.
#pragma once

#include <memory>

#include "game/LeaveDialog.h"
#include "platform/app/Application.h"
#include "services/LeaveUi.h"

namespace game {

class LeaveUiAdapter : public LeaveDialog {
  public:
    explicit LeaveUiAdapter(platform::Application& app) : _app(app) {}
    ~LeaveUiAdapter() override;
    // The destructor takes the dialog off the display, so a copy sharing it would remove it while
    // the other still used it.
    LeaveUiAdapter(const LeaveUiAdapter&) = delete;
    LeaveUiAdapter& operator=(const LeaveUiAdapter&) = delete;

    void createLeaveUi(platform::Stage& stage, services::LeaveHost& host) override;
    bool resumeOn() override { return _leaveUi && _leaveUi->resumeOn(); }
    // The dialog counts as shown while it is on a stage.
    bool shown() override { return _leaveUi && _leaveUi->stage(); }
    bool backgroundMode() override {
        // Before the dialog is made, the application being inactive counts as background.
        return _leaveUi ? _leaveUi->backgroundMode() : !_app.active();
    }

  private:
    platform::Application& _app;
    std::shared_ptr<services::LeaveUi> _leaveUi;
};

}  // namespace game
