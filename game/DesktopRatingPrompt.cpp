// The rating prompt seam of this build, without a prompt.
#include "game/DesktopRatingPrompt.h"

namespace game {

void DesktopRatingPrompt::createRateBox(const std::optional<std::string>&) {}

void DesktopRatingPrompt::enableInlineStoreView() {}

bool DesktopRatingPrompt::areRatingConditionsMet() {
    return false;
}

bool DesktopRatingPrompt::didRateCurrentVersion() {
    return false;
}

void DesktopRatingPrompt::showRatingDialog() {}

void DesktopRatingPrompt::incrementEventCounter() {}

}  // namespace game
