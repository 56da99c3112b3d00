// The care-level art as the level rules rely on it: for every family of sprites, its members'
// pose counts, labels, and the named parts they hold (or must not hold) on the poses that matter.
// Each row is checked on a fresh instance from the real library.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/display/Sprite.h"
#include "platform/library/Library.h"

using namespace platform;

namespace {

using Names = std::vector<std::string>;

// What one pose of a class must hold: parts by path, optionally of a given class with a given
// number of poses, and parts that must be absent there.
struct PosePart {
    // Handed to Sprite::find, so a dotted path such as "end.anim" reaches a part inside another
    // part.
    std::string path;
    std::string className;  // empty: any class
    int poses = 0;          // 0: any count
};

// Rows are written as braced lists, so the field order matters: {1, {}, {"coin"}} reads as pose 1,
// nothing required, "coin" forbidden. Poses count from 1.
struct PoseRule {
    int pose;
    std::vector<PosePart> present;
    Names absent;
};

// Filled by position like PoseRule. An empty `labels` or `rules` switches that part of the check
// off, which leaves the class name and the pose count.
struct Contract {
    std::string className;
    int poses;
    // Label to the pose it must sit on. Labels the art has beyond these are not reported.
    std::map<std::string, int> labels;
    std::vector<PoseRule> rules;
};

std::string str(int n) {
    return std::to_string(n);
}

// Sound tick and award tick of each horse's feeding states; a reaction lasts award + 1 poses.
const std::map<int, std::map<int, std::pair<int, int>>> REACTIONS = {
    {1,
     {{1, {10, 59}},
      {2, {10, 59}},
      {3, {11, 59}},
      {4, {11, 59}},
      {5, {11, 59}},
      {6, {10, 59}},
      {7, {10, 59}},
      {8, {10, 59}}}},
    {2,
     {{1, {19, 99}},
      {2, {20, 99}},
      {3, {19, 99}},
      {4, {19, 99}},
      {5, {19, 99}},
      {6, {19, 99}},
      {7, {19, 99}},
      {8, {19, 99}}}},
    {3, {{1, {18, 69}}, {2, {18, 70}}, {3, {18, 67}}, {4, {18, 64}}, {8, {19, 71}}}},
    {4,
     {{1, {16, 64}},
      {2, {15, 65}},
      {3, {14, 70}},
      {4, {15, 63}},
      {5, {15, 69}},
      {6, {14, 69}},
      {7, {15, 69}},
      {8, {14, 64}}}},
};

struct LevelSetting {
    std::vector<int> horses;
    // The "end" pose follows directly, so a bubble has requests + 2 poses: 4 requests put "end" on
    // 5 and "reast" on 6.
    int requests;   // request and washing poses before "end"
    // Shampoo, sponge, shower and towel take four poses in a row from here and finish the
    // requests: level 3 washes on 5 to 8 of its 8, level 4 on 6 to 9 of its 9.
    int washFirst;  // pose of the shampoo step, 0 without washing
    // The meter's timeline is three poses longer than this; screenContracts and propContracts both
    // add the 3.
    int lives;      // resting poses of the lives meter
    int endLast;    // last pose of the end animation
    Names props;
};

// Keyed 1 to 4 without gaps: propContracts asks for each of these with at(), which throws for a
// missing level.
const std::map<int, LevelSetting> LEVELS = {
    {1, {{1, 3}, 4, 0, 3, 15, {"food1", "food2", "food3", "food4"}}},
    {2, {{1, 2, 4}, 4, 0, 3, 16, {"food1", "food2", "food3", "food4"}}},
    {3,
     {{1, 2, 3, 4},
      8,
      5,
      10,
      16,
      {"food1", "food2", "food3", "food4", "item1", "item2", "item3", "item4"}}},
    {4,
     {{1, 2, 3, 4},
      9,
      6,
      10,
      16,
      {"food1", "food2", "food3", "food4", "food5", "item1", "item2", "item3", "item4"}}},
};

// A horse's 25 poses put its states on the odd numbers: standing on 1, food1 to food8 on 3 to 17,
// the four washing steps on 19 to 25. Labels and parts are both derived from that layout, so a
// change to it has to be made in each formula below.
std::vector<Contract> horseContracts() {
    std::vector<Contract> out;
    const Names steps = {"Shampoo", "Sponge", "Shower", "Towel"};
    for (int n = 1; n <= 4; ++n) {
        Contract c{
            "McHorse" + str(n),
            25,
            {{"stand", 1}, {"shampooremove", 21}, {"bubblesremove", 23}, {"waterremove", 25}},
            {}};
        // food1 lands on 3 and food8 on 17, just short of the first washing pose, 19.
        for (int k = 1; k <= 8; ++k) c.labels["food" + str(k)] = 1 + 2 * k;
        c.rules.push_back({1, {{"horse"}, {"hit"}, {"h_hit"}}, {"eat", "animMc"}});
        // The rules follow the table, while the labels above cover all eight foods. Horse 3 has no
        // rows for 5, 6 and 7, so its poses 11, 13 and 15 are checked for their labels but not for
        // an "eat" part. An award tick of 59 asks for a reaction of 60 poses.
        for (const auto& [k, timing] : REACTIONS.at(n))
            c.rules.push_back({1 + 2 * k,
                               {{"horse"},
                                {"hit"},
                                {"h_hit"},
                                {"eat", "McHorse" + str(n) + "Food" + str(k), timing.second + 1}},
                               {"animMc"}});
        // The order of `steps` decides the pose: s = 1 gives pose 21 and, for horse 1, the class
        // McHorse1Sponge. That is the pose labelled "shampooremove", so a label here names what
        // the step takes off, not the tool in use.
        for (int s = 0; s < 4; ++s)
            c.rules.push_back(
                {19 + 2 * s,
                 {{"horse"}, {"hit"}, {"h_hit"}, {"animMc", "McHorse" + str(n) + steps[s], 25}},
                 {"eat"}});
        out.push_back(c);
    }
    return out;
}

// One contract for each horse that appears on a level, named after both: horse 3 on level 1 gives
// McLevel1Bubble3. Request poses come first, then "end", then "reast" as the last pose.
std::vector<Contract> bubbleContracts() {
    std::vector<Contract> out;
    for (const auto& [level, l] : LEVELS) {
        for (int h : l.horses) {
            int end = l.requests + 1;
            Contract c{"McLevel" + str(level) + "Bubble" + str(h),
                       end + 1,
                       {{"end", end}, {"reast", end + 1}},
                       {}};
            // Zero means the level has no washing, and then no washing labels are asked for. Level
            // 3 starts at 5, which puts "sponge" on 6, "shower" on 7 and "towel" on 8.
            if (l.washFirst) {
                c.labels["sponge"] = l.washFirst + 1;
                c.labels["shower"] = l.washFirst + 2;
                c.labels["towel"] = l.washFirst + 3;
            }
            // The life meter and the score marker must be there on each request pose, whichever
            // request it shows, and the end animation must not be there yet.
            for (int p = 1; p <= l.requests; ++p)
                c.rules.push_back(
                    {p, {{"life", "McLife" + str(h), 500}, {"scores", "McScores", 3}}, {"end"}});
            c.rules.push_back({end,
                               {{"end", "McEnd" + str(level), l.endLast}, {"end.anim"}},
                               {"life", "scores"}});
            // The resting pose must be empty of all three parts, so nothing of the previous
            // request or its ending stays in view.
            c.rules.push_back({end + 1, {}, {"life", "scores", "end"}});
            out.push_back(c);
        }
    }
    return out;
}

// A play screen is a single pose, so one rule per level holds everything that must be placed on it
// and everything that must not.
std::vector<Contract> screenContracts() {
    std::vector<Contract> out;
    for (const auto& [level, l] : LEVELS) {
        Contract c{"McLevel" + str(level), 1, {}, {}};
        PoseRule r{1,
                   {{"lives", "McLives" + str(level), l.lives + 3},
                    {"pauseMc", "McPause", 2},
                    {"mousepointer", "McHand", 38},
                    {"dustbinMc"},
                    {"score_txt"}},
                   {}};
        // Runs over all four horses, not just the level's own, so that a stray one is caught too:
        // level 1 has horses 1 and 3, and its screen must hold neither horse2 and pop2 nor horse4
        // and pop4.
        for (int h = 1; h <= 4; ++h) {
            bool in = std::find(l.horses.begin(), l.horses.end(), h) != l.horses.end();
            if (in) {
                r.present.push_back({"horse" + str(h), "McHorse" + str(h), 25});
                // The class name is built the same way as in bubbleContracts, which ties the
                // bubble on the screen to the one checked there.
                r.present.push_back({"pop" + str(h), "McLevel" + str(level) + "Bubble" + str(h)});
            } else {
                r.absent.push_back("horse" + str(h));
                r.absent.push_back("pop" + str(h));
            }
        }
        for (const auto& prop : l.props) r.present.push_back({prop});
        // Food 5 belongs to level 4 alone and the washing items start on level 3; item1 stands for
        // the four of them.
        if (level < 4) r.absent.push_back("food5");
        if (level < 3) r.absent.push_back("item1");
        c.rules.push_back(r);
        out.push_back(c);
    }
    return out;
}

// Shared pieces that depend on no single horse. The hand must keep its "hitMc" zone on the sampled
// poses 1, 12 and 38, and the pause sprite swaps one button for the other between its two poses.
std::vector<Contract> propContracts() {
    std::vector<Contract> out = {
        {"McScores", 3, {}, {{1, {}, {"coin"}}, {2, {{"coin"}}, {}}, {3, {{"coin"}}, {}}}},
        {"McHand", 38, {}, {{1, {{"hitMc"}}, {}}, {12, {{"hitMc"}}, {}}, {38, {{"hitMc"}}, {}}}},
        {"McPause", 2, {}, {{1, {{"pause_btn"}}, {"p_Btn"}}, {2, {{"p_Btn"}}, {"pause_btn"}}}},
    };
    // Just the length is checked here: 3 resting poses on level 1 ask for 6, 10 on level 3 ask for
    // 13.
    for (int l = 1; l <= 4; ++l)
        out.push_back({"McLives" + str(l), LEVELS.at(l).lives + 3, {}, {}});
    for (int h = 1; h <= 4; ++h) out.push_back({"McLife" + str(h), 500, {}, {}});
    return out;
}

// Every problem of one contract, one line each.
Names check(const Library& library, const Contract& c) {
    Names problems;
    const Timeline* t = library.timeline(c.className);
    // Without a timeline there is nothing to compare, so this one line is the whole answer.
    if (!t) return {c.className + ": no such sprite"};
    if (t->poses != c.poses)
        problems.push_back(c.className + ": " + str(t->poses) + " poses, wanted " + str(c.poses));
    for (const auto& [label, pose] : c.labels) {
        // A label that does not exist comes back as 0. Poses start at 1, so it cannot match by
        // accident and is reported as "at 0".
        int at = t->poseOfLabel(label);
        if (at != pose)
            problems.push_back(c.className + ": label \"" + label + "\" at " + str(at) +
                               ", wanted " + str(pose));
    }
    for (const PoseRule& rule : c.rules) {
        SpritePtr s = library.createSprite(c.className);
        if (!s) return {c.className + ": cannot be made"};
        // Parts come and go with the pose, so the sprite has to be on the rule's pose before any
        // lookup.
        s->gotoAndStop(rule.pose);
        std::string where = c.className + " pose " + str(rule.pose) + ": ";
        for (const PosePart& part : rule.present) {
            DisplayObject* o = s->find(part.path);
            if (!o) {
                problems.push_back(where + "no " + part.path);
                continue;
            }
            // Null for a part that is not a Sprite, such as the text field score_txt. That is a
            // problem only if the rule asks for a class or a pose count; the count is then
            // reported as 0.
            auto* sprite = dynamic_cast<Sprite*>(o);
            if (!part.className.empty() && (!sprite || sprite->className() != part.className))
                problems.push_back(where + part.path + " is not a " + part.className);
            if (part.poses && (!sprite || sprite->totalFrames() != part.poses))
                problems.push_back(where + part.path + " has " +
                                   str(sprite ? sprite->totalFrames() : 0) + " poses, wanted " +
                                   str(part.poses));
        }
        for (const std::string& name : rule.absent)
            if (s->find(name)) problems.push_back(where + name + " should not be there");
    }
    return problems;
}

// Loads the library once for the whole suite and shares it between the tests, which only look
// things up and create sprites of their own. It is released after the last test.
class CareArtContract : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        _library = new Library();
        _library->load();
    }
    static void TearDownTestSuite() {
        delete _library;
        _library = nullptr;
    }
    // ADD_FAILURE does not stop the test, so one run lists the problems of all contracts.
    static void expectAll(const std::vector<Contract>& contracts) {
        for (const Contract& c : contracts)
            for (const std::string& p : check(*_library, c)) ADD_FAILURE() << p;
    }
    static Library* _library;
};

Library* CareArtContract::_library = nullptr;

TEST_F(CareArtContract, HorsesHoldTheirPartsAndReactionsInEveryState) {
    expectAll(horseContracts());
}

TEST_F(CareArtContract, BubblesHaveARequestPoseForEveryKindThenEndAndReast) {
    expectAll(bubbleContracts());
}

TEST_F(CareArtContract, HandPauseMetersAndPointsMarker) {
    expectAll(propContracts());
}

TEST_F(CareArtContract, PlayScreensPlaceTheirLevelsHorsesBubblesAndProps) {
    expectAll(screenContracts());
}

// The parts that code reaches for from outside, checked through the library's own report.
TEST_F(CareArtContract, LibraryReportsNothingMissing) {
    // An empty list means nothing is missing. The 25 is the pose count and the last list holds
    // labels.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(_library->missing("McHorse" + str(n), {"horse", "hit", "h_hit", "animMc"}, 25,
                                    {"stand", "food1", "food8", "waterremove"}),
                  Names{});
    // 10 poses are level 3's 8 requests plus "end" and "reast".
    EXPECT_EQ(_library->missing("McLevel3Bubble2", {"life", "scores", "end", "end.anim"}, 10,
                                {"end", "reast", "sponge", "shower", "towel"}),
              Names{});
    // propContracts wants these two buttons on different poses, so the report cannot be about a
    // single pose.
    EXPECT_EQ(_library->missing("McPause", {"pause_btn", "p_Btn"}, 2), Names{});
    for (const char* prop :
         {"McFood1", "McFood2", "McFood3", "McFood4", "McFood5", "McLevel2Food1", "McLevel2Food2",
          "McLevel2Food3", "McItem1", "McItem2", "McItem3", "McItem4", "McBin"})
        EXPECT_TRUE(_library->has(prop)) << prop;
}

// The zones are not drawn, yet "over" is decided by their boxes: they must cover the body and
// the fingertip.
TEST_F(CareArtContract, UndrawnZonesStillHaveTheirBoxes) {
    // Both boxes are measured in the horse's own coordinates, which makes them comparable. The
    // zone must cover more than a quarter of the body's box: a body of 200 by 400 needs a zone
    // above 20000. The overlap test is separate because a zone of the right size could still lie
    // beside the body.
    for (int n = 1; n <= 4; ++n) {
        SpritePtr horse = _library->createSprite("McHorse" + str(n));
        Rect zone = horse->getChildByName("h_hit")->getBounds(horse.get());
        Rect body = horse->getChildByName("horse")->getBounds(horse.get());
        EXPECT_GT(zone.width * zone.height, 0.25 * body.width * body.height) << n;
        EXPECT_TRUE(zone.intersects(body)) << n;
    }
    SpritePtr hand = _library->createSprite("McHand");
    EXPECT_GT(hand->getChildByName("hitMc")->getBounds(hand.get()).width, 0);
}

// The checker itself must notice a pose, a label and a part that are not there.
TEST_F(CareArtContract, AContractTheArtDoesNotMeetIsReported) {
    // Wrong in five ways at once: pose count, position of food1, a label that does not exist, a
    // part that is absent on pose 1, and a part that is present there but forbidden.
    Contract wrong{"McHorse1", 26, {{"food1", 4}, {"wash", 19}}, {{1, {{"eat"}}, {"horse"}}}};
    Names problems = check(*_library, wrong);
    for (const char* expected :
         {"25 poses, wanted 26", "label \"food1\" at 3, wanted 4", "label \"wash\" at 0",
          "pose 1: no eat", "pose 1: horse should not be there"}) {
        bool found = false;
        // Searches for a fragment because each problem starts with the class name.
        for (const std::string& p : problems) found = found || p.find(expected) != p.npos;
        EXPECT_TRUE(found) << expected << " not in " << ::testing::PrintToString(problems);
    }
    // Compared as a whole list: an unknown class must give exactly this one line.
    EXPECT_EQ(check(*_library, {"McNoSuchHorse", 1, {}, {}}),
              Names{"McNoSuchHorse: no such sprite"});
}

}  // namespace
