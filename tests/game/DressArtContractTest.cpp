// What the dress-up level and the final screen rely on in the art: the classes, their poses and
// labels, and the instance names that the screens look up.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/display/Timeline.h"
#include "platform/library/Library.h"
#include "tests/support/TestApp.h"

using namespace platform;

namespace {

// One row of the table: a class and what the art has to give it. Parts are instance names, dotted
// where one sits inside another, as in "panMc.Btn". An empty list of parts or labels asks for
// nothing. The test compares poses exactly, not as a minimum.
struct Contract {
    std::string className;
    std::vector<std::string> parts;
    int poses;
    std::vector<std::string> labels;
};

const std::vector<std::string> LAYERS = {"mc1", "mc2", "mc3", "mc4", "mc5"};

// The names come in by value, so the loop edits a copy and LAYERS stays as it is for the next
// caller. "horseMc." with "mc1" gives "horseMc.mc1".
std::vector<std::string> withPrefix(const std::string& prefix, std::vector<std::string> names) {
    for (std::string& n : names) n = prefix + n;
    return names;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Contract>& contracts() {
    // Built on the first call and kept, so the returned reference stays valid. Layers 1 to 4 have
    // one pose more than the button of their category, for wearing nothing: 9 against 8, then 6
    // against 5. McDressLayer5 has no such pose and so no "none" label.
    static const std::vector<Contract> table = {
        {"McLevel5Screen",
         joined(
             {"horseMc", "icn_1", "icn_2", "icn_3", "icn_4", "panMc", "panMc.Btn", "panMc.aa1",
              "panMc.aa2", "finishBtn", "moreBtn", "mousepointer", "mousepointer.hitMc", "whiteMc"},
             withPrefix("horseMc.", LAYERS)),
         1,
         {}},
        {"McFinalScreen",
         joined({"saveMc", "bgMc", "horseMc", "btnSave", "btnWall", "tallybirdMc", "menuBtn",
                 "againBtn", "moreBtn2", "whiteMc"},
                withPrefix("horseMc.", LAYERS)),
         1,
         {}},
        {"McDressHorse", LAYERS, 1, {}},
        {"McDressLayer1", {}, 9, {"none"}},
        {"McDressLayer2", {}, 6, {"none"}},
        {"McDressLayer3", {}, 6, {"none"}},
        {"McDressLayer4", {}, 6, {"none"}},
        {"McDressLayer5", {}, 4, {}},
        {"McDressIcon", {}, 4, {}},
        {"McDressPanel", {"Btn", "aa1", "aa2"}, 4, {}},
        {"McDressPieceBtn1", {}, 8, {}},
        {"McDressPieceBtn2", {}, 5, {}},
        {"McDressPieceBtn3", {}, 5, {}},
        {"McDressPieceBtn4", {}, 5, {}},
        {"McDressHand", {"hitMc"}, 38, {}},
        {"McDressFinishBtn", {}, 1, {}},
        {"McFinalBackground", {}, 1, {}},
        {"McFinalMenuBtn", {}, 1, {}},
        {"McFinalAgainBtn", {}, 1, {}},
        {"McFinalSaveBtn", {}, 1, {}},
        {"McFinalWallpaperBtn", {}, 1, {}},
    };
    return table;
}

// One category of pieces: the layer that wears them, the panel's button that shows them, and
// the hand pose that carries piece P (P + offset).
struct Category {
    // Also the pose of McDressPanel that shows this category's button.
    int number;
    std::string layer;
    std::string button;
    // Pieces are numbered from 1 and match the poses of both the layer and the button; the layer's
    // pose after the last piece is the bare one.
    int pieces;
    // Each offset is the one before plus that category's pieces: 15 + 8 = 23, 23 + 5 = 28, 28 + 5
    // = 33. The last piece lands on 33 + 5 = 38, the hand's last pose, so a piece added to one
    // category shifts the offsets of those after it.
    int handOffset;
};
const std::vector<Category> CATEGORIES = {
    {1, "McDressLayer1", "McDressPieceBtn1", 8, 15},
    {2, "McDressLayer2", "McDressPieceBtn2", 5, 23},
    {3, "McDressLayer3", "McDressPieceBtn3", 5, 28},
    {4, "McDressLayer4", "McDressPieceBtn4", 5, 33},
};

// The classes the timeline places on `pose` under the instance name "piece".
std::vector<std::string> piecesOn(const Timeline& t, int pose) {
    std::vector<std::string> out;
    // Both ends of a placement's range count. Two placements over the same pose give two entries,
    // which the callers' size checks then catch.
    for (const Timeline::Placement& p : t.placements)
        if (p.name == "piece" && pose >= p.first && pose <= p.last) out.push_back(p.symbol);
    return out;
}

class DressArtContractTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _library = &_test.app().service<Library>();
        _library->load();
    }
    const Timeline& timelineOf(const std::string& className) {
        const Timeline* t = _library->timeline(className);
        if (!t) ADD_FAILURE() << className << " is not a sprite";
        static const Timeline none;
        return t ? *t : none;
    }
    testing_support::TestApp _test;
    // Borrowed from the app in _test and set in SetUp, so it must not be deleted here.
    Library* _library = nullptr;
};

TEST_F(DressArtContractTest, EveryClassHasItsPosesLabelsAndParts) {
    // Problems are gathered over the whole table and compared once at the end, so one run names
    // each broken class rather than stopping at the first.
    std::vector<std::string> problems;
    for (const Contract& c : contracts()) {
        for (std::string& p : _library->missing(c.className, c.parts, c.poses, c.labels))
            problems.push_back(std::move(p));
        // A pose too many would move the "nothing worn" pose away from the one code starts on.
        if (const Timeline* t = _library->timeline(c.className); t && t->poses != c.poses)
            problems.push_back(c.className + " has " + std::to_string(t->poses) + " poses, not " +
                               std::to_string(c.poses));
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(DressArtContractTest, LayersWearNothingOnTheirStartingPoseAndOnePieceOnEveryOther) {
    for (const Category& c : CATEGORIES) {
        const Timeline& layer = timelineOf(c.layer);
        // With 8 pieces the bare pose is 9, with 5 it is 6.
        const int start = c.pieces + 1;
        EXPECT_EQ(layer.poseOfLabel("none"), start) << c.layer;
        EXPECT_EQ(piecesOn(layer, start), std::vector<std::string>{}) << c.layer;
        std::set<std::string> seen;
        for (int p = 1; p <= c.pieces; ++p) {
            std::vector<std::string> worn = piecesOn(layer, p);
            // Has to be an ASSERT: worn[0] below would read past the end of an empty list.
            ASSERT_EQ(worn.size(), 1u) << c.layer << " pose " << p;
            EXPECT_TRUE(seen.insert(worn[0]).second) << c.layer << " repeats " << worn[0];
        }
    }
    // The mane is not in CATEGORIES because it has no bare pose: each of its poses must show one
    // piece. The set drops repeats, so its size equals the pose count only when no look comes
    // twice.
    const Timeline& mane = timelineOf("McDressLayer5");
    std::set<std::string> looks;
    for (int p = 1; p <= mane.poses; ++p) {
        std::vector<std::string> shown = piecesOn(mane, p);
        ASSERT_EQ(shown.size(), 1u) << "mane look " << p;
        looks.insert(shown[0]);
    }
    EXPECT_EQ(int(looks.size()), mane.poses) << "every mane look is its own";
}

TEST_F(DressArtContractTest, HandCarriesThePieceTheButtonShows) {
    const Timeline& hand = timelineOf("McDressHand");
    // The first 15 poses carry no piece, which is why category 1 starts at 15 + 1 = 16.
    for (int pose = 1; pose <= 15; ++pose)
        EXPECT_EQ(piecesOn(hand, pose), std::vector<std::string>{}) << "hand pose " << pose;
    for (const Category& c : CATEGORIES) {
        const Timeline& button = timelineOf(c.button);
        for (int p = 1; p <= c.pieces; ++p) {
            std::vector<std::string> shown = piecesOn(button, p);
            ASSERT_EQ(shown.size(), 1u) << c.button << " pose " << p;
            // Compares the symbol's class, not just its presence: piece 3 of category 2 is on
            // button pose 3 and must be the same class on hand pose 26. The size check above keeps
            // two empty lists from passing as a match.
            EXPECT_EQ(piecesOn(hand, p + c.handOffset), shown)
                << "category " << c.number << " piece " << p;
        }
    }
}

TEST_F(DressArtContractTest, PanelPosesAreCategoriesWithTheirOwnButton) {
    const Timeline& panel = timelineOf("McDressPanel");
    for (const Category& c : CATEGORIES) {
        std::vector<std::string> buttons;
        for (const Timeline::Placement& p : panel.placements)
            if (p.name == "Btn" && c.number >= p.first && c.number <= p.last)
                buttons.push_back(p.symbol);
        // Comparing whole lists also fails when a second "Btn" overlaps this pose.
        EXPECT_EQ(buttons, std::vector<std::string>{c.button}) << "panel pose " << c.number;
    }
}

TEST_F(DressArtContractTest, BothScreensShowTheSameHorse) {
    SpritePtr level = _library->createSprite("McLevel5Screen");
    SpritePtr final = _library->createSprite("McFinalScreen");
    ASSERT_TRUE(level && final);
    // The cast gives null both when the name is not found and when it is not a Sprite; the ASSERT
    // covers either case.
    auto* a = dynamic_cast<Sprite*>(level->find("horseMc"));
    auto* b = dynamic_cast<Sprite*>(final->find("horseMc"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->className(), b->className());
}

}  // namespace
