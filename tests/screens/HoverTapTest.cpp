// A tap on a button that grows under the pointer: the pointer's first move onto the button, the
// press and the release may come in one tick or spread over several, anywhere on the button's
// picture, and the click must still reach the button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/DisplayContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "tests/support/GameRun.h"

using game_tests::GameRun;
using platform::Backend;
using platform::DisplayObject;
using platform::Point;
using platform::PointerEvent;
using Kind = Backend::Input::Kind;

namespace {

// Where the pointer waits between taps: the sky, far from every control.
constexpr Point AWAY{600, 30};

struct Case {
    const char* label;  // the screen
    int page;           // of the instructions, 0 elsewhere
    const char* control;
    bool onPress = false;  // acts on the press (the sound toggles), else on the click
};

// The points of a grid over the control's bounds where the pointer, with the control at rest,
// is over the control or one of its parts: its picture.
std::vector<Point> pointsOnPicture(GameRun& run, DisplayObject& control) {
    std::vector<Point> out;
    platform::Rect b = control.getBounds(nullptr);
    constexpr int COLUMNS = 11, ROWS = 9;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            Point p{b.x + b.width * (column + 0.5) / COLUMNS, b.y + b.height * (row + 0.5) / ROWS};
            if (p.x < 0 || p.y < 0 || p.x >= 1280 || p.y >= 768) continue;
            DisplayObject* hit = run.t.stage().pointerTarget(p);
            auto* c = dynamic_cast<platform::DisplayContainer*>(&control);
            if (hit == &control || (c && c->contains(hit))) out.push_back(p);
        }
    }
    return out;
}

void push(GameRun& run, Kind kind, Point design) {
    run.t.backend().push({kind, run.t.stage().designToWindow().apply(design)});
}

}  // namespace

TEST(GameHoverTap, TheFirstMoveOntoAGrowingButtonNeverLosesItsClick) {
    const Case cases[] = {
        {"title", 0, "playBtn"},           {"title", 0, "moreBtn"},
        {"title", 0, "snd_mc", true},      {"title", 0, "snd_mc1", true},
        {"Levelselect", 0, "Lev1"},        {"Levelselect", 0, "moreBtn2"},
        {"playgame", 1, "instMc.nxt_Btn"}, {"playgame", 2, "instMc.back_Btn"},
        {"playgame", 2, "instMc.st_Btn"},  {"level1", 0, "pauseMc.pause_btn"},
        {"gameover1", 0, "againBtn"},      {"congrats4", 0, "p2.nextBtn"},
        {"congrats4", 0, "p1.moreBtn1"},   {"level5", 0, "finishBtn"},
    };
    // How the move, the press and the release fall into ticks.
    const std::vector<std::vector<Kind>> timings[] = {
        {{Kind::PointerMove, Kind::PointerDown, Kind::PointerUp}},
        {{Kind::PointerMove}, {Kind::PointerDown, Kind::PointerUp}},
        {{Kind::PointerMove, Kind::PointerDown}, {Kind::PointerUp}},
        {{Kind::PointerMove}, {Kind::PointerDown}, {Kind::PointerUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.control);
        GameRun run;
        run.toTitle();
        run.t.moveTo(AWAY);
        run.root->gotoAndStop(c.label);
        run.t.ticks(40);  // past the entrance effects
        if (c.page) {
            auto* pages = run.root->screen()->child<platform::Sprite>("instMc");
            ASSERT_NE(pages, nullptr);
            pages->gotoAndStop(c.page);
            run.t.ticks(1);
        }
        std::string path = std::string(c.control).starts_with("snd")
                               ? std::string("game.") + c.control
                               : std::string("game.") + c.label + "." + c.control;
        DisplayObject* control = run.t.find(path);
        ASSERT_NE(control, nullptr);
        // The test takes every click first, so the button's own action does not move the game
        // on and the next point finds the same screen.
        DisplayObject* clicked = nullptr;
        run.t.stage().addEventListener(
            PointerEvent::CLICK,
            [&](platform::Event& e) {
                clicked = dynamic_cast<DisplayObject*>(e.target());
                e.stopImmediatePropagation();
            },
            true, 1000);
        std::vector<Point> points = pointsOnPicture(run, *control);
        ASSERT_GT(points.size(), 10u);
        int lost = 0;
        for (const auto& timing : timings) {
            for (Point p : points) {
                run.t.moveTo(AWAY);
                clicked = nullptr;
                auto* toggle = dynamic_cast<platform::Sprite*>(control);
                int pose = toggle ? toggle->currentFrame() : 0;
                for (const auto& tick : timing) {
                    for (Kind k : tick) push(run, k, p);
                    run.t.ticks(1);
                }
                auto* c2 = dynamic_cast<platform::DisplayContainer*>(control);
                bool ok = c.onPress
                              ? toggle->currentFrame() != pose
                              : clicked && (clicked == control || (c2 && c2->contains(clicked)));
                if (!ok) {
                    ++lost;
                    ADD_FAILURE() << "lost at " << p.x << "," << p.y << " in " << timing.size()
                                  << " ticks: " << (clicked ? clicked->name() : "none");
                }
            }
        }
        EXPECT_EQ(lost, 0);
    }
}
