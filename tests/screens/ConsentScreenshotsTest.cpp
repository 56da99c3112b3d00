/*
 * Draws consent popups from hand-written script text and saves a picture of each. A table pairs a
 * file name with popup elements and the taps that bring the popup into the state to show; one loop
 * builds, taps, ticks and saves each entry. Beyond the pictures, the test checks that the popup
 * was built, that each tap found its target and that the file is not suspiciously small.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "tests/privacy/ConsentFixture.h"
#include "tests/support/Screenshots.h"

using consent_tests::ConsentFixture;

// Renders each kind of consent popup. The pictures go where pictures are asked for
// (tools/make-screenshots.sh), otherwise to the test's temporary folder.
using ConsentScreenshotsTest = ConsentFixture;

namespace {
// The background and title that all shots share; the "%s" is a mark for panel() and is not used
// with printf.
const char* const PANEL =
    "pic_bg:{defPic:'BmpBgHoney' x:'-450' y:'-280'} "
    "txt_title:{x:'-400' y:'-250' width:'800' height:'70' textSize:'40' align:'center' "
    "color:'0x6B4226' text:'%s'} ";

// Replaces the two characters of the mark, so PANEL must keep exactly one "%s"; without it find()
// gives npos and replace() throws.
std::string panel(const std::string& title) {
    std::string p = PANEL;
    return p.replace(p.find("%s"), 2, title);
}
}  // namespace

TEST_F(ConsentScreenshotsTest, EachPopupKind) {
    // A fixed seed makes random content repeat from run to run. The shots share one sequence, so
    // adding or moving an entry can change the numbers in those after it.
    platform::Random::seed(3);
    // Taps are paths below "eu.curPopUp." and are made in the order listed; an empty list shows
    // the popup untouched.
    struct Shot {
        const char* file;
        std::string popup;
        std::vector<std::string> taps;
    } shots[] = {
        {"consent-age-keypad.png",
         panel("How old are you?") +
             "agebtns9_k:{x:'-240' y:'-180' scaleX:'0.85' scaleY:'0.85'} btn_ok:{x:'110' y:'60' "
             "text:'OK' textColor:'0x6B4226'}",
         {"agebtns9_k.mc.b1", "agebtns9_k.mc.b2"}},
        {"consent-age-keys.png",
         panel("Tap your age") + "agebtns20_k:{x:'-385' y:'-160'}",
         {"agebtns20_k.mc.b12"}},
        {"consent-birth-year.png",
         panel("Which year were you born?") + "scroll_y:{x:'-300' y:'-170'} btn_ok:{x:'60' y:'-30' "
                                              "text:'Next' textColor:'0x6B4226'}",
         {"scroll_y.mc.btnUp", "scroll_y.mc.btnUp"}},
        {"consent-parents-task.png",
         panel("Grown-ups only: solve this") + "prtask_t:{x:'-210' y:'-165'}",
         {}},
        // The subtraction task after a wrong answer: task, "X=?" and the warning all in the box.
        {"consent-parents-task-wrong.png",
         panel("Grown-ups only: solve this") + "prtask_t:{x:'-210' y:'-165' version:'2'}",
         {"prtask_t.mc.b0"}},
        {"consent-choices.png",
         panel("Your choices") +
             "vec_box:{defPic:'VecBgBlue' x:'-390' y:'-170' width:'780' height:'270'} "
             "pic_f1:{defPic:'BmpFlagDown' x:'-360' y:'-140'} "
             "txt_f1:{x:'-270' y:'-135' width:'620' height:'60' textSize:'28' color:'0x6B4226' "
             "text:'Ads that fit what I like'} "
             "pic_f2:{defPic:'BmpFlagUp' x:'-360' y:'-50'} "
             "txt_f2:{x:'-270' y:'-45' width:'620' height:'60' textSize:'28' color:'0x6B4226' "
             "text:'Send anonymous play statistics'} "
             "txt_link:{x:'-380' y:'40' width:'760' height:'50' textSize:'24' align:'center' "
             "color:'0x6B4226' text:'Tap <a color=0xFF9715 underline=1 "
             "onPress=[goto=privacy;]>here</a> "
             "to read our privacy policy'} "
             "btn_no:{x:'-330' y:'130' text:'No, thanks' textSize:'30' textColor:'0x6B4226'} "
             "btn_yes:{x:'30' y:'130' text:'Accept' textColor:'0x6B4226'}",
         {}},
    };
    std::filesystem::path folder = testing_support::Screenshots::folder().value_or(_root);
    std::filesystem::create_directories(folder);
    for (const Shot& shot : shots) {
        // A new controller for each shot keeps the ages and answers tapped in one popup out of the
        // next.
        ctrl = makeCtrl(false);
        popups("p:{" + shot.popup + "}");
        // The panel alone brings two elements, so more than two shows that the shot's own part was
        // built as well.
        ASSERT_GT(ctrl->curPopUp().numChildren(), 2) << shot.file;
        for (const std::string& tap : shot.taps) ASSERT_TRUE(app->tap("eu.curPopUp." + tap)) << tap;
        // Lets the effect of the taps reach the display before the frame is saved.
        app->ticks(2);
        std::filesystem::path file = folder / shot.file;
        ASSERT_TRUE(app->savePng(file.string())) << file;
        // A frame of one plain colour compresses to very little, so the lower limit on size
        // catches an empty picture.
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << file;
    }
}
