// The dress-up level played through the pointer: picking categories, paging, carrying pieces
// onto the horse, and what the final screen shows afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/DressUpLevel.h"
#include "platform/core/Random.h"
#include "platform/display/Sprite.h"
#include "tests/support/GameRun.h"

using game::DressUpLevel;
using game_tests::GameRun;
using platform::Point;
using platform::Sprite;

namespace {

// Long enough for the slides and the piece button's entrance to settle.
constexpr int ENTRANCE_TICKS = 40;

// Each test gets its own GameRun, taken past the title and onto the settled dress-up level. The
// helpers look sprites up by path under the screen now showing, so the same ones read the final
// screen once the level has been left.
class DressUpLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run.toTitle();
        enterLevel();
    }

    // Jumps straight to the level by its label, so the levels before it need not be played. Tests
    // call it again to check a second entry.
    void enterLevel() {
        run.root->gotoAndStop("level5");
        run.t.ticks(ENTRANCE_TICKS);
    }

    // The path is resolved anew on each call, so no result outlives a change of screen by way of
    // this helper. A path that is missing or is no Sprite gives null, which pose() and at()
    // dereference unchecked.
    Sprite* part(const std::string& path) {
        return dynamic_cast<Sprite*>(run.root->screen()->find(path));
    }
    int pose(const std::string& path) { return part(path)->currentFrame(); }
    // Index i holds the frame of layer mc(i+1): worn()[0] is mc1, the layer of category 1. The
    // parameter lets the final screen's copy, saveMc.horseMc, be read in the same way.
    DressUpLevel::Outfit worn(const std::string& horse = "horseMc") {
        DressUpLevel::Outfit o{};
        for (size_t i = 0; i < o.size(); ++i) o[i] = pose(horse + ".mc" + std::to_string(i + 1));
        return o;
    }
    Point at(const std::string& path) { return part(path)->localToGlobal({0, 0}); }
    Point horseCentre() { return at("horseMc"); }

    // The prefix ties this to level5; taps on other screens go through run.t.tap with a full path.
    // A failed ASSERT ends this helper, not the test that called it.
    void tap(const std::string& path) {
        ASSERT_TRUE(run.t.tap("game.level5." + path)) << path;
        run.t.ticks(ENTRANCE_TICKS);
    }
    // Picks up the piece on the panel and lets it go at `to`.
    void carryTo(Point to) {
        Point from = at("panMc.Btn");
        run.t.pressAt(from);
        // The halfway point gives the level a pointer move between press and release, as a real
        // drag would.
        run.t.moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
        run.t.releaseAt(to);
    }
    // Shows piece `piece` of `category` on the panel by its icon and the next arrow.
    void choose(int category, int piece) {
        tap("icn_" + std::to_string(category));
        // An icon tap puts the panel on piece 1, so piece - 1 taps on the arrow are needed: piece
        // 3 takes two.
        for (int p = 1; p < piece; ++p) tap("panMc.aa1");
        ASSERT_EQ(pose("panMc"), category);
        ASSERT_EQ(pose("panMc.Btn"), piece);
    }
    // No ticks run after the release, so the caller sees the horse at the moment of the drop,
    // before the piece's entrance has played.
    void wear(int category, int piece) {
        choose(category, piece);
        carryTo(horseCentre());
    }

    GameRun run;
};

}  // namespace

TEST_F(DressUpLevelTest, EntryStartsUndressedWithTheHandEmpty) {
    // The bare layers rest one frame past their pieces: category 1 has 8 pieces and rests on 9,
    // category 2 has 5 and rests on 6.
    EXPECT_EQ(worn()[0], 9);
    EXPECT_EQ(worn()[1], 6);
    EXPECT_EQ(worn()[2], 6);
    EXPECT_EQ(worn()[3], 6);
    EXPECT_EQ(pose("mousepointer"), DressUpLevel::EMPTY_HAND);
    EXPECT_FALSE(part("panMc.aa2")->visible());
    EXPECT_TRUE(part("panMc.aa1")->visible());
    for (int n = 1; n <= 4; ++n) {
        Sprite* icon = part("icn_" + std::to_string(n));
        EXPECT_EQ(icon->currentFrame(), n);
        EXPECT_DOUBLE_EQ(icon->x(), 1081) << "slid into place";
    }
    EXPECT_DOUBLE_EQ(part("panMc")->x(), 90);
    // Everything the level shows rests until the player moves it.
    run.t.ticks(10);
    EXPECT_EQ(pose("panMc"), 1);
    EXPECT_EQ(pose("panMc.Btn"), 1);
    EXPECT_EQ(pose("mousepointer"), DressUpLevel::EMPTY_HAND);
}

TEST_F(DressUpLevelTest, TheHandCarriesThePieceAndADropOutsideChangesNothing) {
    choose(1, 3);
    DressUpLevel::Outfit before = worn();
    Point from = at("panMc.Btn");
    run.t.pressAt(from);
    // For a category 1 piece the hand's frame is the piece number plus 15, so piece 3 shows frame
    // 18.
    EXPECT_EQ(pose("mousepointer"), 3 + 15);
    EXPECT_FALSE(run.t.stage().pointerVisible());
    Point away{200, 700};
    run.t.moveTo(away);
    Point hand = at("mousepointer");
    EXPECT_DOUBLE_EQ(hand.x, away.x) << "the hand's origin follows the pointer";
    EXPECT_DOUBLE_EQ(hand.y, away.y);
    run.t.releaseAt(away);
    EXPECT_EQ(worn(), before);
    EXPECT_EQ(pose("mousepointer"), DressUpLevel::EMPTY_HAND);
    EXPECT_TRUE(run.t.stage().pointerVisible());
}

TEST_F(DressUpLevelTest, OnePiecePerCategoryAndCategoriesAddUp) {
    wear(1, 2);
    EXPECT_EQ(worn()[0], 2);
    // The piece bursts in on the layer and then shows as drawn.
    Sprite* saddle = part("horseMc.mc1");
    // This must be read before any tick, while the entrance is still running; 40 ticks later the
    // alpha has reached 1.
    EXPECT_LT(saddle->alpha(), 1);
    run.t.ticks(ENTRANCE_TICKS);
    EXPECT_TRUE(saddle->visible());
    EXPECT_DOUBLE_EQ(saddle->alpha(), 1);
    wear(1, 7);
    EXPECT_EQ(worn()[0], 7) << "the second saddle replaces the first";
    wear(2, 5);
    wear(3, 1);
    wear(4, 4);
    DressUpLevel::Outfit w = worn();
    EXPECT_EQ(w[0], 7);
    EXPECT_EQ(w[1], 5);
    EXPECT_EQ(w[2], 1);
    EXPECT_EQ(w[3], 4);
    EXPECT_EQ(pose("mousepointer"), DressUpLevel::EMPTY_HAND);
    EXPECT_TRUE(run.t.stage().pointerVisible());
}

TEST_F(DressUpLevelTest, ArrowsHideAtTheEndsOfEachCategory) {
    struct Case {
        int category, pieces;
    };
    for (Case c : {Case{1, 8}, Case{2, 5}}) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        tap("icn_" + std::to_string(c.category));
        Sprite* next = part("panMc.aa1");
        Sprite* prev = part("panMc.aa2");
        EXPECT_EQ(pose("panMc.Btn"), 1);
        EXPECT_TRUE(next->visible());
        EXPECT_FALSE(prev->visible());
        for (int p = 2; p <= c.pieces; ++p) {
            tap("panMc.aa1");
            EXPECT_EQ(pose("panMc.Btn"), p);
            EXPECT_TRUE(prev->visible());
            // The next arrow goes on the last piece: in category 1 it shows up to piece 7 and is
            // hidden on piece 8.
            EXPECT_EQ(next->visible(), p < c.pieces) << "piece " << p;
        }
        for (int p = c.pieces - 1; p >= 1; --p) {
            tap("panMc.aa2");
            EXPECT_EQ(pose("panMc.Btn"), p);
            EXPECT_TRUE(next->visible());
            EXPECT_EQ(prev->visible(), p > 1) << "piece " << p;
        }
        // Part-way through, a change of category starts over on the first piece.
        tap("panMc.aa1");
        // Two steps leave piece 3 showing, so the check for piece 1 after the next icon tap proves
        // a reset.
        tap("panMc.aa1");
    }
    tap("icn_1");
    EXPECT_EQ(pose("panMc.Btn"), 1);
    EXPECT_FALSE(part("panMc.aa2")->visible());
    EXPECT_TRUE(part("panMc.aa1")->visible());
}

TEST_F(DressUpLevelTest, PressingAnythingButThePieceButtonPicksUpNothing) {
    choose(2, 2);
    Point horse = horseCentre();
    for (const char* path : {"horseMc", "icn_3", "panMc.aa1", "finishBtn", "bg"}) {
        SCOPED_TRACE(path);
        // The background is pressed at a fixed stage point; the other paths are pressed at their
        // sprite's origin.
        Point p = std::string(path) == "bg" ? Point{300, 120} : at(path);
        run.t.pressAt(p);
        EXPECT_EQ(pose("mousepointer"), DressUpLevel::EMPTY_HAND);
        EXPECT_TRUE(run.t.stage().pointerVisible());
        run.t.moveTo(horse);
        run.t.releaseAt(horse);
        EXPECT_EQ(worn()[1], 6);
        // The press on finishBtn is let go over the horse, so it must not count as a tap and leave
        // the level.
        EXPECT_EQ(run.root->currentLabel(), "level5");
    }
}

TEST_F(DressUpLevelTest, EachEntryStartsFromTheStartingPoses) {
    wear(1, 4);
    wear(3, 2);
    choose(4, 3);
    run.t.pressAt(at("panMc.Btn"));  // leaving with a piece in the hand
    run.root->gotoAndStop("Levelselect");
    EXPECT_TRUE(run.t.stage().pointerVisible());

    platform::Random::seed(11);
    // Predicts the random mane. Seeding again with 11 rewinds the generator, so entering the level
    // draws the same number, provided the mane is its first draw. A draw of 0.6 gives floor(3.4),
    // which is frame 3.
    int mane = int(std::floor(platform::Random::next() * 4 + 1));
    platform::Random::seed(11);
    enterLevel();
    DressUpLevel::Outfit w = worn();
    EXPECT_EQ(w[0], 9);
    EXPECT_EQ(w[1], 6);
    EXPECT_EQ(w[2], 6);
    EXPECT_EQ(w[3], 6);
    EXPECT_EQ(w[4], mane);
    EXPECT_EQ(pose("panMc"), 1);
    EXPECT_EQ(pose("mousepointer"), DressUpLevel::EMPTY_HAND);
    EXPECT_FALSE(part("panMc.aa2")->visible());
    // The level works as on its first entry.
    wear(2, 3);
    EXPECT_EQ(worn()[1], 3);
}

TEST_F(DressUpLevelTest, FinalScreenShowsTheHorseAsDressed) {
    wear(1, 5);
    wear(2, 2);
    wear(4, 5);
    // Taken before finishBtn, because the level's horse can no longer be looked up once the final
    // screen shows.
    DressUpLevel::Outfit dressed = worn();
    tap("finishBtn");
    ASSERT_EQ(run.root->currentLabel(), "final");
    EXPECT_EQ(worn("saveMc.horseMc"), dressed);
    EXPECT_FALSE(run.plays("cong").empty());
    EXPECT_TRUE(run.services->called("setVisibility(false)"));

    // Back on the level the horse starts over; the final screen then shows that.
    ASSERT_TRUE(run.t.tap("game.final.menuBtn"));
    ASSERT_EQ(run.root->currentLabel(), "Levelselect");
    enterLevel();
    DressUpLevel::Outfit fresh = worn();
    tap("finishBtn");
    // The fresh outfit has 9, 6 and 6 where the first one had 5, 2 and 5, so a picture kept from
    // the earlier visit would fail here.
    EXPECT_EQ(worn("saveMc.horseMc"), fresh);
}
