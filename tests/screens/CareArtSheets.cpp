// Contact sheets of the care-level art: each level's play screen, the horses in their states, the
// bubbles with every request, the hand, the props and the meters. Every cell must show its art;
// where pictures are asked for (tools/make-screenshots.sh) the sheets are written too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/library/Library.h"
#include "platform/text/TextField.h"
#include "tests/support/ContactSheet.h"

using namespace platform;
using testing_support::ContactSheet;

namespace {

// Goes down a path of instance names, setting each sprite on the way to a pose; a pose of 0
// leaves that sprite as it is.
Sprite* pose(Sprite& root, const std::vector<std::pair<std::string, int>>& path) {
    // An empty name poses the current sprite itself, which lets a path begin with the root. Order
    // matters, since each child is looked up only after its parent has taken its pose. A missing
    // child, or one that is no Sprite, ends the walk with null, and poses already set stay.
    Sprite* s = &root;
    for (const auto& [name, p] : path) {
        if (!name.empty()) {
            s = dynamic_cast<Sprite*>(s->getChildByName(name));
            if (!s) return nullptr;
        }
        if (p > 0) s->gotoAndStop(p);
    }
    return s;
}

// GoogleTest builds a new fixture for each test, so every sheet test loads its own library and
// shares no sprites with another.
class CareArtSheets : public ::testing::Test {
  protected:
    void SetUp() override { _library.load(); }
    SpritePtr make(const std::string& name) {
        SpritePtr s = _library.createSprite(name);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    // A play screen as the player sees it once the white entrance has faded: the game takes the
    // overlay away by a transition, which a screen made straight from the library has not run.
    SpritePtr makeScreen(const std::string& name) {
        SpritePtr screen = make(name);
        if (!screen) return screen;
        DisplayObject* white = screen->getChildByName("whiteMc");
        EXPECT_NE(white, nullptr) << name << " lost its white entrance";
        if (white) white->setVisible(false);
        return screen;
    }
    Library _library;
};

TEST_F(CareArtSheets, LevelScreens) {
    for (int level = 1; level <= 4; ++level) {
        SpritePtr screen = makeScreen("McLevel" + std::to_string(level));
        ASSERT_NE(screen, nullptr);
        // Mid-game: different requests, countdowns part gone, a horse eating, a wash under way.
        int request = 1;
        // The request number moves on only for bubbles the screen really has. Levels 1 and 2 count
        // 1, 2, 3, levels 3 and 4 count 1, 3, 5, so that the later levels show a wider spread.
        // Request 1 puts the countdown at pose 170, request 2 at 280.
        for (int h = 1; h <= 4; ++h) {
            auto* bubble = dynamic_cast<Sprite*>(screen->getChildByName("pop" + std::to_string(h)));
            if (!bubble) continue;
            bubble->gotoAndStop(request);
            pose(*bubble, {{"life", 60 + 110 * request}});
            request += level >= 3 ? 2 : 1;
        }
        // Level 2 serves its own foods, from the horse's "food5" state on.
        pose(*screen, {{"horse1", level == 2 ? 11 : 3}, {"eat", 24}});
        // Pose 21 is the sponge state listed in HorsesInTheirStates; washing is shown from level 3
        // on.
        if (level >= 3) pose(*screen, {{"horse3", 21}, {"animMc", 12}});
        pose(*screen, {{"lives", 2}});
        pose(*screen, {{"mousepointer", level == 2 ? 6 : 2}});
        if (auto* score = dynamic_cast<TextField*>(screen->getChildByName("score_txt")))
            score->setText(std::to_string(level * 60));
        // One cell the size of a whole play screen, so each level gets a picture of its own.
        ContactSheet sheet(1, 1, 1280, 798);
        sheet.add(*screen, 0, 0, 1, "level " + std::to_string(level));
        sheet.finish("care-level" + std::to_string(level) + ".png");
    }
}

TEST_F(CareArtSheets, HorsesInTheirStates) {
    struct Cell {
        std::string caption;
        int pose;
        std::string inner;
        int innerPose;
    };
    // The horse's food states lie two poses apart, at 2n + 1: food1 is 3, food3 is 7, food4 is 9
    // and food8 is 17. The second number is the pose of the animation inside that state, chosen to
    // catch a telling moment.
    const std::vector<Cell> cells = {
        {"stand", 1, "horse", 20},        {"blink", 1, "horse", 52},
        {"food1 eats", 3, "eat", 26},     {"food3 eats", 7, "eat", 40},
        {"food4 drinks", 9, "eat", 30},   {"food8 ends", 17, "eat", 56},
        {"shampoo 12", 19, "animMc", 12}, {"shampoo 25", 19, "animMc", 25},
        {"sponge 13", 21, "animMc", 13},  {"shower 13", 23, "animMc", 13},
        {"towel 5", 25, "animMc", 5},     {"towel 25", 25, "animMc", 25}};
    // The columns follow the list and the rows are the four horses: 12 cells by 4 now, and a new
    // entry widens the sheet by itself.
    ContactSheet sheet(int(cells.size()), 4, 250, 250);
    for (int n = 1; n <= 4; ++n) {
        for (const Cell& c : cells) {
            // A new horse for every cell, so no pose is left over from the cell before.
            SpritePtr horse = make("McHorse" + std::to_string(n));
            ASSERT_NE(horse, nullptr);
            // The outer state must come first: the inner animation is then looked for in the state
            // the horse has just taken.
            pose(*horse, {{"", c.pose}, {c.inner, c.innerPose}});
            sheet.add(*horse, 105, 205, 0.58, "horse" + std::to_string(n) + " " + c.caption);
        }
    }
    sheet.finish("care-horses.png");
}

TEST_F(CareArtSheets, AnimationsOverTime) {
    struct Row {
        std::string horse;
        int state;
        std::string inner;
        std::vector<int> poses;
    };
    // Each row needs ten poses to fill the sheet's ten columns. They are spaced unevenly, closer
    // together where more changes are to be seen.
    const std::vector<Row> rows = {
        {"McHorse1", 3, "eat", {1, 4, 8, 12, 20, 30, 42, 50, 56, 60}},
        {"McHorse2", 9, "eat", {1, 8, 17, 25, 40, 60, 80, 86, 94, 100}},
        {"McHorse3", 19, "animMc", {1, 4, 7, 10, 13, 16, 19, 22, 24, 25}},
        {"McHorse4", 23, "animMc", {1, 4, 7, 10, 13, 16, 19, 22, 24, 25}},
        {"McHorse4", 1, "horse", {1, 10, 20, 30, 40, 50, 52, 54, 56, 60}}};
    ContactSheet sheet(10, int(rows.size()), 300, 290);
    for (const Row& r : rows) {
        for (int p : r.poses) {
            SpritePtr horse = make(r.horse);
            pose(*horse, {{"", r.state}, {r.inner, p}});
            sheet.add(*horse, 130, 240, 0.75,
                      r.horse + " pose " + std::to_string(r.state) + " " + r.inner + " " +
                          std::to_string(p));
        }
    }
    sheet.finish("care-animations.png");
}

TEST_F(CareArtSheets, BubblesWithEveryRequest) {
    ContactSheet sheet(11, 4, 190, 200);
    for (int level = 1; level <= 4; ++level) {
        std::string name = "McLevel" + std::to_string(level) + "Bubble1";
        // The number of poses comes from the library, so the loops below adapt when a level's
        // bubble gains or loses a request.
        const Timeline* t = _library.timeline(name);
        ASSERT_NE(t, nullptr) << name;
        // The last pose, "reast", is empty on purpose: the level is over.
        for (int p = 1; p < t->poses; ++p) {
            SpritePtr bubble = make(name);
            bubble->gotoAndStop(p);
            // The countdown is further along with every request, 40 at the first and 200 at the
            // fifth, so one row shows many of its stages.
            pose(*bubble, {{"life", 40 * p}});
            // Not every pose needs to contain these children; pose() returns null for an absent
            // one and changes nothing.
            pose(*bubble, {{"end", 5}});
            if (p == 3) pose(*bubble, {{"scores", 2}});
            if (p == 4) pose(*bubble, {{"scores", 3}});
            sheet.add(*bubble, 95, 96, 0.95,
                      "L" + std::to_string(level) + " " + std::to_string(p) + " " +
                          bubble->currentLabel());
        }
        // Fills the rest of the row with the countdown meter alone, so each level takes 11 cells.
        // With 9 poses there are 8 bubbles, then meters for columns 9, 10 and 11.
        for (int p = t->poses; p <= 11; ++p) {
            SpritePtr life = make("McLife" + std::to_string(level));
            // The meter's pose depends on the column and not on the level, so meters below one
            // another can be compared: column 9 is at 300 on any row that reaches it.
            life->gotoAndStop(p <= 7 ? 1 : p == 8 ? 200 : p == 9 ? 300 : p == 10 ? 450 : 500);
            sheet.add(*life, 95, 80, 1.2, "life " + std::to_string(life->currentFrame()));
        }
    }
    sheet.finish("care-bubbles.png");
}

TEST_F(CareArtSheets, HandPoses) {
    ContactSheet sheet(10, 4, 130, 150);
    // 38 poses on a sheet of 40 cells; the last two stay empty.
    for (int p = 1; p <= 38; ++p) {
        SpritePtr hand = make("McHand");
        hand->gotoAndStop(p);
        sheet.add(*hand, 65, 70, 1, "hand " + std::to_string(p));
    }
    sheet.finish("care-hand.png");
}

TEST_F(CareArtSheets, PropsMetersAndPause) {
    // Thirteen props on fourteen cells; a longer list needs a larger sheet.
    ContactSheet props(7, 2, 150, 150);
    for (std::string name :
         {"McFood1", "McFood2", "McFood3", "McFood4", "McFood5", "McLevel2Food1", "McLevel2Food2",
          "McLevel2Food3", "McItem1", "McItem2", "McItem3", "McItem4", "McBin"}) {
        SpritePtr s = make(name);
        props.add(*s, 75, 70, 1, name);
    }
    props.finish("care-props.png");

    ContactSheet meters(4, 4, 420, 90);
    for (int level : {1, 3}) {
        std::string name = "McLives" + std::to_string(level);
        int poses = _library.timeline(name)->poses;
        // A meter with up to 6 poses is shown in full. A longer one skips through its early part,
        // 1, 2, 5, 8, 11, and from there takes every pose, which keeps the cells few.
        for (int p = 1; p <= poses; p += (poses > 6 && p > 1 && p < 9) ? 3 : 1) {
            SpritePtr m = make(name);
            m->gotoAndStop(p);
            meters.add(*m, 210, 36, 1, name + " pose " + std::to_string(p));
        }
    }
    meters.finish("care-lives.png");

    ContactSheet pause(2, 1, 1280, 798);
    for (int p = 1; p <= 2; ++p) {
        SpritePtr screen = makeScreen("McLevel3");
        // Only the pause control differs between the two cells, so any other difference in the
        // picture is unexpected.
        pose(*screen, {{"pauseMc", p}});
        pause.add(*screen, 0, 0, 1, p == 1 ? "playing" : "paused");
    }
    pause.finish("care-pause.png");
}

}  // namespace
