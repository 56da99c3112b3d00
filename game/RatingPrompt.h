// The rating prompt as the game sees it: made at start-up where advertising is supported, and
// asked on every entry of the title screen.
#pragma once

#include <optional>
#include <string>

namespace game {

class RatingPrompt {
  public:
    virtual ~RatingPrompt() = default;

    // Android builds it without an argument; other systems pass an empty string.
    virtual void createRateBox(const std::optional<std::string>& argument) = 0;
    virtual void enableInlineStoreView() = 0;
    virtual bool areRatingConditionsMet() = 0;
    virtual bool didRateCurrentVersion() = 0;
    virtual void showRatingDialog() = 0;
    virtual void incrementEventCounter() = 0;
};

}  // namespace game
