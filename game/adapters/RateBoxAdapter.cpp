// The rating prompt seam of this build, handing each call to the prompt once it is made.
#include "game/adapters/RateBoxAdapter.h"

#include "localization/LocalizationGAMETITLE.h"

namespace game {

void RateBoxAdapter::createRateBox(const std::optional<std::string>& argument) {
    if (_rateBox) return;
    services::RateBoxExample::Arguments arguments;
    arguments.appId = argument;
    _rateBox =
        std::make_unique<services::RateBoxExample>(_app, &LocalizationGAMETITLE::INS(), arguments);
}

void RateBoxAdapter::enableInlineStoreView() {
    if (_rateBox) _rateBox->enableInlineStoreView();
}

bool RateBoxAdapter::areRatingConditionsMet() {
    return _rateBox && _rateBox->areRatingConditionsMet();
}

bool RateBoxAdapter::didRateCurrentVersion() {
    return _rateBox && _rateBox->didRateCurrentVersion();
}

void RateBoxAdapter::showRatingDialog() {
    if (_rateBox) _rateBox->showRatingDialog();
}

void RateBoxAdapter::incrementEventCounter() {
    if (_rateBox) _rateBox->incrementEventCounter();
}

}  // namespace game
