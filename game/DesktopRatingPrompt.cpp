// The rating prompt seam of this build, handing each call to the prompt once it is made.
#include "game/DesktopRatingPrompt.h"

#include "localization/LocalizationGAMETITLE.h"

namespace game {

void DesktopRatingPrompt::createRateBox(const std::optional<std::string>& argument) {
    if (_rateBox) return;
    services::RateBoxExample::Arguments arguments;
    arguments.appId = argument;
    _rateBox =
        std::make_unique<services::RateBoxExample>(_app, &LocalizationGAMETITLE::INS(), arguments);
}

void DesktopRatingPrompt::enableInlineStoreView() {
    if (_rateBox) _rateBox->enableInlineStoreView();
}

bool DesktopRatingPrompt::areRatingConditionsMet() {
    return _rateBox && _rateBox->areRatingConditionsMet();
}

bool DesktopRatingPrompt::didRateCurrentVersion() {
    return _rateBox && _rateBox->didRateCurrentVersion();
}

void DesktopRatingPrompt::showRatingDialog() {
    if (_rateBox) _rateBox->showRatingDialog();
}

void DesktopRatingPrompt::incrementEventCounter() {
    if (_rateBox) _rateBox->incrementEventCounter();
}

}  // namespace game
