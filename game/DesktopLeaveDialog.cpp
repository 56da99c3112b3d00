// The leave dialog of this build over services::LeaveUi.
#include "game/DesktopLeaveDialog.h"

namespace game {

DesktopLeaveDialog::~DesktopLeaveDialog() {
    // The dialog may still be on the display; it must go while the host it talks to is here.
    if (_leaveUi && _leaveUi->parent()) _leaveUi->parent()->removeChild(_leaveUi.get());
}

void DesktopLeaveDialog::createLeaveUi(platform::Stage& stage, GameRoot& root) {
    if (_leaveUi) return;
    _leaveHost = std::make_unique<GameLeaveHost>(root);
    _leaveUi = std::make_shared<services::LeaveUi>(stage, *_leaveHost);
}

}  // namespace game
