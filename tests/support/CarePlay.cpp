/*
 * Plays a care level for the tests by finding its sprites by name and driving the pointer over
 * them. The constructor goes to the title, seeds the random draw and opens the level's frame. The
 * helpers keep no sprites but look them up on whatever screen is showing at that moment.
 */
#include "tests/support/CarePlay.h"

#include "platform/core/Random.h"
#include "platform/display/Sprite.h"

namespace game_tests {

using platform::Point;

CarePlay::CarePlay(int n, unsigned seed) : level(n) {
    run.toTitle();
    // Seeded after the title is reached, so draws made on the way there do not shift the level's.
    platform::Random::seed(seed);
    run.root->gotoAndStop("level" + std::to_string(n));
    run.t.ticks(1);
}

platform::Sprite* CarePlay::sprite(const std::string& name) {
    return run.root->screen()->child<platform::Sprite>(name);
}

Point CarePlay::centre(const std::string& name) {
    return testing_support::TestApp::centreOf(*run.root->screen()->getChildByName(name));
}

Point CarePlay::scrubSpot(int k) {
    return testing_support::TestApp::centreOf(*horse(k)->getChildByName("h_hit"));
}

void CarePlay::carry(const std::string& prop, Point to) {
    run.t.pressAt(centre(prop));
    run.t.moveTo(to);
    run.t.releaseAt(to);
}

void CarePlay::rub(Point at, int strokes) {
    // Strokes alternate 6 left and 6 right of the spot, so each after the first covers 12.
    for (int i = 0; i < strokes; ++i) run.t.moveTo({at.x + (i % 2 ? 6 : -6), at.y});
}

std::string CarePlay::propFor(int request) const {
    return "food" + std::to_string(request);
}

void CarePlay::onlyBubble(int k) {
    for (int other = 1; other <= 4; ++other)
        if (other != k && pop(other)) pop(other)->gotoAndStop("reast");
}

int CarePlay::ticksUntilLeft(int limit) {
    std::string label = run.root->currentLabel();
    // With a limit of 5, a label that changes on the fifth tick gives 5 and one that changes later
    // gives -1.
    for (int n = 0; n <= limit; ++n) {
        if (run.root->currentLabel() != label) return n;
        run.t.ticks(1);
    }
    return -1;
}

}  // namespace game_tests
