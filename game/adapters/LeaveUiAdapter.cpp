// The leave dialog of this build over services::LeaveUi.
#include "game/adapters/LeaveUiAdapter.h"

#include "tallybird/TallyBird.h"

namespace game {

LeaveUiAdapter::~LeaveUiAdapter() {
    // The dialog may still be on the display; it must go while the host it talks to is here.
    if (_leaveUi && _leaveUi->parent()) _leaveUi->parent()->removeChild(_leaveUi.get());
}

void LeaveUiAdapter::createLeaveUi(platform::Stage& stage, services::LeaveHost& host) {
    if (_leaveUi) return;
    _leaveUi = std::make_shared<services::LeaveUi>(stage, host);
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
