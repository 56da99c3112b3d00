// The rating prompt seam of this build: the rating prompt over the desktop's rating extension,
// with the game's dictionary for its texts.
#pragma once

#include <memory>

#include "game/RatingPrompt.h"
#include "platform/app/Application.h"
#include "services/RateBoxExample.h"

namespace game {

class RateBoxAdapter : public RatingPrompt {
  public:
    explicit RateBoxAdapter(platform::Application& app) : _app(app) {}

    // One prompt per run: a second call keeps the first.
    void createRateBox(const std::optional<std::string>& argument) override;
    void enableInlineStoreView() override;
    bool areRatingConditionsMet() override;
    bool didRateCurrentVersion() override;
    void showRatingDialog() override;
    void incrementEventCounter() override;

    services::RateBoxExample* rateBox() const { return _rateBox.get(); }

  private:
    platform::Application& _app;
    std::unique_ptr<services::RateBoxExample> _rateBox;
};

}  // namespace game
