#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// What sets one care level apart from the others: which horses take part, how many kinds of
// request their bubbles draw from, the lives, the score that wins, and how the hand's poses map
// onto requests and feeding states. Levels 1 to 4; anything else reads as level 1.
class CareSettings {
  public:
    static const CareSettings& of(int level);

    int level = 1;
    // The horses (and bubbles) of the level, in the order they are offered a delivery.
    std::vector<int> horses;
    int requestKinds = 4;
    // Bubble pose of the wash request (its shampoo step); 0 where there is no washing.
    int washPose = 0;
    // Poses of the lives meter that rest; the two after them play on to the check.
    int restingLives = 3;
    double threshold = 200;
    // Last pose of the bubble's end animation, where it checks the score.
    int endLastPose = 15;
    // Props in pick-up order, with the hand pose each one gives.
    std::vector<std::pair<std::string, int>> pickUps;

    int livesCheckPose() const { return restingLives + 3; }
    std::string label() const { return "level" + std::to_string(level); }
    std::string winLabel() const { return "congrats" + std::to_string(level); }
    std::string loseLabel() const { return "gameover" + std::to_string(level); }
    bool takesPart(int horse) const;
    // The bubble pose a carried tool serves: the shampoo (hand pose 10) serves the wash pose,
    // each later tool the step after; 0 where the level has no washing.
    int stepForTool(int handPose) const {
        return washPose && handPose >= 10 && handPose <= 13 ? handPose - 10 + washPose : 0;
    }
    // The request index that food or water carried in `handPose` satisfies; 0 for none.
    int requestFor(int handPose) const;
    // The horse label of the feeding state that request index `request` enters.
    std::string feedingLabel(int request) const;
};

}  // namespace game
