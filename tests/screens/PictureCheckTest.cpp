// The art checks themselves: a contact sheet must report a cell that shows nothing, whether it
// is bare paper or hidden under an overlay of one colour, and must let real art through.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"
#include "tests/support/ContactSheet.h"
#include "tests/support/PictureCheck.h"

using namespace platform;
using testing_support::ContactSheet;
using testing_support::PictureCheck;

namespace {

class PictureCheckTest : public ::testing::Test {
  protected:
    void SetUp() override { _library.load(); }
    // A play screen with its white entrance at `whiteAlpha` (0: gone, as in play).
    SpritePtr screen(double whiteAlpha) {
        SpritePtr s = _library.createSprite("McLevel1");
        EXPECT_NE(s, nullptr);
        DisplayObject* white = s ? s->getChildByName("whiteMc") : nullptr;
        EXPECT_NE(white, nullptr);
        if (white) white->setAlpha(whiteAlpha);
        return s;
    }
    Library _library;
};

TEST_F(PictureCheckTest, SheetReportsBlankAndOverlaidCellsAndPassesArt) {
    // Cells the size of a screen at a quarter scale, as the sheets of the play screens are.
    ContactSheet sheet(4, 2, 320, 192 + ContactSheet::CAPTION_HEIGHT);
    Sprite nothing;
    sheet.add(nothing, 160, 100, 1, "empty sprite");
    SpritePtr white = _library.createSprite("McWhite");
    ASSERT_NE(white, nullptr);
    sheet.add(*white, 0, 0, 0.25, "white overlay");
    sheet.add(*screen(1), 0, 0, 0.25, "screen under its entrance");
    sheet.add(*screen(0.95), 0, 0, 0.25, "screen under a nearly opaque white");
    sheet.add(*screen(0.5), 0, 0, 0.25, "screen half faded");
    sheet.add(*screen(0), 0, 0, 0.25, "screen in play");
    SpritePtr horse = _library.createSprite("McHorse1");
    ASSERT_NE(horse, nullptr);
    sheet.add(*horse, 160, 180, 0.4, "horse");
    SpritePtr hand = _library.createSprite("McHand");
    ASSERT_NE(hand, nullptr);
    sheet.add(*hand, 160, 100, 0.5, "small hand");

    EXPECT_EQ(sheet.blankCells(), (std::vector<std::string>{"empty sprite", "white overlay",
                                                            "screen under its entrance",
                                                            "screen under a nearly opaque white"}));
}

TEST(PictureCheck, SingleColoursAndSpecksAreNotArt) {
    struct Case {
        const char* what;
        std::uint32_t fill;
        int speckSide;  // a square of black in the middle, 0 for none
        bool art;
    } cases[] = {
        {"transparent", 0x00000000, 0, false},    {"white", 0xFFFFFFFF, 0, false},
        {"paper", ContactSheet::PAPER, 0, false}, {"a speck", 0xFFFFFFFF, 4, false},
        {"a mark", 0xFFFFFFFF, 40, true},
    };
    for (const Case& c : cases) {
        BitmapData picture(300, 200, true, c.fill);
        if (c.speckSide)
            picture.fillRect({150, 100, double(c.speckSide), double(c.speckSide)}, 0xFF000000);
        EXPECT_EQ(PictureCheck::showsArt(picture), c.art) << c.what;
    }
    EXPECT_FALSE(PictureCheck::showsArt(BitmapData(10, 10), {20, 20, 10, 10})) << "outside";
}

}  // namespace

// An object on a screen: seen where it stands, not on a blank frame, not under an overlay, not
// moved away, and never when the object itself draws nothing.
TEST_F(PictureCheckTest, ObjectIsSeenOnlyWhereItStandsUncovered) {
    SpritePtr play = screen(0);
    SpritePtr horse = _library.createSprite("McHorse1");
    ASSERT_NE(horse, nullptr);
    horse->setPosition(640, 500);
    play->addChild(horse);
    auto shoot = [&] {
        auto frame = std::make_unique<BitmapData>(1280, 768, false, 0xFFFFFFFF);
        frame->draw(*play);
        return frame;
    };
    EXPECT_TRUE(PictureCheck::showsObject(*shoot(), *horse));
    BitmapData blank(1280, 768, false, 0xFFFFFFFF);
    EXPECT_FALSE(PictureCheck::showsObject(blank, *horse)) << "a blank frame";
    play->getChildByName("whiteMc")->setAlpha(1);
    play->addChild(play->getChildByName("whiteMc")->shared_from_this());
    EXPECT_FALSE(PictureCheck::showsObject(*shoot(), *horse)) << "under the white entrance";
    play->getChildByName("whiteMc")->setAlpha(0);
    auto before = shoot();
    horse->setX(200);
    EXPECT_FALSE(PictureCheck::showsObject(*before, *horse)) << "drawn elsewhere";
    auto nothing = std::make_shared<Sprite>();
    play->addChild(nothing);
    EXPECT_FALSE(PictureCheck::showsObject(*shoot(), *nothing)) << "an object that draws nothing";
}
