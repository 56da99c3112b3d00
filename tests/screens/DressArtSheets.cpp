// Pictures of the dress-up art for people to look at: the dress-up screen, dressed horses, every
// piece with its panel thumbnail, and the final screen. They are written where pictures are asked
// for (tools/make-screenshots.sh), otherwise to a temporary folder. Along the way the layouts are
// checked for what a child would notice: controls on top of each other, pieces that do not show.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/library/Library.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::PictureCheck;
using testing_support::Screenshots;

namespace {

constexpr int CATEGORIES = 4;
// Each count is also the highest frame with a piece on it, and count + 1 is the frame dress() uses
// for wearing nothing. A new piece in the art therefore needs its number here, or the loops miss
// it and the bare horse wears it.
constexpr std::array<int, CATEGORIES> PIECES = {8, 5, 5, 5};
constexpr int MANE_LOOKS = 4;

// Authored sprites play until code stops them; the pictures show them resting.
void stopAll(DisplayObject& o) {
    // A Sprite is stopped first and then searched like any other container, so clips nested at any
    // depth come to rest too.
    if (auto* s = dynamic_cast<Sprite*>(&o)) s->stop();
    if (auto* c = dynamic_cast<DisplayContainer*>(&o))
        for (const DisplayObjectPtr& child : c->children()) stopAll(*child);
}

// The ASSERT returns from this helper alone. A missing path fails the test, but the caller goes on
// with its next line.
void rest(DisplayContainer& screen, const std::string& path, int pose) {
    auto* s = dynamic_cast<Sprite*>(screen.find(path));
    ASSERT_NE(s, nullptr) << path;
    s->gotoAndStop(pose);
}

// Layers count from 1: mc1 to mc4 hold the four piece categories and mc5 the mane.
Sprite& layer(DisplayContainer& horse, int n) {
    auto* s = dynamic_cast<Sprite*>(horse.find("mc" + std::to_string(n)));
    EXPECT_NE(s, nullptr) << "mc" << n;
    return *s;
}

// Wears piece `pieces[c]` of each category (0: nothing) and mane look `mane`.
void dress(DisplayContainer& horse, std::array<int, CATEGORIES> pieces, int mane) {
    // Category 0 with piece 7 puts mc1 on frame 7; with 0 it goes to frame 9, one past its 8
    // pieces.
    for (int c = 0; c < CATEGORIES; ++c)
        layer(horse, c + 1)
            .gotoAndStop(pieces[size_t(c)] ? pieces[size_t(c)] : PIECES[size_t(c)] + 1);
    // The mane has no frame for nothing, so `mane` is used as it is and must be 1 to MANE_LOOKS.
    layer(horse, 5).gotoAndStop(mane);
}

class DressArtSheets : public ::testing::Test {
  protected:
    void SetUp() override {
        _library = &_test.app().service<Library>();
        _library->load();
    }
    // The sprite comes back stopped but not on the stage; the caller places and adds it, in the
    // order it should be drawn.
    SpritePtr make(const std::string& className) {
        SpritePtr s = _library->createSprite(className);
        EXPECT_NE(s, nullptr) << className;
        if (s) stopAll(*s);
        return s;
    }
    SpritePtr show(const std::string& className) {
        SpritePtr s = make(className);
        _test.stage().addChild(s);
        // Not every screen has a whiteMc. Where there is one it is hidden, so it takes no part in
        // the pictures.
        if (DisplayObject* white = s->find("whiteMc")) white->setVisible(false);
        _test.ticks(1);
        return s;
    }
    // The check reads the backend's current frame, so tests tick after their last change and
    // before calling this.
    void save(const std::string& file) {
        EXPECT_TRUE(PictureCheck::showsArt(_test.backend().frame())) << file << " shows nothing";
        EXPECT_TRUE(_test.savePng(Screenshots::path(file).string())) << file;
    }
    // The pixels of the frame inside `area`, to tell whether a piece changed anything.
    std::vector<std::uint32_t> pixelsIn(const Rect& area) {
        const BitmapData& frame = _test.backend().frame();
        std::vector<std::uint32_t> out;
        // Edges are cut to whole pixels and the far ones left out: x from 10.6 to 20.9 reads
        // columns 10 to 19. Two results compare pixel by pixel only when taken with the same area.
        for (int y = int(area.y); y < int(area.bottom()); ++y)
            for (int x = int(area.x); x < int(area.right()); ++x)
                out.push_back(frame.getPixel32(x, y));
        return out;
    }
    // Named controls whose boxes on the stage meet: a child would tap one for the other.
    static std::vector<std::string> overlaps(const DisplayContainer& screen,
                                             const std::vector<std::string>& names) {
        std::vector<std::string> found;
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j) {
                DisplayObject* a = screen.find(names[i]);
                DisplayObject* b = screen.find(names[j]);
                // A missing control counts as a finding, so a renamed one cannot pass unnoticed.
                // It is listed once for each pair it spoils.
                if (!a || !b) {
                    found.push_back("missing " + (a ? names[j] : names[i]));
                    continue;
                }
                // Bounds against nullptr are in stage coordinates, so controls with different
                // parents can be compared. Boxes are compared, not drawn shapes, so empty corners
                // that meet count as well.
                if (a->getBounds(nullptr).intersects(b->getBounds(nullptr)))
                    found.push_back(names[i] + " meets " + names[j]);
            }
        return found;
    }
    static bool insideStage(const DisplayObject& o) {
        Rect r = o.getBounds(nullptr);
        return r.x >= 0 && r.y >= 0 && r.right() <= 1280 && r.bottom() <= 768;
    }

    testing_support::TestApp _test;
    Library* _library = nullptr;
};

TEST_F(DressArtSheets, DressUpScreenKeepsItsControlsApartAndOnTheStage) {
    SpritePtr screen = show("McLevel5Screen");
    dress(*screen->child<DisplayContainer>("horseMc"), {0, 0, 0, 0}, 1);
    for (int n = 1; n <= CATEGORIES; ++n) rest(*screen, "icn_" + std::to_string(n), n);
    rest(*screen, "panMc", 1);
    rest(*screen, "panMc.Btn", 3);
    rest(*screen, "mousepointer", 22);
    _test.ticks(1);
    const std::vector<std::string> controls = {"horseMc", "panMc", "icn_1",     "icn_2",
                                               "icn_3",   "icn_4", "finishBtn", "moreBtn"};
    // Comparing with an empty list, rather than asking for its size, makes a failure print the
    // pairs that meet.
    EXPECT_EQ(overlaps(*screen, controls), std::vector<std::string>{});
    for (const std::string& name : controls) EXPECT_TRUE(insideStage(*screen->find(name))) << name;
    save("dressup-screen.png");
}

TEST_F(DressArtSheets, EveryPieceAndManeLookShowsOnTheHorse) {
    SpritePtr horse = show("McDressHorse");
    horse->setPosition(640, 384);
    dress(*horse, {0, 0, 0, 0}, 1);
    _test.ticks(1);
    // Measured once, on the bare horse, and reused for every shot. A piece must therefore change
    // something inside the bare horse's box to count as showing.
    Rect area = horse->getBounds(nullptr);
    const std::vector<std::uint32_t> bare = pixelsIn(area);
    for (int c = 0; c < CATEGORIES; ++c)
        for (int p = 1; p <= PIECES[size_t(c)]; ++p) {
            // One piece at a time on an otherwise bare horse, so a difference can come from that
            // piece alone.
            std::array<int, CATEGORIES> pieces = {0, 0, 0, 0};
            pieces[size_t(c)] = p;
            dress(*horse, pieces, 1);
            _test.ticks(1);
            EXPECT_NE(pixelsIn(area), bare) << "category " << c + 1 << " piece " << p;
        }
    // The loop above leaves the last category's last piece on. Without undressing, that piece
    // would make every mane look differ from `bare`.
    dress(*horse, {0, 0, 0, 0}, 1);
    // Look 1 is the one `bare` was taken with, so the comparison starts at 2.
    for (int look = 2; look <= MANE_LOOKS; ++look) {
        layer(*horse, 5).gotoAndStop(look);
        _test.ticks(1);
        EXPECT_NE(pixelsIn(area), bare) << "mane look " << look;
    }
}

TEST_F(DressArtSheets, DressedHorsesInFourCombinations) {
    // Shown first, so that the horses added later are drawn over it.
    SpritePtr back = show("McDressBackground");
    const std::array<std::array<int, CATEGORIES>, 4> looks = {
        {{1, 1, 1, 1}, {2, 3, 2, 2}, {7, 4, 5, 4}, {5, 2, 3, 5}}};
    for (size_t i = 0; i < looks.size(); ++i) {
        SpritePtr horse = make("McDressHorse");
        horse->setScale(0.62);
        // Two columns and two rows, each horse at the middle of a quarter of the stage: i = 3
        // gives 320 + 640 = 960 and 192 + 384 = 576.
        horse->setPosition(320 + 640 * double(i % 2), 192 + 384 * double(i / 2));
        _test.stage().addChild(horse);
        dress(*horse, looks[i], int(i) + 1);
    }
    _test.ticks(1);
    save("dressup-dressed.png");
}

TEST_F(DressArtSheets, AllPiecesWithTheirThumbnails) {
    auto paper = std::make_shared<Shape>();
    paper->graphics().beginFill(0xFFF3D6);
    paper->graphics().drawRect(0, 0, 1280, 768);
    _test.stage().addChild(paper);
    for (int c = 0; c < CATEGORIES; ++c)
        for (int p = 1; p <= PIECES[size_t(c)]; ++p) {
            // One row per category and one column per piece. Eight columns of 160 fill the width
            // of 1280, and four rows of 190 from 6 end at 766, just inside 768.
            const double left = 160.0 * (p - 1), top = 190.0 * c + 6;
            SpritePtr horse = make("McDressHorse");
            std::array<int, CATEGORIES> pieces = {0, 0, 0, 0};
            pieces[size_t(c)] = p;
            horse->setScale(0.24);
            horse->setPosition(left + 80, top + 66);
            _test.stage().addChild(horse);
            // Each row wears its own mane look, 1 to 4, so there may be no more categories than
            // looks.
            dress(*horse, pieces, c + 1);
            SpritePtr thumb = make("McDressPieceBtn" + std::to_string(c + 1));
            // The thumbnail's frame has the same number as the piece, so a thumbnail out of order
            // shows up under the wrong horse.
            thumb->gotoAndStop(p);
            thumb->setScale(0.42);
            thumb->setPosition(left + 80, top + 158);
            _test.stage().addChild(thumb);
        }
    _test.ticks(1);
    save("dressup-pieces.png");
}

TEST_F(DressArtSheets, FinalScreenKeepsItsButtonsOffTheHorse) {
    SpritePtr screen = show("McFinalScreen");
    dress(*screen->child<DisplayContainer>("horseMc"), {3, 1, 1, 3}, 2);
    _test.ticks(1);
    const std::vector<std::string> controls = {"horseMc", "btnSave",  "btnWall",
                                               "menuBtn", "againBtn", "moreBtn2"};
    EXPECT_EQ(overlaps(*screen, controls), std::vector<std::string>{});
    for (const std::string& name : controls) EXPECT_TRUE(insideStage(*screen->find(name))) << name;
    save("dressup-final.png");
}

}  // namespace
