// The leave dialog of this build over services::LeaveUi.
#include "game/DesktopLeaveDialog.h"

#include "tallybird/TallyBird.h"

namespace game {

DesktopLeaveDialog::~DesktopLeaveDialog() {
    // The dialog may still be on the display; it must go while the host it talks to is here.
    if (_leaveUi && _leaveUi->parent()) _leaveUi->parent()->removeChild(_leaveUi.get());
}

void DesktopLeaveDialog::createLeaveUi(platform::Stage& stage, GameRoot& root) {
    if (_leaveUi) return;
    _leaveHost = std::make_unique<GameLeaveHost>(root);
    _leaveUi = std::make_shared<services::LeaveUi>(stage, *_leaveHost);
    // Each time the dialog comes up it holds a strip of the maker's games; the client shows
    // nothing until it has started and a banner set has arrived.
    _leaveUi->setTallyBirdShow([](const services::LeaveUi::TallyBirdBanner& b) {
        if (!b.container) return;
        tallybird::TallyBird::show(b.type, b.x, b.y, b.width, b.height, *b.container, b.containerX,
                                   b.containerY, b.containerWidth, b.containerHeight,
                                   int(b.thumbnailSize));
    });
}

}  // namespace game
