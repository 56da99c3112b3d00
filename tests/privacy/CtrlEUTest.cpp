/*
 * Checks the consent script controller from its text parsing up to its reports to a server. The
 * first two tests call the static parsers directly; the later ones run on the fixture, feed
 * scripts or command lists to a controller, and look at stored values, display objects, the "tbEU"
 * store, the captured log or the requests a test server received. Effects that belong to a later
 * tick or to the network need ticks, and waits on the web service, before they can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"
#include "privacy/elements/TbButton.h"
#include "privacy/elements/TbEf.h"
#include "privacy/elements/TbPicture.h"
#include "privacy/elements/TbText.h"
#include "tests/privacy/ConsentFixture.h"
#include "tests/support/HttpFixture.h"

using consent_tests::ConsentFixture;
using platform::Log;
using platform::Value;
using privacy::CtrlEU;

using CtrlEUTest = ConsentFixture;

// Pairs come back in text order and a repeated name stays a separate pair. A line break does not
// end the scan for a name, so after a comma and a line break the name is "\nb", break included,
// and a lookup of "b" would not match it.
TEST(CtrlEUText, ParameterNamesFollowSpacesTabsAndCommasButKeepLineBreaks) {
    struct Case {
        const char* text;
        CtrlEU::Pairs expected;
    } cases[] = {
        {"a:'1' b:'2'", {{"a", "1"}, {"b", "2"}}},
        {"a:'1'\tb:'2'", {{"a", "1"}, {"b", "2"}}},
        {"a:'1',b:'2'", {{"a", "1"}, {"b", "2"}}},
        // With no delimiter at all the scan runs back to the start of the text.
        {"a:'1'\nb:'2'", {{"a", "1"}, {"a", "2"}}},
        {"a:'1',\nb:'2'", {{"a", "1"}, {"\nb", "2"}}},
        // Whatever stands between the colon and the quote is not part of the name.
        {"x.y: junk 'v w'", {{"x.y", "v w"}}},
        {"x :'v'", {{"", "v"}}},
        {"on:'a; [b] {c}\nd' end", {{"on", "a; [b] {c}\nd"}}},
        // An unclosed value is dropped; a value with no name before it has an empty name.
        {"a:'1' b:'2", {{"a", "1"}}},
        {"'lonely'", {{"", "lonely"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(CtrlEU::parseParams(c.text), c.expected) << c.text;
}

// The body of a group is returned as raw text, to be parsed again for the next level: p1 yields
// "a:{x:'1'} b:{}" and not its inner groups. A closing brace with nothing open is passed over, and
// a group that is never closed yields no pair.
TEST(CtrlEUText, GroupsNestAndOnlyTopLevelOnesCount) {
    struct Case {
        const char* text;
        CtrlEU::Pairs expected;
    } cases[] = {
        {"p1:{a:{x:'1'} b:{}} p2:{}", {{"p1", "a:{x:'1'} b:{}"}, {"p2", ""}}},
        {"p:{v:'{}'}", {{"p", "v:'{}'"}}},
        {"} stray:{x} open:{never", {{"stray", "x"}}},
        {"\tp,q:{1},r:{2}", {{"q", "1"}, {"r", "2"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(CtrlEU::parseObj(c.text), c.expected) << c.text;
}

// A command counts once its ';' is reached, so "int_a=1" alone stores nothing, and in "int_a=1;
// int_b=2" the first half takes effect while the second is lost. An if block stands without a ';'
// of its own, but without its closing bracket the whole block is dropped.
TEST_F(CtrlEUTest, CommandTextsSplitAtSemicolonsAndBlocks) {
    struct Case {
        const char* commands;
        const char* name;
        const char* expected;
    } cases[] = {
        {"int_a=1; int_b=2;", "int_b", "2"},
        {"int_a=1;int_b=2;", "int_b", "2"},
        {"int_a=1", "int_a", "<empty>"},
        {"int_a=1; int_b=2", "int_b", "<empty>"},
        {"int_a=1; int_b=2", "int_a", "1"},
        {"if (1 < 2) [int_a=3; int_b=4;] int_c=5;", "int_b", "4"},
        {"if (1 < 2) [int_a=3; int_b=4;] int_c=5;", "int_c", "5"},
        {"if (1 < 2) [if (2 < 3) [int_a=6;] int_b=7;]", "int_a", "6"},
        {"if (1 < 2) [if (3 < 2) [int_a=6;] int_b=7;]", "int_a", "<empty>"},
        {"if (1 < 2) [if (3 < 2) [int_a=6;] int_b=7;]", "int_b", "7"},
        {"if (1 > 2) [int_a=8;]", "int_a", "<empty>"},
        // Malformed commands are skipped without effect.
        {"int_a 1; int_b=2;", "int_b", "2"},
        {"if (1 2) [int_a=1;] int_b=2;", "int_a", "<empty>"},
        {"[int_a=1;] int_b=2;", "int_a", "<empty>"},
        {"if (1 < 2) [int_a=1; int_b=2;", "int_a", "<empty>"},
        {";;;", "int_a", "<empty>"},
    };
    for (const Case& c : cases) {
        // Many rows use the same names, so each gets a controller that loads nothing stored;
        // otherwise int_a from one row could show up in a later row that expects "<empty>".
        ctrl = makeCtrl(false);
        run(c.commands);
        EXPECT_EQ(val(c.name), c.expected) << c.commands;
    }
}

// Ordering against an unset value or a text that is no number is false in both directions:
// int_nothing is neither >= 13 nor < 13. A script therefore cannot take a failed >= as proof of <.
// Equality with null is how a missing value is detected.
TEST_F(CtrlEUTest, EveryOperatorComparesAsItShould) {
    ctrl->setVal("int_age", Value(12));
    ctrl->setVal("str_land", Value("EU"));
    struct Case {
        const char* condition;
        bool holds;
    } cases[] = {
        {"int_age == 12", true},
        {"int_age==12", true},
        {"int_age != 12", false},
        {"str_land != str_US", true},
        {"int_age >= 12", true},
        {"int_age >= 13", false},
        {"int_age <= 12", true},
        {"int_age <= 11", false},
        {"int_age > 11", true},
        {"int_age > 12", false},
        {"int_age < 13", true},
        {"int_age < 12", false},
        {"nobody.str_land == str_EU", true},
        {"1.0 == 1", true},
        {"true == str_true", true},
        {"str_ < 1", true},
        {"int_agree == null", true},
        {"int_agree != null", false},
        {"int_nothing >= 13", false},
        {"int_nothing < 13", false},
        {"str_abc > 0", false},
        {"str_abc <= 0", false},
        {"true > false", true},
        {"str_country == str_US", false},
    };
    for (const Case& c : cases) {
        // The block can set bol_r to true but never back, so it is cleared before each row;
        // without this one true condition would make the following false ones look true.
        ctrl->setVal("bol_r", Value(false));
        run(std::string("if (") + c.condition + ") [bol_r=true;]");
        EXPECT_EQ(val("bol_r"), c.holds ? "true" : "false") << c.condition;
    }
    // A str_ term is always a literal, even when a value of that name holds the same text.
    ctrl->setVal("str_country", Value("US"));
    run("if (str_country == str_US) [bol_r=true;]");
    EXPECT_EQ(val("bol_r"), "false");
}

// A cmd_ term turns the rest of the term into command text and adds the closing ';', because the
// ';' in the list already ends the assignment itself: "cmd_goto=game" is stored as "goto=game;",
// ready to run.
TEST_F(CtrlEUTest, ValueTermsOfEveryKind) {
    popups("p:{btn_ok:{x:'30'}}");
    ctrl->setVal("int_src", Value(42));
    ctrl->setVal("str_src", Value("from value"));
    struct Case {
        const char* term;
        const char* target;
        const char* expected;
    } cases[] = {
        {"true", "str_t", "true"},
        {"false", "str_t", "false"},
        {"7.5", "num_t", "7.5"},
        {".5", "num_t", "0.5"},
        {"7x", "num_t", "NaN"},
        {"-1", "str_t", "<empty>"},  // a name, not a number
        {"str_EU", "str_t", "EU"},
        {"cmd_goto=game", "str_t", "goto=game;"},
        {"btn_ok.x", "num_t", "30"},
        {"this.numChildren", "str_t", "<empty>"},  // fails: the assignment does not happen
        {"nobody.str_src", "str_t", "from value"},
        {"int_src", "str_t", "42"},
        {"null", "str_t", "<empty>"},
    };
    for (const Case& c : cases) {
        // A term that cannot be read leaves its target as it was. Clearing the target first makes
        // that visible as "<empty>" instead of the result of the previous row.
        ctrl->setVal(c.target, Value());
        run(std::string(c.target) + "=" + c.term + ";");
        EXPECT_EQ(val(c.target), c.expected) << c.term;
    }
}

TEST_F(CtrlEUTest, TypedValuesConvertByPrefix) {
    struct Case {
        const char* name;
        Value value;
        const char* expected;
    } cases[] = {
        {"int_a", Value("3.7"), "3"},
        {"int_a", Value("-3.7"), "-3"},
        {"int_a", Value("abc"), "0"},
        {"int_a", Value(true), "1"},
        {"int_a", Value(4294967297.0), "1"},
        {"int_a", Value("null"), "<empty>"},
        {"num_a", Value("abc"), "NaN"},
        {"num_a", Value("2.5"), "2.5"},
        {"num_a", Value("0x10"), "16"},
        {"str_a", Value(5), "5"},
        {"str_a", Value(false), "false"},
        {"str_a", Value(), "<empty>"},
        {"bol_a", Value("false"), "true"},
        {"bol_a", Value(false), "false"},
        {"bol_a", Value(0), "false"},
        {"bol_a", Value(""), "false"},
        {"bol_a", Value(std::nan("")), "false"},
        {"bol_a", Value("0"), "true"},
        {"foo_a", Value(1), "<empty>"},
        {"plain", Value(1), "<empty>"},
    };
    for (const Case& c : cases) {
        ctrl->setVal(c.name, c.value);
        EXPECT_EQ(val(c.name), c.expected)
            << c.name << " = " << privacy::ScriptValue::text(c.value);
    }
    // The loop above would read "<empty>" for a stored null as well, so the dictionary itself is
    // asked whether names with an unknown prefix or none were left out.
    EXPECT_FALSE(ctrl->dicVal().contains("foo_a"));
    EXPECT_FALSE(ctrl->dicVal().contains("plain"));
    // str_false is the text "false" and so makes a true flag, while the bare word false is a real
    // boolean. Assigning null keeps the key with an empty value, which is not the same as never
    // having set it.
    run("bol_x=str_false; bol_y=false; int_z=null;");
    EXPECT_EQ(val("bol_x"), "true");
    EXPECT_EQ(val("bol_y"), "false");
    EXPECT_TRUE(ctrl->dicVal().contains("int_z"));
    EXPECT_EQ(val("int_z"), "<empty>");
    EXPECT_TRUE(Log::contains("\t[SET NULL]: 2222222"));
}

// Parsing this script runs straight through to the close callback, with no popup left and the
// cover off the stage. int_agree stays unset, so the run does not count as an answer from the
// user.
TEST_F(CtrlEUTest, BuiltInScriptEndsTheFlowAtOnceAndSaves) {
    ctrl->parse(CtrlEU::DEFAULT_SETTINGS);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ctrl->curPopUp().numChildren(), 0);
    EXPECT_EQ(ctrl->bgShadow().parent(), nullptr);
    EXPECT_EQ(ctrl->btnMainConsent().scaleX(), 0);
    EXPECT_EQ(val("int_callback"), "0");
    // A built-in script asked nobody: no interest-based ads.
    EXPECT_EQ(val("int_iba"), "0");
    EXPECT_EQ(val("int_agree"), "<empty>");
    // The values lie together under "level" and the script text under its own key, so either can
    // be read back without the other.
    auto& store = app->app().service<platform::Storage>().store("tbEU");
    EXPECT_EQ(store.get("level").at("int_iba"), Value(0));
    EXPECT_EQ(store.get("defaultSettingsData"), Value(CtrlEU::DEFAULT_SETTINGS));

    // A later start loads both; one that asks again does not.
    auto again = makeCtrl(true);
    EXPECT_EQ(again->getVal("int_iba"), Value(0));
    EXPECT_EQ(again->defaultSettingsData(), CtrlEU::DEFAULT_SETTINGS);
    auto fresh = makeCtrl(false);
    EXPECT_TRUE(fresh->dicVal().empty());
    ctrl = fresh;
}

// "goto=game" ends the flow and calls the close callback. It sets int_callback to 1 when there was
// no value, but a 0 already there is kept, so ending the flow again does not queue another report.
TEST_F(CtrlEUTest, EndOfFlowMarksAReportPendingOnlyWhenUnset) {
    popups("p:{ctrl_a:{onStart:'goto=game;'}}");
    EXPECT_EQ(val("int_callback"), "1");
    EXPECT_EQ(closes, 1);
    ctrl->setVal("int_callback", Value(0));
    ctrl->parse("onStart:'goto=game;'");
    EXPECT_EQ(val("int_callback"), "0");
}

// The line break after the comma becomes part of the second name, so no element is found for it
// and scaleY keeps its 1. The third name follows a space and is applied, which shows that one bad
// parameter does not stop the rest.
TEST_F(CtrlEUTest, UnsettableParametersAreLoggedAndSkipped) {
    ctrl->parse("btnMainConsent.scaleX:'1',\nbtnMainConsent.scaleY:'2' btnMainConsent.alpha:'0.5'");
    EXPECT_TRUE(Log::contains(
        "\t!!!\t[CtrlEU]:mainParse: no parameter in element ''-> \nbtnMainConsent.scaleY"));
    EXPECT_EQ(ctrl->btnMainConsent().scaleX(), 1);
    EXPECT_EQ(ctrl->btnMainConsent().scaleY(), 1);
    EXPECT_EQ(ctrl->btnMainConsent().alpha(), 0.5);

    // The good parameters x and y stand after the bad ones on purpose: both must still arrive.
    // Neither lonely nor odd_one makes an element, so btn_ok is the single child.
    popups("p:{btn_ok:{nope:'1' x:'5' mc.frameS:'2' y:'6'} lonely:{x:'1'} odd_one:{x:'1'}}");
    EXPECT_TRUE(Log::contains("\t!!!\t[CtrlEU]:no parameter in element 'btn_ok'->nope"));
    EXPECT_TRUE(Log::contains("\t!!!\t[CtrlEU]:no parameter in element 'btn_ok'->mc.frameS"));
    auto* ok = el<privacy::TbButton>("btn_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->x(), 5);
    EXPECT_EQ(ok->y(), 6);
    EXPECT_EQ(ctrl->element("lonely"), nullptr);
    EXPECT_EQ(ctrl->element("odd_one"), nullptr);
    EXPECT_EQ(ctrl->curPopUp().numChildren(), 1);
}

// Parameters in a popup table arrive as text, where anything but the empty text is true;
// visible:'false' therefore leaves the element showing. To hide it by the word false, a command
// has to assign it, as the run below does.
TEST_F(CtrlEUTest, BooleanParametersAreFalseOnlyWhenEmpty) {
    popups("p:{ctrl_a:{visible:''} ctrl_b:{visible:'false'} ctrl_c:{visible:'0'}}");
    EXPECT_FALSE(ctrl->element("ctrl_a")->visible());
    EXPECT_TRUE(ctrl->element("ctrl_b")->visible());
    EXPECT_TRUE(ctrl->element("ctrl_c")->visible());
    run("ctrl_b.visible=false;");
    EXPECT_FALSE(ctrl->element("ctrl_b")->visible());
}

TEST_F(CtrlEUTest, PopupsReplaceEachOtherAndMissingOnesLeaveTheCoverUp) {
    popups("first:{txt_a:{text:'one'} txt_a:{text:'two'}} second:{ctrl_x:{}}");
    // Two elements of the same name are both created and both shown, but a lookup by name returns
    // the later one.
    EXPECT_EQ(ctrl->curPopUp().numChildren(), 2);
    EXPECT_EQ(el<privacy::TbText>("txt_a")->text(), "two");
    EXPECT_NE(ctrl->bgShadow().parent(), nullptr);
    // The cover has to lie below the popup in the child order, or it would be drawn over it.
    EXPECT_LT(ctrl->getChildIndex(&ctrl->bgShadow()), ctrl->getChildIndex(&ctrl->curPopUp()));

    run("goto=second;");
    EXPECT_EQ(ctrl->element("txt_a"), nullptr);
    EXPECT_NE(ctrl->element("ctrl_x"), nullptr);

    // The old popup is taken down before the failed lookup, so the stage ends up with the cover
    // and an empty popup.
    run("goto=nowhere;");
    EXPECT_TRUE(Log::contains("\t!!!\t[CtrlEU]:findBody >> no key in arr "));
    EXPECT_EQ(ctrl->curPopUp().numChildren(), 0);
    EXPECT_EQ(ctrl->element("ctrl_x"), nullptr);
    EXPECT_EQ(ctrl->bgShadow().parent(), ctrl.get());

    // "privacy" is a reserved target: it calls the show callback of the controller instead of
    // opening a popup from the table.
    run("goto=privacy;");
    EXPECT_EQ(shows, 1);
}

TEST_F(CtrlEUTest, ElementParametersActInOrder) {
    // The start text sees only the elements made before it; a goto in it stops the old popup.
    popups(
        "p:{ctrl_s:{onStart:'str_seen=pic_later.x;'} pic_later:{x:'9'} "
        "ctrl_t:{onStart:'str_after=pic_later.x;'}"
        " ctrl_g:{onStart:'goto=q;' x:'4'} ctrl_never:{}} q:{ctrl_q:{}}");
    // The path fails while pic_later does not exist yet, which cancels the assignment. The same
    // read in ctrl_t, made after pic_later, gets its x of 9.
    EXPECT_EQ(val("str_seen"), "<empty>");
    EXPECT_EQ(val("str_after"), "9");
    EXPECT_EQ(ctrl->element("ctrl_never"), nullptr);
    EXPECT_NE(ctrl->element("ctrl_q"), nullptr);
}

// A path can go through an element into its parts, both in a popup table and in commands. frameS
// takes a frame label or a number and halts there, so 'down' leaves b3 stopped on frame 2; frameP
// sets the clip playing.
TEST_F(CtrlEUTest, PathsReachPartsAndPoses) {
    popups(
        "p:{btn_ok:{textSize:'20' txt.x:'7'} agebtns9_k:{mc.b3.frameS:'down' mc.b4.frameS:'2' "
        "mc.b5.frameP:'1'}}");
    auto* ok = el<privacy::TbButton>("btn_ok");
    EXPECT_EQ(ok->txt().textSize(), 20);
    EXPECT_EQ(ok->txt().x(), 7);
    run("btn_ok.txt.y=12; num_tx=btn_ok.txt.x;");
    EXPECT_EQ(ok->txt().y(), 12);
    EXPECT_EQ(val("num_tx"), "7");
    auto* keys = ctrl->element("agebtns9_k");
    // Paths for find and tap start at "eu", the name makeCtrl gives the controller; renaming it
    // there breaks these lookups.
    auto* b3 = dynamic_cast<platform::Sprite*>(app->find("eu.curPopUp.agebtns9_k.mc.b3"));
    auto* b4 = dynamic_cast<platform::Sprite*>(app->find("eu.curPopUp.agebtns9_k.mc.b4"));
    auto* b5 = dynamic_cast<platform::Sprite*>(app->find("eu.curPopUp.agebtns9_k.mc.b5"));
    ASSERT_TRUE(keys && b3 && b4 && b5);
    EXPECT_EQ(b3->currentFrame(), 2);
    EXPECT_FALSE(b3->isPlaying());
    EXPECT_EQ(b4->currentFrame(), 2);
    EXPECT_TRUE(b5->isPlaying());
    // A failing path inside a command ends the event: later commands do not run.
    run("int_a=1; btn_ok.nothing.x=3; int_b=2;");
    EXPECT_EQ(val("int_a"), "1");
    EXPECT_EQ(val("int_b"), "<empty>");
}

TEST_F(CtrlEUTest, SpecialAssignments) {
    ctrl->setVal("int_a", Value(5));
    // Assigning to tr stores nothing to check; it writes the name and the value of the term to the
    // log.
    run("tr=int_a;");
    EXPECT_TRUE(Log::contains("\tint_a = 5"));
    // Assigning to the button itself switches it through scaleX and mirrors the state in
    // int_btn_consent.
    run("btnMainConsent=1;");
    EXPECT_EQ(ctrl->btnMainConsent().scaleX(), 1);
    EXPECT_EQ(val("int_btn_consent"), "1");
    run("btnMainConsent=0;");
    EXPECT_EQ(ctrl->btnMainConsent().scaleX(), 0);
    run("int_a=7; save=now;");
    auto& store = app->app().service<platform::Storage>().store("tbEU");
    // Reads the store and not the controller, whose own int_a would be 7 even if nothing had been
    // saved.
    EXPECT_EQ(store.get("level").at("int_a"), Value(7));
}

// The onEf text is run again on each tick. The condition waits for correctValue to become 1, which
// the tap on b7 brings about; the next tick then replaces the popup from within a command of one
// of its own elements.
TEST_F(CtrlEUTest, PerTickCommandsRunWhileThePopupIsUp) {
    popups(
        "ask:{agebtns9_k:{} ctrl_watch:{onEf:'if (agebtns9_k.correctValue == 1) [goto=done;]'}} "
        "done:{ctrl_d:{}}");
    // These ticks before the tap show that the popup stays while the condition is false.
    app->ticks(2);
    EXPECT_NE(ctrl->element("agebtns9_k"), nullptr);
    ASSERT_TRUE(app->tap("eu.curPopUp.agebtns9_k.mc.b7"));
    app->ticks(1);
    EXPECT_NE(ctrl->element("ctrl_d"), nullptr);
    EXPECT_EQ(ctrl->element("agebtns9_k"), nullptr);
}

// The condition in the first press text reads btn_go.clicked, so int_pressed is set only if the
// button recorded the touch before its text ran. The y offsets keep the three buttons apart, so
// that each tap reaches its own.
TEST_F(CtrlEUTest, PressTextsRunAfterTheElementTookTheTouch) {
    popups(
        "p:{btn_go:{onPress:'if (btn_go.clicked == true) [int_pressed=1;]'} "
        "btn_cmd:{y:'200'} btn_bare:{y:'-200' onPress:'goto=game'}}");
    // Gives btn_cmd its press text after creation. The cmd_ term supplies the closing ';' that
    // btn_bare lacks.
    run("btn_cmd.onPress=cmd_int_cmd=1;");
    ASSERT_TRUE(app->tap("eu.curPopUp.btn_go"));
    EXPECT_EQ(val("int_pressed"), "1");
    ASSERT_TRUE(app->tap("eu.curPopUp.btn_cmd"));
    EXPECT_EQ(val("int_cmd"), "1");
    // A press text without its closing ';' does nothing.
    ASSERT_TRUE(app->tap("eu.curPopUp.btn_bare"));
    EXPECT_EQ(closes, 0);
}

TEST_F(CtrlEUTest, MainConsentButtonOpensTheSettingsPopupOnceParsed) {
    ctrl->btnMainConsent().setScaleX(1);
    ctrl->btnMainConsent().setPosition(100, 100);
    // The test puts the button on the stage and names it because tap looks its target up by name.
    app->stage().addChild(std::static_pointer_cast<platform::DisplayObject>(
        ctrl->btnMainConsent().shared_from_this()));
    ctrl->btnMainConsent().setName("consentBtn");
    // No script has been parsed yet, so this tap has no popup to open and must not set the menu
    // flag.
    ASSERT_TRUE(app->tap("consentBtn"));
    EXPECT_EQ(val("int_from_menu"), "<empty>");
    // onStart stores an answer, which keeps popup_age, the first of the table, from opening. The
    // tap that follows opens popup_parents_flag and marks the visit with int_from_menu.
    ctrl->parse(
        "int_agree:'x' onStart:'int_agree=1;' popup_group:{popup_age:{} "
        "popup_parents_flag:{ctrl_flag:{}}}");
    EXPECT_EQ(ctrl->curPopUp().numChildren(), 0);
    ASSERT_TRUE(app->tap("consentBtn"));
    EXPECT_EQ(val("int_from_menu"), "1");
    EXPECT_NE(ctrl->element("ctrl_flag"), nullptr);
}

// The height takes the stretch factor as it is; the width is also corrected by the stage's aspect
// over the screen's: (1280/768) / (1920/1080) = 0.9375, so scaleX is 1.19 * 0.9375 = 1.115625. The
// x offset follows scaleX, 10 becoming 11.15625, while y stays 20.
TEST_F(CtrlEUTest, ScreenStretchKeepsThePopupUndistorted) {
    platform::DeviceInfo wide;
    wide.screenWidth = 1920;
    wide.screenHeight = 1080;
    // A new app is needed because the screen size is handed over when the app is built.
    makeApp(wide);
    ctrl->setController({nullptr, nullptr, [] { return 1.19; }});
    ctrl->popupXY(10, 20);
    ctrl->parse("onStart:'int_a=1;'");
    EXPECT_DOUBLE_EQ(ctrl->curPopUp().scaleY(), 1.19);
    EXPECT_DOUBLE_EQ(ctrl->curPopUp().scaleX(), 1.19 * (1280.0 / 768.0) / (1920.0 / 1080.0));
    EXPECT_DOUBLE_EQ(ctrl->curPopUp().x(), 10 * ctrl->curPopUp().scaleX());
    EXPECT_DOUBLE_EQ(ctrl->curPopUp().y(), 20);
}

TEST_F(CtrlEUTest, StoredScriptIsKeptOnlyWhileNoAnswerIsStored) {
    ctrl->parse("onStart:'int_a=1;'");
    EXPECT_EQ(ctrl->defaultSettingsData(), "onStart:'int_a=1;'");
    // From here an answer is stored, so the next parse runs its script but does not replace the
    // kept text.
    run("int_agree=1;");
    ctrl->parse("onStart:'int_a=2;'");
    EXPECT_EQ(ctrl->defaultSettingsData(), "onStart:'int_a=1;'");
    // With an answer stored the first popup is not shown.
    popups("p:{ctrl_a:{}}");
    EXPECT_EQ(ctrl->element("ctrl_a"), nullptr);
}

TEST_F(CtrlEUTest, ReportCarriesEveryStoredValueButTheMenuFlag) {
    testing_support::HttpFixture server;
    server.route("/consent.php", {200, "ok"});
    ctrl->setConsentServer(server.url("/"));
    auto& web = app->app().service<platform::Web>();
    // Passing false skips the check for a pending report, so a request goes out although no value
    // is set; its query is therefore empty.
    ctrl->makeCallbackToServer(false);
    // Waiting lets the request proceed and the tick lets the app handle the result. The count
    // bounds the loop, so a request that never arrives fails the test instead of hanging it.
    // Finishing this request first also fixes the order of the two received below.
    for (int i = 0; i < 200 && server.received().empty(); ++i) {
        web.wait(20);
        app->ticks(1);
    }
    // The '&' inside the text has to be escaped as %26, or the server would read it as the start
    // of another pair. A null value is still reported, as the word null.
    run("int_callback=1; str_country=str_a&b; int_age=null; int_from_menu=1; bol_ok=true;");
    ctrl->makeCallbackToServer();
    // int_callback falls to 0 once the report has gone through, which makes it the signal to wait
    // for.
    for (int i = 0; i < 200 && val("int_callback") != "0"; ++i) {
        web.wait(20);
        app->ticks(1);
    }
    EXPECT_EQ(val("int_callback"), "0");
    auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].path, "/consent.php");
    EXPECT_EQ(received[0].query, "");
    std::string query = received[1].query;
    for (const char* pair :
         {"int_callback=1", "str_country=a%26b", "int_age=null", "bol_ok=true"}) {
        EXPECT_NE(query.find(pair), std::string::npos) << pair << " in " << query;
    }
    EXPECT_EQ(query.find("int_from_menu"), std::string::npos);
    EXPECT_NE(query.back(), '&');
    auto& store = app->app().service<platform::Storage>().store("tbEU");
    // The cleared flag must reach the store too; if it stayed 1 there, a later start would load
    // the report as still pending.
    EXPECT_EQ(store.get("level").at("int_callback"), Value(0));
}

TEST_F(CtrlEUTest, FailedReportStaysPendingAndCheckSkipsWhenNothingIsPending) {
    testing_support::HttpFixture server;
    server.setFault(testing_support::HttpFixture::Fault::Refused);
    ctrl->setConsentServer(server.url("/"));
    // A 0 means nothing is pending, so the checked call below has nothing to send.
    run("int_callback=0;");
    ctrl->makeCallbackToServer();
    EXPECT_TRUE(server.received().empty());
    run("int_callback=1;");
    ctrl->makeCallbackToServer();
    auto& web = app->app().service<platform::Web>();
    // A failed report leaves int_callback at 1, so no value changes that could end the wait; the
    // log line is watched instead.
    for (int i = 0; i < 100 && !Log::contains("consent report failed"); ++i) {
        web.wait(20);
        app->ticks(1);
    }
    EXPECT_TRUE(Log::contains("[CtrlEU] the consent report failed ("));
    EXPECT_TRUE(Log::contains("); it stays pending"));
    EXPECT_EQ(val("int_callback"), "1");

    // The fallback's report goes out unchecked with nothing pending: the log says so.
    Log::startCapture();
    run("int_callback=0;");
    ctrl->makeCallbackToServer(false);
    for (int i = 0; i < 100 && !Log::contains("consent report failed"); ++i) {
        web.wait(20);
        app->ticks(1);
    }
    EXPECT_TRUE(Log::contains("); nothing is pending, so it is not sent again"));
    // Holds because the capture was started again above: the first half of the test logged this
    // very phrase.
    EXPECT_FALSE(Log::contains("stays pending"));
    EXPECT_EQ(val("int_callback"), "0");
}

// A script may hold any number of commands; one event runs 20,000 of them and stops there, so
// a hostile script cannot hold the game in one tick, while a long honest one runs whole.
TEST_F(CtrlEUTest, OneEventRunsAtMostTwentyThousandCommands) {
    // Builds n assignments followed by a marker, int_done=1, that shows whether the run got to the
    // end. One assignment is 9 characters long and the marker 12, which the reserved size covers.
    auto commands = [](int n) {
        std::string text;
        text.reserve(std::size_t(n) * 9 + 16);
        for (int i = 0; i < n; ++i) text += "int_a=1; ";
        return text + "int_done=1; ";
    };
    struct Case {
        int before;
        bool runsToTheEnd;
    };
    // The marker counts as a command too: after 19,999 others it is number 20,000 and still runs,
    // after 20,000 it is one too many.
    for (Case c : {Case{19999, true}, Case{20000, false}, Case{200000, false}}) {
        SCOPED_TRACE(c.before);
        // Starts the capture afresh for each row, so that the message of one row cannot be found
        // in the next.
        Log::startCapture();
        run("int_done=0;");
        run(commands(c.before));
        EXPECT_EQ(val("int_done"), c.runsToTheEnd ? "1" : "0");
        EXPECT_EQ(Log::contains("too many commands in one event"), !c.runsToTheEnd);
    }
    // Each event has its own count: a popup's start and its per-tick commands, each over the
    // bound, stop alone, and the popup goes on ticking.
    popups("p:{ctrl_a:{onEf:'int_t=1; " + commands(20000) + "' onStart:'" + commands(20000) +
           "'}}");
    EXPECT_EQ(val("int_done"), "0");
    // int_t is the first command of the per-tick text, so it is set on each tick even though the
    // commands after it are cut off. Clearing it here proves that the ticks below ran it again.
    run("int_t=0;");
    app->ticks(3);
    EXPECT_EQ(val("int_t"), "1");
    EXPECT_EQ(val("int_done"), "0");
    EXPECT_NE(ctrl->element("ctrl_a"), nullptr);
}

// The scripts cover popups that reopen themselves or each other, where two gotos per popup could
// double the work at each step, then unclosed brackets, deeply nested conditions, and numbers that
// overflow or are no number. Returning at all is part of what is tested.
TEST_F(CtrlEUTest, HostileScriptsEndQuickly) {
    const char* scripts[] = {
        "popup_group:{a:{ctrl_x:{onStart:'goto=a;'}}}",
        "popup_group:{a:{ctrl_x:{onStart:'goto=b; goto=b;'}} b:{ctrl_y:{onStart:'goto=a; "
        "goto=a;'}}}",
        "onStart:'[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[ ;'",
        "onStart:'if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) "
        "[if "
        "(1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if "
        "(1<2) "
        "[if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) "
        "[if "
        "(1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if "
        "(1<2) "
        "[if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) [if (1<2) "
        "[if "
        "(1<2) [if (1<2) [if (1<2) "
        "[int_deep=1;]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]'",
        "popup_group:{a:{ctrl_x:{x:'1e308' scaleX:'1e300' width:'NaN' onEf:'this.x=1e309;'}}}",
    };
    for (const char* script : scripts) {
        // A new controller without stored values keeps the popups and answers of one script from
        // influencing the next.
        ctrl = makeCtrl(false);
        ctrl->parse(script);
        app->ticks(2);
        // 1e309 is beyond the range of a double and would become infinite; the popup's own
        // position has to stay finite whatever its elements were given.
        EXPECT_TRUE(std::isfinite(ctrl->curPopUp().x())) << script;
    }
    EXPECT_EQ(val("int_deep"), "<empty>");
    // The capture has been running since SetUp, so a message logged by an earlier script of the
    // list is still found here.
    EXPECT_TRUE(Log::contains("nest too deeply"));
}
