// Carrying and feeding in the care levels, played through the pointer.

#include <gtest/gtest.h>

#include "platform/text/TextField.h"
#include "tests/support/CarePlay.h"

using game_tests::CarePlay;

namespace {

// The request is a pose of the bubble, while the state is a label of the horse, and their numbers
// need not agree: request 2 on level 2 leads to "food6", request 5 on level 4 to "food8". Both
// ticks are poses of the reaction sprite.
struct Serving {
    int level;
    int horse;
    int request;
    std::string state;  // the horse's feeding state
    int soundTick;
    int awardTick;
    int points;
    const char* sound;
};

// A request fed in time: the horse takes the item at once, its reaction makes its sound and
// awards the points on the ticks of its own timing, then it stands idle again.
TEST(CareFeeding, AServedRequestScoresAtTheAwardTickOfItsReaction) {
    const Serving cases[] = {
        {1, 1, 1, "food1", 10, 59, 20, "injection"}, {1, 3, 4, "food4", 18, 64, 30, "waterdrink"},
        {2, 4, 2, "food6", 14, 69, 20, "injection"}, {2, 2, 4, "food4", 19, 99, 30, "waterdrink"},
        {4, 2, 5, "food8", 19, 99, 20, "injection"}, {3, 3, 3, "food3", 18, 67, 20, "injection"},
    };
    for (const Serving& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " horse " + std::to_string(c.horse));
        CarePlay play(c.level, 7);
        // Sets the bubble to the wanted request by hand, so the case does not depend on what the
        // level would have asked for.
        play.pop(c.horse)->gotoAndStop(c.request);
        int pickups = play.sounds("pickup");
        play.feed(play.propFor(c.request), c.horse);
        // Pose 1 is the empty hand.
        EXPECT_EQ(play.hand()->currentFrame(), 1);
        EXPECT_EQ(play.horse(c.horse)->currentLabel(), c.state);
        EXPECT_EQ(play.sounds("pickup"), pickups + 1);
        // The "hit" part stays hidden for as long as the horse reacts and is back once the award
        // is made.
        EXPECT_FALSE(play.horse(c.horse)->getChildByName("hit")->visible());

        platform::Sprite* reaction = play.eating(c.horse);
        // Stops here if there is no reaction, since the loops below read its pose.
        ASSERT_NE(reaction, nullptr);
        // Sounds are counted over the whole play, so each check compares with a count taken just
        // before.
        int eatingSounds = play.sounds(c.sound);
        while (reaction->currentFrame() < c.soundTick - 1) play.run.t.ticks(1);
        // One pose early on purpose: with a sound tick of 10 the loop stops on pose 9, still
        // silent, and the next single tick must make the sound. The award below is pinned to its
        // tick in the same way.
        EXPECT_EQ(play.sounds(c.sound), eatingSounds);
        play.run.t.ticks(1);
        EXPECT_EQ(play.sounds(c.sound), eatingSounds + 1);
        while (reaction->currentFrame() < c.awardTick - 1) play.run.t.ticks(1);
        EXPECT_EQ(play.run.root->score, 0);
        int points = play.sounds("points");
        play.run.t.ticks(1);
        // The award tick does everything together: score, sound, bubble to "end", horse back to
        // standing with its "hit" part shown, and the new score in the text field.
        EXPECT_EQ(play.run.root->score, c.points);
        EXPECT_EQ(play.sounds("points"), points + 1);
        EXPECT_EQ(play.pop(c.horse)->currentLabel(), "end");
        EXPECT_EQ(play.horse(c.horse)->currentFrame(), 1);
        EXPECT_TRUE(play.horse(c.horse)->getChildByName("hit")->visible());
        auto* text = dynamic_cast<platform::TextField*>(
            play.run.root->screen()->getChildByName("score_txt"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), std::to_string(c.points));
    }
}

// Anything a horse did not ask for is lost: silently, or into the bin with its sound.
TEST(CareFeeding, AnItemNobodyAskedForGoesToNothingOrTheBin) {
    CarePlay play(1, 3);
    // Horse 1 asks for request 2 and horse 3 for request 3, so food1 and food4 below match
    // neither.
    play.pop(1)->gotoAndStop(2);
    play.pop(3)->gotoAndStop(3);
    struct Drop {
        const char* prop;
        std::string where;
        bool wrongclick;
    } drops[] = {{"food1", "horse1", false},
                 {"food4", "horse3", false},
                 {"food2", "dustbinMc", true},
                 {"food3", "bg", false}};
    for (const Drop& d : drops) {
        SCOPED_TRACE(std::string(d.prop) + " over " + d.where);
        int wrong = play.sounds("wrongclick"), pickups = play.sounds("pickup");
        // "bg" is not looked up as a part; it stands for a fixed point on the open floor.
        platform::Point to = d.where == "bg" ? platform::Point{640, 500} : play.centre(d.where);
        play.carry(d.prop, to);
        EXPECT_EQ(play.hand()->currentFrame(), 1);
        EXPECT_EQ(play.sounds("wrongclick"), wrong + (d.wrongclick ? 1 : 0));
        // The "pickup" sound belongs to a horse taking an item, not to the hand lifting one, so a
        // lost item leaves the count alone.
        EXPECT_EQ(play.sounds("pickup"), pickups);
        EXPECT_EQ(play.horse(1)->currentFrame(), 1);
        EXPECT_EQ(play.horse(3)->currentFrame(), 1);
    }
    // A horse whose bubble is ending takes nothing either.
    play.pop(3)->gotoAndStop("end");
    // food3 is what this horse's bubble asked for until now, so it is the "end" pose that makes it
    // refuse.
    play.feed("food3", 3);
    EXPECT_EQ(play.horse(3)->currentFrame(), 1);
}

// The hand's pose depends on the level as well as the prop: food1 gives pose 2 on level 1 but 6 on
// level 2, while food4 gives 5 on both.
TEST(CareFeeding, EachLevelsPropsGiveTheirOwnHandPoses) {
    const std::pair<int, std::vector<std::pair<const char*, int>>> levels[] = {
        {1, {{"food1", 2}, {"food2", 3}, {"food3", 4}, {"food4", 5}}},
        {2, {{"food1", 6}, {"food2", 7}, {"food3", 8}, {"food4", 5}}},
        {3, {{"food3", 4}, {"item1", 10}, {"item4", 13}}},
        {4, {{"food5", 9}, {"item2", 11}, {"item3", 12}}},
    };
    for (const auto& [level, props] : levels) {
        CarePlay play(level, 1);
        for (const auto& [prop, pose] : props) {
            SCOPED_TRACE(std::to_string(level) + " " + prop);
            play.run.t.pressAt(play.centre(prop));
            EXPECT_EQ(play.hand()->currentFrame(), pose);
            // Already carrying: pressing on another prop takes nothing.
            play.run.t.pressAt(play.centre("food1"));
            // For a prop such as food2 on level 1 the hand must stay on 3; a 2 would mean that
            // food1 had replaced it.
            EXPECT_EQ(play.hand()->currentFrame(), pose);
            // Empties the hand over the bin, so the next prop starts from pose 1.
            play.run.t.releaseAt(play.centre("dustbinMc"));
            EXPECT_EQ(play.hand()->currentFrame(), 1);
        }
    }
}

// A second serving during the reaction is still taken, with its pickup sound, but it neither
// restarts the reaction nor pays again.
TEST(CareFeeding, TheSameFoodTwiceKeepsTheReactionAndAwardsOnce) {
    CarePlay play(1, 5);
    play.pop(1)->gotoAndStop(1);
    play.feed("food1", 1);
    play.run.t.ticks(10);
    platform::Sprite* reaction = play.eating(1);
    int at = reaction->currentFrame();
    int pickups = play.sounds("pickup");
    play.feed("food1", 1);
    // Compares pointers: it has to be the same sprite, not a new one that happens to be on a
    // similar pose.
    EXPECT_EQ(play.eating(1), reaction);
    EXPECT_EQ(reaction->currentFrame(), at + 3);  // the three ticks of the carry
    EXPECT_EQ(play.sounds("pickup"), pickups + 1);
    // Long enough to pass the award tick, 59 for this horse and food. A second award would show as
    // 40.
    play.run.t.ticks(80);
    EXPECT_EQ(play.run.root->score, 20);
}

TEST(CareFeeding, OfTwoHorsesUnderTheHandTheFirstInOrderTakesIt) {
    CarePlay play(2, 9);
    // All three horses of level 2 ask for the same thing, so the order alone decides who gets it.
    for (int k : {1, 2, 4}) play.pop(k)->gotoAndStop(3);
    // Horse 4 moves up against horse 2: the hand overlaps both.
    play.horse(4)->setX(play.horse(2)->x() + 60);
    play.feed("food3", 2);
    // Request 3 on level 2 is the state "food7". Horse 4 must stay on its standing pose although
    // it wanted the same item.
    EXPECT_EQ(play.horse(2)->currentLabel(), "food7");
    EXPECT_EQ(play.horse(4)->currentFrame(), 1);
}

TEST(CareFeeding, TheHandFollowsThePointerAndHidesOverTheControls) {
    CarePlay play(3, 2);
    play.run.t.moveTo({600, 500});
    EXPECT_EQ(play.hand()->x(), 600);
    EXPECT_EQ(play.hand()->y(), 500);
    EXPECT_TRUE(play.hand()->visible());
    // The hand takes the place of the system pointer, which stays hidden meanwhile.
    EXPECT_FALSE(play.run.t.stage().pointerVisible());
    for (const char* control : {"pauseMc", "moreBtn"}) {
        play.run.t.moveTo(play.centre(control));
        EXPECT_FALSE(play.hand()->visible()) << control;
        // Back to open floor after each control, which shows that the hand returns and gives the
        // next control a visible hand to start from.
        play.run.t.moveTo({600, 500});
        EXPECT_TRUE(play.hand()->visible());
    }
    // The sound button sits on the root's sound board instead of the level's screen, so it is
    // reached through the root.
    play.run.t.moveTo(testing_support::TestApp::centreOf(*play.run.root->soundBoard().snd_mc1));
    EXPECT_FALSE(play.hand()->visible());
}

TEST(CareFeeding, PausedTheHandStaysInSightAroundThePanelAndHidesOnlyOverItsButton) {
    CarePlay play(1, 4);
    auto centreOf = [&](const char* path) {
        return testing_support::TestApp::centreOf(*play.run.root->screen()->find(path));
    };
    play.run.t.tapAt(centreOf("pauseMc.pause_btn"));
    // Pose 2 is the paused one, which holds the resume button p_Btn; the lookups below rely on it.
    ASSERT_EQ(play.sprite("pauseMc")->currentFrame(), 2);
    // Off the button the hand shows at once, where the pause button was.
    EXPECT_TRUE(play.hand()->visible());
    platform::Point resume = centreOf("pauseMc.p_Btn");
    platform::Rect panel = play.sprite("pauseMc")->getChildByName("panel")->getBounds(nullptr);
    // Props can be picked up while paused, so the hand is carrying food during the moves that
    // follow.
    play.run.t.pressAt(play.centre("food2"));
    // Carried across and around the panel: on its corners, just off its edges, over horse 1.
    for (platform::Point p : {platform::Point{panel.x + 10, panel.y + 10},
                              {panel.x + panel.width - 10, panel.y + panel.height - 10},
                              {panel.x + panel.width / 2, panel.y + panel.height + 20},
                              {panel.x - 20, panel.y + panel.height / 2},
                              play.centre("horse1")}) {
        play.run.t.moveTo(p);
        EXPECT_TRUE(play.hand()->visible()) << p.x << ", " << p.y;
    }
    play.run.t.moveTo(resume);
    EXPECT_FALSE(play.hand()->visible());
    play.run.t.moveTo(play.centre("dustbinMc"));
    // Drops the food in the bin before resuming, so the last check is made with an empty hand.
    play.run.t.releaseAt(play.centre("dustbinMc"));
    // Resumed by a tap that never moves on: the hand is back at the finger.
    play.run.t.tapAt(resume);
    ASSERT_EQ(play.sprite("pauseMc")->currentFrame(), 1);
    // No move follows the tap, so resuming itself has to bring the hand back.
    EXPECT_TRUE(play.hand()->visible());
}

}  // namespace
