// The rating prompt seam of this build, which has no rating prompt: its conditions are never
// met, so the title screen never asks.
#pragma once

#include "game/RatingPrompt.h"

namespace game {

class DesktopRatingPrompt : public RatingPrompt {
  public:
    void createRateBox(const std::optional<std::string>& argument) override;
    void enableInlineStoreView() override;
    bool areRatingConditionsMet() override;
    bool didRateCurrentVersion() override;
    void showRatingDialog() override;
    void incrementEventCounter() override;
};

}  // namespace game
