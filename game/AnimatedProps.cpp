#include "game/AnimatedProps.h"

#include <string>

#include "game/CareProps.h"
#include "platform/library/Library.h"

namespace game {

namespace {

using platform::Sprite;

// A sprite that rests on every pose until code moves it.
void restEverywhere(Sprite& s) {
    for (int pose = 1; pose <= s.totalFrames(); ++pose) s.addFrameScript(pose, [&s] { s.stop(); });
}

void buttonWithoutChildTaps(Sprite& s) {
    s.addFrameScript(1, [&s] {
        s.stop();
        s.setButtonMode(true);
        s.setMouseChildren(false);
    });
}

}  // namespace

AnimatedProps::AnimatedProps(platform::Application& app) {
    platform::Library& library = app.service<platform::Library>();
    CareProps::install(library, *this);

    // Hand-over clips: at their last pose the game goes on to the target. A clip whose screen
    // has been left is off the display and runs no script, so it changes nothing.
    const std::pair<const char*, const char*> handOvers[] = {
        {"McHandOver1", "level2"},
        {"McHandOver2", "level3"},
        {"McHandOver3", "level4"},
        {"McHandOver4", "Levelselect"},
    };
    for (const auto& [cls, target] : handOvers) {
        std::string label = target;
        library.addBehaviour(cls, [this, label](Sprite& s) {
            s.addFrameScript(HAND_OVER_POSE, [this, &s, label] {
                s.stop();
                if (_host) _host->gotoAndStop(label);
            });
        });
    }

    library.addBehaviour("McEntranceClip", [](Sprite& s) {
        s.addFrameScript(ENTRANCE_REST_POSE, [&s] { s.stop(); });
    });

    // Instructions pages: each page wires the buttons it shows; the third ends the
    // instructions.
    library.addBehaviour("McInstructionPages", [this](Sprite& s) {
        auto wireButton = [this, &s](const char* name) {
            if (auto* b = s.child<Sprite>(name)) {
                b->setButtonMode(true);
                b->setMouseChildren(false);
                if (_host) _host->addHover(*b);
            }
        };
        s.addFrameScript(1, [&s, wireButton] {
            s.stop();
            wireButton("nxt_Btn");
        });
        s.addFrameScript(2, [&s, wireButton] {
            s.stop();
            wireButton("st_Btn");
            wireButton("back_Btn");
        });
        s.addFrameScript(3, [this, &s] {
            s.stop();
            if (_host) _host->levSelectFun();
        });
    });

    // Two-pose switch: the inner buttons of the sound toggles, one class for each look. A tap
    // reports the switch itself by its name, never a part of its art.
    for (const char* cls : {"McMusicOn", "McMusicOff", "McEffectsOn", "McEffectsOff"})
        library.addBehaviour(cls, [](Sprite& s) {
            s.addFrameScript(1, [&s] {
                s.stop();
                s.setMouseChildren(false);
            });
            s.addFrameScript(2, [&s] { s.stop(); });
        });
    for (const char* cls : {"McMusicToggle", "McEffectsToggle", "McPreloaderBar", "McLevelButton"})
        library.addBehaviour(cls, restEverywhere);

    library.addBehaviour("McConfigHolder", [this](Sprite& s) {
        s.addFrameScript(1, [this, &s] {
            s.stop();
            if (_host) _host->addConfigBtn(s);
        });
    });

    library.addBehaviour("McPauseControl", [](Sprite& s) {
        s.addFrameScript(1, [&s] {
            s.stop();
            if (auto* b = s.child<Sprite>("pause_btn")) {
                b->setButtonMode(true);
                b->setMouseChildren(false);
            }
        });
        s.addFrameScript(2, [&s] { s.stop(); });
    });

    // Plain controls.
    for (const char* cls : {"McPlayBtn", "McMoreBtn", "McNextBtn", "McBackBtn", "McStartBtn",
                            "McAgainBtn", "McFinishBtn", "McWallBtn", "McPauseBtn", "McResumeBtn"})
        library.addBehaviour(cls, buttonWithoutChildTaps);
    library.addBehaviour("McHorsePicture", [](Sprite& s) {
        s.addFrameScript(1, [&s] { s.setMouseChildren(false); });
    });
    library.addBehaviour("McMenuBtn", [](Sprite& s) {
        s.addFrameScript(1, [&s] {
            s.stop();
            s.setButtonMode(true);
        });
    });
    library.addBehaviour("McWinPanelNext", [](Sprite& s) {
        s.addFrameScript(1, [&s] {
            s.stop();
            s.setButtonMode(true);
        });
    });
}

}  // namespace game
