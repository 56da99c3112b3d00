/*
 * Registers pose scripts in the library under sprite names, so that the care-level sprites drive
 * the game as their animations reach certain poses. The scripts form loops: a bubble draws a
 * request or sends its horse to a pose, a horse's reaction or washing animation runs to a set
 * pose, and the result goes to the CareLevel or the host. Screen, level and sounds are looked up
 * through the shared AnimatedProps when a pose is entered, so nothing is cached between screens.
 * The scripts keep references to that object and to their sprite, so the AnimatedProps must
 * outlive them.
 */
#include "game/CareProps.h"

#include <cmath>
#include <string>

#include "game/AnimatedProps.h"
#include "game/CareLevel.h"
#include "platform/core/Random.h"

namespace game {

namespace {

using platform::Sprite;

std::string str(int n) {
    return std::to_string(n);
}

// Both ends are included. Scripts set afterwards on poses in such a range call stop themselves, so
// they don't depend on this one.
void restOn(Sprite& s, int first, int last) {
    for (int pose = first; pose <= last; ++pose) s.addFrameScript(pose, [&s] { s.stop(); });
}

// Null when the parent is missing or is not a Sprite; the callers test for that before they use
// it.
Sprite* parentSprite(Sprite& s) {
    return dynamic_cast<Sprite*>(s.parent());
}

// A sprite of the screen that is showing, by instance name.
Sprite* onScreen(const AnimatedProps& props, const std::string& name) {
    Sprite* screen = props.host() ? props.host()->screen() : nullptr;
    return screen ? screen->child<Sprite>(name) : nullptr;
}

// Null when no host is attached or the host has no care level; the scripts then rest without
// reporting.
CareLevel* careLevel(const AnimatedProps& props) {
    return props.host() ? props.host()->careLevel() : nullptr;
}

SoundBoard* soundBoard(const AnimatedProps& props) {
    return props.host() ? &props.host()->soundBoard() : nullptr;
}

// Indexed by step - 1 and joined to the horse's name, so step 2 of horse 3 registers as
// "McHorse3Sponge".
const char* const STEP_NAMES[CareProps::WASH_STEPS] = {"Shampoo", "Sponge", "Shower", "Towel"};

void installBubbles(platform::Library& library, const AnimatedProps& props) {
    for (int level = 1; level <= 4; ++level) {
        const CareSettings& settings = CareSettings::of(level);
        // Only horses that take part get a bubble behaviour. The scripts hold `settings` by
        // reference, so what CareSettings::of returns has to stay in place.
        for (int k : settings.horses) {
            library.addBehaviour("McLevel" + str(level) + "Bubble" + str(k), [&props, &settings,
                                                                              k](Sprite& s) {
                restOn(s, 1, s.totalFrames());
                // Pose 1 draws the request; it may be the one just ended again.
                s.addFrameScript(1, [&s, &settings] {
                    s.stop();
                    // Scales the random number to a pose from 1 to requestKinds, given that next()
                    // stays below 1: with 4 kinds, 0.6 gives 2.4, floored to 2, so pose 3.
                    int r = int(std::floor(platform::Random::next() * settings.requestKinds)) + 1;
                    s.gotoAndStop(r);
                });
                // A washPose of 0 means the level has no washing, so no script is set.
                if (settings.washPose)
                    s.addFrameScript(settings.washPose, [&s, &props, k] {
                        s.stop();
                        if (Sprite* horse = onScreen(props, "horse" + str(k)))
                            horse->gotoAndStop(CareLevel::WASH_READY);
                    });
                // Without a timeline, or with a label pose of 0, no script is added. Otherwise
                // reaching "end" is what sends the bubble's horse back to idle.
                if (int end = s.timeline() ? s.timeline()->poseOfLabel("end") : 0)
                    s.addFrameScript(end, [&s, &props, k] {
                        s.stop();
                        if (Sprite* horse = onScreen(props, "horse" + str(k)))
                            horse->gotoAndStop(CareLevel::IDLE);
                    });
            });
        }
        // The end animation checks the score once, at its last pose.
        library.addBehaviour("McEnd" + str(level), [&props, &settings](Sprite& s) {
            s.addFrameScript(settings.endLastPose, [&s, &props] {
                s.stop();
                // The end animation sits inside its bubble, so the parent tells the level which
                // request has ended.
                Sprite* bubble = parentSprite(s);
                if (CareLevel* care = careLevel(props); care && bubble)
                    care->endAnimationDone(*bubble);
            });
        });
        library.addBehaviour("McLives" + str(level), [&props, &settings](Sprite& s) {
            restOn(s, 1, settings.restingLives);
            // With restingLives at 3, poses 1 to 3 rest, 4 and 5 play on, and 6 makes the check.
            for (int pose = settings.restingLives + 1; pose < settings.livesCheckPose(); ++pose)
                s.addFrameScript(pose, [&s] { s.play(); });
            s.addFrameScript(settings.livesCheckPose(), [&s, &props] {
                s.stop();
                if (CareLevel* care = careLevel(props)) care->livesChecked();
            });
        });
    }
    for (int k = 1; k <= 4; ++k)
        library.addBehaviour("McLife" + str(k), [&props, k](Sprite& s) {
            // No earlier pose has a script, so the bar runs through by itself and the request
            // fails at pose 500. The name carries no level, so one behaviour serves horse k on all
            // four levels.
            s.addFrameScript(CareLevel::COUNTDOWN_POSES, [&s, &props, k] {
                s.stop();
                Sprite* bubble = parentSprite(s);
                if (CareLevel* care = careLevel(props); care && bubble)
                    care->countdownEnded(k, *bubble);
            });
        });
    library.addBehaviour("McScores", [&props](Sprite& s) {
        s.addFrameScript(1, [&s] { s.stop(); });
        // Moving the marker to a pose is what scores: pose 2 gives 20 points and pose 3 gives 30.
        for (int pose : {CareLevel::FOOD_AWARD, CareLevel::WATER_AWARD})
            s.addFrameScript(pose, [&s, &props, pose] {
                s.stop();
                if (CareLevel* care = careLevel(props))
                    care->award(pose == CareLevel::WATER_AWARD ? 30 : 20);
            });
    });
}

void installHorses(platform::Library& library, const AnimatedProps& props) {
    for (int k = 1; k <= 4; ++k) {
        library.addBehaviour("McHorse" + str(k), [&props](Sprite& s) {
            restOn(s, 1, s.totalFrames());
            // Captures the sprite by reference and is copied into the scripts, which run long
            // after this function returns. A horse without a "hit" child is left alone.
            auto showDropMarker = [&s](bool shown) {
                if (platform::DisplayObject* hit = s.getChildByName("hit")) hit->setVisible(shown);
            };
            s.addFrameScript(CareLevel::IDLE, [&s, &props, showDropMarker] {
                s.stop();
                showDropMarker(true);
                if (SoundBoard* sounds = soundBoard(props)) sounds->afterinjsound();
            });
            // The odd poses 3 to 19 hide the marker. Even poses only rest and leave it as it was.
            for (int pose = 3; pose <= CareLevel::WASH_READY; pose += 2)
                s.addFrameScript(pose, [&s, showDropMarker] {
                    s.stop();
                    showDropMarker(false);
                });
            // Poses 21, 23 and 25 also rewind the progress animation, so each of these steps
            // starts from its first pose.
            for (int pose = 21; pose <= CareLevel::WASH_DONE; pose += 2)
                s.addFrameScript(pose, [&s, showDropMarker] {
                    s.stop();
                    showDropMarker(false);
                    if (auto* progress = s.child<Sprite>("animMc")) progress->gotoAndStop(1);
                });
        });
        for (int state = 1; state <= CareProps::REACTION_STATES; ++state) {
            CareProps::Timing t = CareProps::reactionTiming(k, state);
            // An award tick of 0 marks a state the horse doesn't have, such as states 5 to 7 of
            // horse 3, so no behaviour is registered.
            if (!t.award) continue;
            library.addBehaviour("McHorse" + str(k) + "Food" + str(state),
                                 [&props, k, state, t](Sprite& s) {
                                     s.addFrameScript(t.sound, [&props, state] {
                                         SoundBoard* sounds = soundBoard(props);
                                         if (!sounds) return;
                                         if (state == 4)
                                             sounds->waterdrinksound();
                                         else
                                             sounds->injectionsound();
                                     });
                                     s.addFrameScript(t.award, [&props, k, state] {
                                         if (CareLevel* care = careLevel(props))
                                             care->feedingAwarded(k, state);
                                     });
                                     // One pose after the award, so the level gets its report
                                     // before the horse goes idle: horse 1 in state 1 sounds at
                                     // 10, awards at 59 and ends at 60.
                                     s.addFrameScript(t.award + 1, [&s] {
                                         s.stop();
                                         if (Sprite* horse = parentSprite(s))
                                             horse->gotoAndStop(CareLevel::IDLE);
                                     });
                                 });
        }
        for (int step = 1; step <= CareProps::WASH_STEPS; ++step)
            library.addBehaviour("McHorse" + str(k) + STEP_NAMES[step - 1],
                                 [&props, k, step](Sprite& s) {
                                     // Only strokes move it on.
                                     restOn(s, 1, CareLevel::WASH_DONE);
                                     // WASH_DONE counts poses of the progress animation here,
                                     // while in the horse's own script it is a pose of the horse.
                                     // Changing the constant moves both.
                                     s.addFrameScript(CareLevel::WASH_DONE, [&s, &props, k, step] {
                                         s.stop();
                                         if (step < CareProps::WASH_STEPS) {
                                             if (CareLevel* care = careLevel(props))
                                                 care->stepDone(k, step);
                                             return;
                                         }
                                         // The last step, the towel, goes to the host instead of
                                         // the level's stepDone.
                                         if (PropsHost* host = props.host()) host->horFun(k);
                                     });
                                 });
    }
}

void installHandAndPause(platform::Library& library, const AnimatedProps& props) {
    library.addBehaviour("McHand", [&props](Sprite& s) {
        restOn(s, 1, s.totalFrames());
        // The pose alone drives the shower sound: pose 12 starts it and pose 1 stops it, while the
        // other hand poses leave it as it is.
        s.addFrameScript(CareLevel::EMPTY_HAND, [&s, &props] {
            s.stop();
            if (SoundBoard* sounds = soundBoard(props)) sounds->stopShower();
        });
        s.addFrameScript(CareLevel::SHOWER_HAND, [&s, &props] {
            s.stop();
            // Taken up during a pause the shower stays silent; the resume starts it.
            if (CareLevel* care = careLevel(props); care && care->standingStill()) return;
            if (SoundBoard* sounds = soundBoard(props)) sounds->showerSound();
        });
    });
    // The bin nods once from pose 2 and comes to rest again.
    library.addBehaviour("McBin", [](Sprite& s) {
        s.addFrameScript(1, [&s] { s.stop(); });
        // In a sprite with a single pose this is pose 1 as well, and the guard keeps it from
        // jumping to itself.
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
        // Each pose has its own button name, so the child is looked up on entry and skipped if
        // absent.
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
    // The check comes before the subtraction, so 0 or 9 gives {0, 0} instead of an index outside
    // the table. Horse 2 in state 1 reads table[0][1], which is {19, 99}.
    if (horse < 1 || horse > 4 || state < 1 || state > REACTION_STATES) return {};
    return table[state - 1][horse - 1];
}

// The three groups register different names and don't use each other, so their order is free.
void CareProps::install(platform::Library& library, const AnimatedProps& props) {
    installBubbles(library, props);
    installHorses(library, props);
    installHandAndPause(library, props);
}

}  // namespace game
