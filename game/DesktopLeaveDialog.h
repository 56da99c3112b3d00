// The leave dialog of this build: services::LeaveUi, talking to the game through GameLeaveHost.
#pragma once

#include <memory>

#include "game/GameLeaveHost.h"
#include "game/LeaveDialog.h"
#include "platform/app/Application.h"
#include "services/LeaveUi.h"

namespace game {

// Before createLeaveUi() there is no dialog, so resumeOn() and shown() answer false.
class DesktopLeaveDialog : public LeaveDialog {
  public:
    explicit DesktopLeaveDialog(platform::Application& app) : _app(app) {}
    ~DesktopLeaveDialog() override;
    DesktopLeaveDialog(const DesktopLeaveDialog&) = delete;
    DesktopLeaveDialog& operator=(const DesktopLeaveDialog&) = delete;

    void createLeaveUi(platform::Stage& stage, GameRoot& root) override;
    bool resumeOn() override { return _leaveUi && _leaveUi->resumeOn(); }
    // Being on the stage is the test, so no separate flag has to be kept in step.
    bool shown() override { return _leaveUi && _leaveUi->stage(); }
    bool backgroundMode() override {
        // Without a dialog, the application being inactive counts as background.
        return _leaveUi ? _leaveUi->backgroundMode() : !_app.active();
    }

  private:
    platform::Application& _app;
    // Declared before _leaveUi, which is built on a reference to it: members are destroyed in
    // reverse order, so the dialog's pointer is released first.
    std::unique_ptr<GameLeaveHost> _leaveHost;
    std::shared_ptr<services::LeaveUi> _leaveUi;
};

}  // namespace game
