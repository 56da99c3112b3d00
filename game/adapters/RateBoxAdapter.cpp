// The rating prompt seam of this build, handing each call to the prompt once it is made.
#include "game/adapters/RateBoxAdapter.h"

#include "localization/LocalizationGAMETITLE.h"
#include "tallybird/ParentsGate.h"

namespace game {

void RateBoxAdapter::createRateBox(const std::optional<std::string>& argument) {
    if (_rateBox) return;
    services::RateBoxExample::Arguments arguments;
    arguments.appId = argument;
    _rateBox =
        std::make_unique<services::RateBoxExample>(_app, &LocalizationGAMETITLE::INS(), arguments);
    // The store page is a link out of the game like the promotion's: it waits for the parents'
    // gate when that is on.
    platform::Application* app = &_app;
    _rateBox->setLinkGate([app](std::function<void()> leave) {
        tallybird::ParentsGate::ask(app->stage(), std::move(leave));
    });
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
