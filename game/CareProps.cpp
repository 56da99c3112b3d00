/*
 * Registers pose scripts under library names so that the care-level sprites drive the game as
 * their timelines advance. Each script first settles its own sprite, then either moves a related
 * sprite, such as the horse of a bubble, or reports an outcome to the current CareLevel. The level
 * is looked up through the root when a script runs, not when it is installed, so a sprite without
 * a care level still stops but reports nothing. The captured root and settings must outlive the
 * sprites that carry these scripts.
 */
#include "game/CareProps.h"

#include <cmath>
#include <string>

#include "game/CareLevel.h"
#include "game/GameRoot.h"
#include "platform/core/Random.h"

namespace game {

namespace {

using platform::Sprite;

std::string str(int n) {
    return std::to_string(n);
}

// Both ends are included, and a range with last below first adds nothing. Behaviours call this
// first and then add special scripts for some of the same poses; those scripts call stop()
// themselves, so resting there does not depend on this one.
void restOn(Sprite& s, int first, int last) {
    for (int pose = first; pose <= last; ++pose) s.addFrameScript(pose, [&s] { s.stop(); });
}

// Null when the sprite is detached or its parent is not a Sprite, so callers must test the result.
Sprite* parentSprite(Sprite& s) {
    return dynamic_cast<Sprite*>(s.parent());
}

// A sprite of the screen that is showing, by instance name.
Sprite* onScreen(GameRoot& root, const std::string& name) {
    return root.screen() ? root.screen()->child<Sprite>(name) : nullptr;
}

// Indexed by step minus 1, and each entry forms the end of a library name: horse 2 with step 3
// gives "McHorse2Shower".
const char* const STEP_NAMES[CareProps::WASH_STEPS] = {"Shampoo", "Sponge", "Shower", "Towel"};

void installBubbles(platform::Library& library, GameRoot& root) {
    for (int level = 1; level <= 4; ++level) {
        const CareSettings& settings = CareSettings::of(level);
        for (int k : settings.horses) {
            // The script names carry both level and horse number, so a bubble acts on the horse of
            // its own number. Settings can be captured by reference because CareSettings::of
            // returns static storage.
            library.addBehaviour("McLevel" + str(level) + "Bubble" + str(k), [&root, &settings,
                                                                              k](Sprite& s) {
                restOn(s, 1, s.totalFrames());
                // Pose 1 draws the request; it may be the one just ended again.
                s.addFrameScript(1, [&s, &settings] {
                    s.stop();
                    // Scales the draw to a pose from 1 to requestKinds: with 4 kinds, 0.74 becomes
                    // 2.96, floors to 2 and gives pose 3. In levels 3 and 4 the highest result is
                    // also washPose, so the wash comes up as one of the ordinary requests.
                    int r = int(std::floor(platform::Random::next() * settings.requestKinds)) + 1;
                    s.gotoAndStop(r);
                });
                // A washPose of 0 means the level has no washing, and no script is added.
                // Otherwise reaching that pose also puts the horse in its wash-ready pose, which
                // keeps bubble and horse in step.
                if (settings.washPose)
                    s.addFrameScript(settings.washPose, [&s, &root, k] {
                        s.stop();
                        if (Sprite* horse = onScreen(root, "horse" + str(k)))
                            horse->gotoAndStop(CareLevel::WASH_READY);
                    });
                // Bubbles without a timeline yield 0 here and get no end script. For the others,
                // arriving at "end" returns the horse to idle, whose own script shows the drop
                // marker again.
                if (int end = s.timeline() ? s.timeline()->poseOfLabel("end") : 0)
                    s.addFrameScript(end, [&s, &root, k] {
                        s.stop();
                        if (Sprite* horse = onScreen(root, "horse" + str(k)))
                            horse->gotoAndStop(CareLevel::IDLE);
                    });
            });
        }
        // The end animation checks the score once, at its last pose.
        library.addBehaviour("McEnd" + str(level), [&root, &settings](Sprite& s) {
            // The end animation sits inside the bubble, so its parent identifies which request has
            // ended.
            s.addFrameScript(settings.endLastPose, [&s, &root] {
                s.stop();
                Sprite* bubble = parentSprite(s);
                if (CareLevel* care = root.careLevel(); care && bubble)
                    care->endAnimationDone(*bubble);
            });
        });
        library.addBehaviour("McLives" + str(level), [&root, &settings](Sprite& s) {
            restOn(s, 1, settings.restingLives);
            // The poses between rest and check must keep playing, or the meter would never reach
            // its check. With 3 resting lives, poses 1 to 3 stop, 4 and 5 play on, and 6 reports;
            // with 10, the check falls on 13.
            for (int pose = settings.restingLives + 1; pose < settings.livesCheckPose(); ++pose)
                s.addFrameScript(pose, [&s] { s.play(); });
            s.addFrameScript(settings.livesCheckPose(), [&s, &root] {
                s.stop();
                if (CareLevel* care = root.careLevel()) care->livesChecked();
            });
        });
    }
    // Countdown bars are registered per horse number and shared by the levels. The bar has no stop
    // before pose 500, so it runs down by itself, and the report carries its parent bubble.
    for (int k = 1; k <= 4; ++k)
        library.addBehaviour("McLife" + str(k), [&root, k](Sprite& s) {
            s.addFrameScript(CareLevel::COUNTDOWN_POSES, [&s, &root, k] {
                s.stop();
                Sprite* bubble = parentSprite(s);
                if (CareLevel* care = root.careLevel(); care && bubble)
                    care->countdownEnded(k, *bubble);
            });
        });
    library.addBehaviour("McScores", [&root](Sprite& s) {
        s.addFrameScript(1, [&s] { s.stop(); });
        // The marker's pose selects the points: pose 2 awards 20 and pose 3 awards 30. Each
        // arrival at a pose awards again, so the marker has to rest on pose 1 between awards.
        for (int pose : {CareLevel::FOOD_AWARD, CareLevel::WATER_AWARD})
            s.addFrameScript(pose, [&s, &root, pose] {
                s.stop();
                if (CareLevel* care = root.careLevel())
                    care->award(pose == CareLevel::WATER_AWARD ? 30 : 20);
            });
    });
}

void installHorses(platform::Library& library, GameRoot& root) {
    for (int k = 1; k <= 4; ++k) {
        library.addBehaviour("McHorse" + str(k), [&root](Sprite& s) {
            restOn(s, 1, s.totalFrames());
            auto showDropMarker = [&s](bool shown) {
                if (platform::DisplayObject* hit = s.getChildByName("hit")) hit->setVisible(shown);
            };
            // Idle is the pose that shows the "hit" child; the busy poses below hide it. Every
            // return to idle, after feeding or washing alike, also calls afterinjsound().
            s.addFrameScript(CareLevel::IDLE, [&s, &root, showDropMarker] {
                s.stop();
                showDropMarker(true);
                root.soundBoard().afterinjsound();
            });
            for (int pose = 3; pose <= CareLevel::WASH_READY; pose += 2)
                s.addFrameScript(pose, [&s, showDropMarker] {
                    s.stop();
                    showDropMarker(false);
                });
            // Poses 21, 23 and 25 rewind "animMc" as well, so a washing step starts with its
            // progress at pose 1 rather than where an earlier visit left it.
            for (int pose = 21; pose <= CareLevel::WASH_DONE; pose += 2)
                s.addFrameScript(pose, [&s, showDropMarker] {
                    s.stop();
                    showDropMarker(false);
                    if (auto* progress = s.child<Sprite>("animMc")) progress->gotoAndStop(1);
                });
        });
        for (int state = 1; state <= CareProps::REACTION_STATES; ++state) {
            CareProps::Timing t = CareProps::reactionTiming(k, state);
            // An award tick of 0 marks a state this horse never enters, such as states 5 to 7 of
            // horse 3, so no reaction is registered.
            if (!t.award) continue;
            library.addBehaviour("McHorse" + str(k) + "Food" + str(state),
                                 [&root, k, state, t](Sprite& s) {
                                     s.addFrameScript(t.sound, [&root, state] {
                                         if (state == 4)
                                             root.soundBoard().waterdrinksound();
                                         else
                                             root.soundBoard().injectionsound();
                                     });
                                     s.addFrameScript(t.award, [&root, k, state] {
                                         if (CareLevel* care = root.careLevel())
                                             care->feedingAwarded(k, state);
                                     });
                                     // The horse returns to idle one pose after the award, so the
                                     // level hears of the feeding while the horse is still in its
                                     // feeding state. Horse 2 in state 1 sounds at 19, awards at
                                     // 99 and goes idle at 100.
                                     s.addFrameScript(t.award + 1, [&s] {
                                         s.stop();
                                         if (Sprite* horse = parentSprite(s))
                                             horse->gotoAndStop(CareLevel::IDLE);
                                     });
                                 });
        }
        for (int step = 1; step <= CareProps::WASH_STEPS; ++step)
            library.addBehaviour("McHorse" + str(k) + STEP_NAMES[step - 1],
                                 [&root, k, step](Sprite& s) {
                                     // Only strokes move it on.
                                     restOn(s, 1, CareLevel::WASH_DONE);
                                     // Steps 1 to 3 report to the level, while step 4 ends the
                                     // wash through the root's routine for that horse. The early
                                     // return applies even without a care level, so an earlier
                                     // step cannot fall through to the final routine.
                                     s.addFrameScript(CareLevel::WASH_DONE, [&s, &root, k, step] {
                                         s.stop();
                                         if (step < CareProps::WASH_STEPS) {
                                             if (CareLevel* care = root.careLevel())
                                                 care->stepDone(k, step);
                                             return;
                                         }
                                         switch (k) {
                                             case 1:
                                                 return root.hor1_fun();
                                             case 2:
                                                 return root.hor2_fun();
                                             case 3:
                                                 return root.hor3_fun();
                                             default:
                                                 return root.hor4_fun();
                                         }
                                     });
                                 });
    }
}

void installHandAndPause(platform::Library& library, GameRoot& root) {
    library.addBehaviour("McHand", [&root](Sprite& s) {
        restOn(s, 1, s.totalFrames());
        // Shower sound follows the hand's pose: arriving at pose 12 starts it, and going back to
        // the empty hand ends it.
        s.addFrameScript(CareLevel::EMPTY_HAND, [&s, &root] {
            s.stop();
            root.soundBoard().stopShower();
        });
        s.addFrameScript(CareLevel::SHOWER_HAND, [&s, &root] {
            s.stop();
            // Taken up during a pause the shower stays silent; the resume starts it.
            if (CareLevel* care = root.careLevel(); care && care->standingStill()) return;
            root.soundBoard().showerSound();
        });
    });
    // The bin nods once from pose 2 and comes to rest again.
    library.addBehaviour("McBin", [](Sprite& s) {
        s.addFrameScript(1, [&s] { s.stop(); });
        // The test keeps a bin with a single pose, where first and last coincide, from sending
        // itself back to the pose it is already on.
        s.addFrameScript(s.totalFrames(), [&s] {
            if (s.totalFrames() > 1) s.gotoAndStop(1);
        });
    });
    // A tap on either button reports the button by its name, never a part of its art.
    library.addBehaviour("McPause", [](Sprite& s) {
        auto asButton = [&s](const char* name) {
            if (auto* b = s.child<Sprite>(name)) {
                b->setButtonMode(true);
                b->setMouseChildren(false);
            }
        };
        // The button is looked up on arrival at its pose, and a missing one is skipped. Pose 1
        // prepares "pause_btn" and pose 2 prepares "p_Btn".
        s.addFrameScript(1, [&s, asButton] {
            s.stop();
            asButton("pause_btn");
        });
        s.addFrameScript(2, [&s, asButton] {
            s.stop();
            asButton("p_Btn");
        });
    });
}

}  // namespace

CareProps::Timing CareProps::reactionTiming(int horse, int state) {
    // Rows: feeding states 1 to 8; columns: horses 1 to 4. Horse 3 takes no level-2 food.
    static constexpr Timing table[REACTION_STATES][4] = {
        {{10, 59}, {19, 99}, {18, 69}, {16, 64}}, {{10, 59}, {20, 99}, {18, 70}, {15, 65}},
        {{11, 59}, {19, 99}, {18, 67}, {14, 70}}, {{11, 59}, {19, 99}, {18, 64}, {15, 63}},
        {{11, 59}, {19, 99}, {0, 0}, {15, 69}},   {{10, 59}, {19, 99}, {0, 0}, {14, 69}},
        {{10, 59}, {19, 99}, {0, 0}, {15, 69}},   {{10, 59}, {19, 99}, {19, 71}, {14, 64}},
    };
    // The range check must precede the lookup because both numbers count from 1. Horse 3 in state
    // 4 reads row 3, column 2, which is {18, 64}; numbers out of range give {0, 0}, the same
    // answer as an unused state.
    if (horse < 1 || horse > 4 || state < 1 || state > REACTION_STATES) return {};
    return table[state - 1][horse - 1];
}

void CareProps::install(platform::Library& library, GameRoot& root) {
    installBubbles(library, root);
    installHorses(library, root);
    installHandAndPause(library, root);
}

}  // namespace game
