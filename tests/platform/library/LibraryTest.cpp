/*
 * Checks the loading of symbol classes from the JSON files and art of an assets folder, and the
 * sprites, vector pictures, bitmaps and text fields made from them. The fixture writes small
 * assets folders to a temporary place, and the tests load them into a Library, create instances
 * and move them between poses to see what is shown. Classes and behaviours added by code are
 * tested together with the loaded ones. Faulty folders must be refused with precise messages and
 * leave nothing behind. Log output is captured during each test, so messages can be checked as
 * well.
 */
#include "platform/library/Library.h"
#include "platform/text/TextField.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/SvgArt.h"
#include "platform/library/LibraryError.h"
#include "tests/support/TestApp.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A red square filling the right half of a 40 x 20 document.
const char* const HALF_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect x="20" y="0" width="20" height="20" fill="#FF0000"/></svg>)";
// Gives no width or height, so its size of 10 by 10 comes from the viewBox. The tests tell this
// document from the other one by its width, 10 against 40.
const char* const DOT_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
<circle cx="5" cy="5" r="5" fill="#8B5A2B"/></svg>)";

// The animation most tests use. In McAnim two placements share the name "eye", one over poses 1 to
// 3 with a tween and one over 4 to 6. The sequence starts at pose 4, so "mark" is the dot at 4,
// nothing at 5 and the half square at 6. VecHalf and VecHalfAgain use the same SVG file with
// different origins.
const char* const ANIM_JSON = R"({
  "McBlink": { "poses": 4, "children": [ { "symbol": "VecDot", "name": "dot" } ] },
  "McAnim": {
    "poses": 6,
    "labels": { "open": 1, "shut": 4 },
    "children": [
      { "symbol": "McBlink", "name": "eye", "poses": [1, 3],
        "keys": [ { "pose": 1, "x": 10, "tween": true }, { "pose": 3, "x": 30, "y": 6 } ] },
      { "symbol": "McBlink", "name": "eye", "poses": [4, 6], "x": 50 },
      { "sequence": ["VecDot", "", "VecHalf"], "from": 4, "name": "mark", "depth": -1 }
    ]
  },
  "VecDot": { "svg": "art/dot.svg", "origin": "center" },
  "VecHalf": { "svg": "art/half.svg", "origin": [20, 10] },
  "VecHalfAgain": { "svg": "art/half.svg" }
})";

// Gives each test an empty temporary folder to write assets into, and keeps the log quiet but
// captured.
class LibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep runs at the same time apart. The folder is cleared
        // first, since an earlier process with the same id may have left one behind.
        _root = fs::temp_directory_path() /
                ("hs-library-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(_root);
        Log::setQuiet(true);
        Log::startCapture();
    }
    void TearDown() override {
        Log::stopCapture();
        Log::setQuiet(false);
        fs::remove_all(_root);
    }

    // A fresh assets folder holding the given files (paths relative to it).
    fs::path assets(const std::map<std::string, std::string>& files,
                    const std::string& name = "a") {
        // Only library and art are created, so the files given must lie in one of them. Files of
        // an earlier call with the same name stay in place, which is why a test that needs several
        // folders gives each its own name.
        fs::path dir = _root / name;
        fs::create_directories(dir / "library");
        fs::create_directories(dir / "art");
        for (const auto& [file, text] : files) std::ofstream(dir / file, std::ios::binary) << text;
        return dir;
    }
    fs::path animAssets() {
        return assets({{"library/anim.json", ANIM_JSON},
                       {"art/half.svg", HALF_SVG},
                       {"art/dot.svg", DOT_SVG}});
    }

    fs::path _root;
};

// Pixels are 0xAARRGGBB, so the top byte is the opacity: 0 is empty and 255 is fully covered.
std::uint32_t alphaAt(const BitmapData& b, int x, int y) {
    return b.getPixel32(x, y) >> 24;
}

TEST_F(LibraryTest, PosesLabelsAndPlacementsComeFromTheFile) {
    Library library;
    library.load(animAssets());

    const Timeline* t = library.timeline("McAnim");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->poses, 6);
    EXPECT_EQ(t->poseOfLabel("open"), 1);
    EXPECT_EQ(t->poseOfLabel("shut"), 4);
    // The first entry is the eye of poses 1 to 3, as in the file; the depth of -1 does not move
    // the mark to the front of this list.
    const Timeline::Placement& eye = t->placements.front();
    EXPECT_EQ(eye.symbol, "McBlink");
    EXPECT_EQ(eye.first, 1);
    EXPECT_EQ(eye.last, 3);
    ASSERT_EQ(eye.keys.size(), 2u);
    EXPECT_TRUE(eye.keys[0].tween);
    EXPECT_EQ(eye.keys[1].pose, 3);

    SpritePtr anim = library.createSprite("McAnim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->className(), "McAnim");
    EXPECT_EQ(anim->totalFrames(), 6);
    EXPECT_DOUBLE_EQ(anim->getChildByName("eye")->x(), 10);
    anim->gotoAndStop(2);  // halfway along the tween
    EXPECT_DOUBLE_EQ(anim->getChildByName("eye")->x(), 20);
    // The first key gives no y, so the tween runs from 0 to 6 and is at 3 halfway, just as x is at
    // 20 between 10 and 30.
    EXPECT_DOUBLE_EQ(anim->getChildByName("eye")->y(), 3);
    // The sequence begins at pose 4, so no mark exists yet.
    EXPECT_EQ(anim->getChildByName("mark"), nullptr);

    // The sequence: one symbol per pose, nothing where it is empty, behind by its depth.
    anim->gotoAndStop("shut");
    // Pose 4 belongs to the second eye placement, which has a fixed x of 50 and no keys.
    EXPECT_DOUBLE_EQ(anim->getChildByName("eye")->x(), 50);
    auto* mark = dynamic_cast<SvgArt*>(anim->getChildByName("mark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->document()->width(), 10);
    // A lower child index is painted earlier, so the mark lies behind the eye although the file
    // lists it last.
    EXPECT_LT(anim->getChildIndex(mark), anim->getChildIndex(anim->getChildByName("eye")));
    anim->gotoAndStop(5);
    EXPECT_EQ(anim->getChildByName("mark"), nullptr);
    anim->gotoAndStop(6);
    mark = dynamic_cast<SvgArt*>(anim->getChildByName("mark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->document()->width(), 40);

    // Nested parts are made with their own placements.
    EXPECT_NE(anim->find("eye.dot"), nullptr);
}

TEST_F(LibraryTest, APlacementIsOneObjectOverItsPosesAndANewOneStartsFresh) {
    Library library;
    library.load(animAssets());
    SpritePtr anim = library.createSprite("McAnim");
    anim->stop();
    auto* eye = anim->child<Sprite>("eye");
    ASSERT_NE(eye, nullptr);
    auto keepOld = eye->shared_from_this();  // so the next eye cannot reuse its address
    // The eye is moved to a pose other than its first, so the checks below can tell a kept object
    // from one made again.
    eye->gotoAndStop(3);
    anim->gotoAndStop(2);
    anim->gotoAndStop(3);
    EXPECT_EQ(anim->child<Sprite>("eye"), eye);
    EXPECT_EQ(eye->currentFrame(), 3);  // the child keeps its own pose

    // The second placement has the same symbol and name as the first, yet it must give a new
    // object that starts at pose 1.
    anim->gotoAndStop(4);
    auto* fresh = anim->child<Sprite>("eye");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, eye);
    EXPECT_EQ(fresh->currentFrame(), 1);
    // Instances share the authored animation.
    EXPECT_EQ(fresh->timeline(), library.timeline("McBlink"));
}

TEST_F(LibraryTest, ChildrenAddedByCodeAreLeftAlone) {
    Library library;
    library.load(animAssets());
    SpritePtr anim = library.createSprite("McAnim");
    auto badge = std::make_shared<Shape>();
    badge->setName("badge");
    anim->addChild(badge);
    // The order crosses each kind of change: the eye is replaced at 4, the mark goes at 5 and
    // returns at 6, and the jump back to 1 brings the first eye placement back. The badge must
    // remain the same object throughout.
    for (int pose : {2, 4, 5, 6, 1, 3}) {
        anim->gotoAndStop(pose);
        EXPECT_EQ(anim->getChildByName("badge"), badge.get()) << "pose " << pose;
    }
    EXPECT_NE(anim->getChildByName("eye"), nullptr);
}

TEST_F(LibraryTest, BehavioursRunOnEveryNewInstanceIncludingPlacedOnes) {
    Library library;
    // Code classes are registered before the load so the art may place them.
    library.registerClass("CodeBadge", [] {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0x9CCB86);
        s->graphics().drawCircle(0, 0, 4);
        return s;
    });
    library.load(assets({{"library/anim.json", ANIM_JSON},
                         {"library/holder.json",
                          R"({"McHolder": {"children": [{"symbol": "CodeBadge", "name": "b"}]}})"},
                         {"art/half.svg", HALF_SVG},
                         {"art/dot.svg", DOT_SVG}}));
    std::vector<Sprite*> blinks, badges;
    std::vector<Sprite*> reachedPose2;
    // Added after the load and before the first instance is made, since a behaviour runs while an
    // instance is being created.
    library.addBehaviour("McBlink", [&](Sprite& s) {
        blinks.push_back(&s);
        // The sprite's address is copied into sp because the script runs long after this function
        // has returned and its parameter is gone.
        s.addFrameScript(2, [&, sp = &s] { reachedPose2.push_back(sp); });
    });
    library.addBehaviour("CodeBadge", [&](Sprite& s) { badges.push_back(&s); });

    testing_support::TestApp app;
    SpritePtr first = library.createSprite("McAnim");
    SpritePtr second = library.createSprite("McAnim");
    Sprite* eye1 = first->child<Sprite>("eye");
    Sprite* eye2 = second->child<Sprite>("eye");
    // One entry for each McAnim, in the order they were made. The eye of poses 4 to 6 does not
    // count, because it is created only when its pose is reached.
    EXPECT_EQ(blinks, (std::vector<Sprite*>{eye1, eye2}));

    // Only the first animation is put on the stage, so only its eye plays on; the second one's eye
    // must not show up in reachedPose2.
    app.stage().addChild(first);
    app.ticks(1);  // the eye plays on to pose 2, where its behaviour's script runs
    EXPECT_EQ(reachedPose2, std::vector<Sprite*>{eye1});

    SpritePtr holder = library.createSprite("McHolder");
    ASSERT_NE(holder->child<Sprite>("b"), nullptr);
    // The name under which the class was registered, although the function that makes it returns a
    // plain Sprite.
    EXPECT_EQ(holder->child<Sprite>("b")->className(), "CodeBadge");
    // Checked before the create() call below, which makes a further badge.
    EXPECT_EQ(badges, std::vector<Sprite*>{holder->child<Sprite>("b")});
    EXPECT_TRUE(library.has("CodeBadge"));
    EXPECT_NE(library.create("CodeBadge"), nullptr);
}

TEST_F(LibraryTest, EachBrokenLibraryGivesOneErrorNamingTheFault) {
    // One broken folder: a label for the test output, the files to write, and text that the single
    // error has to mention.
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* expected;
    };
    // Each case has one fault only; an empty McB is there so that no missing class adds a second
    // error. Three sequence entries from pose 3 reach 5. Two entries from 2147483647 reach
    // 2147483648, which no longer fits in 32 bits, so the end must be worked out in a wider type.
    // The pose 4294967297 is 2^32 + 1 and would turn into a valid 1 if it were cut to 32 bits.
    // Children without a name are counted from 1.
    const std::vector<Case> cases = {
        {"malformed JSON",
         {{"library/a.json", R"({"McA": {"poses": 3,}})"}},
         "library/a.json: malformed JSON"},
        {"number beyond any type",
         {{"library/a.json", R"({"McA": {"poses": 8e2282}})"}},
         "library/a.json: malformed JSON: number overflow"},
        {"duplicate across files",
         {{"library/a.json", R"({"McA": {}})"}, {"library/b.json", R"({"McA": {}})"}},
         "duplicate class \"McA\" in library/a.json and library/b.json"},
        {"duplicate in one file",
         {{"library/a.json", R"({"McA": {}, "McA": {"poses": 2}})"}},
         "duplicate class \"McA\" in library/a.json"},
        {"missing class",
         {{"library/a.json", R"({"McA": {"children": [{"symbol": "McGhost"}]}})"}},
         "McA places \"McGhost\", which no library file defines"},
        {"missing SVG",
         {{"library/a.json", R"({"VecA": {"svg": "art/none.svg"}})"}},
         "VecA: missing art file \"art/none.svg\""},
        {"missing PNG",
         {{"library/a.json", R"({"BmpA": {"png": "art/none.png"}})"}},
         "BmpA: missing art file \"art/none.png\""},
        {"broken SVG",
         {{"library/a.json", R"({"VecA": {"svg": "art/bad.svg"}})"}, {"art/bad.svg", "<svg"}},
         "VecA: art file \"art/bad.svg\" is not a readable SVG"},
        {"pose range outside",
         {{"library/a.json",
           R"({"McA": {"poses": 4, "children": [{"symbol": "McB", "name": "eye",
               "poses": [2, 9]}]}, "McB": {}})"}},
         "McA: child \"eye\": poses 2..9 lie outside 1..4"},
        {"sequence past the last pose",
         {{"library/a.json",
           R"({"McA": {"poses": 4, "children": [{"sequence": ["McB", "McB", "McB"],
               "from": 3}]}, "McB": {}})"}},
         "McA: child 1: poses 3..5 lie outside 1..4"},
        {"sequence from the last whole number",
         {{"library/a.json",
           R"({"McA": {"poses": 4, "children": [{"sequence": ["McB", "McB"],
               "from": 2147483647}]}, "McB": {}})"}},
         "McA: child 1: poses 2147483647..2147483648 lie outside 1..4"},
        {"pose beyond any whole number",
         {{"library/a.json",
           R"({"McA": {"poses": 4, "children": [{"symbol": "McB", "pose": 4294967297}]},
               "McB": {}})"}},
         "McA: child 1 (McB): \"pose\" is out of range"},
        {"label outside",
         {{"library/a.json", R"({"McA": {"poses": 4, "labels": {"end": 7}}})"}},
         "McA: label \"end\" at pose 7 lies outside 1..4"},
        {"key outside its placement",
         {{"library/a.json",
           R"({"McA": {"poses": 4, "children": [{"symbol": "McB", "poses": [1, 3],
               "keys": [{"pose": 5, "x": 1}]}]}, "McB": {}})"}},
         "McA: child 1 (McB): key 1: pose 5 lies outside its poses 1..3"},
        {"misspelt field",
         {{"library/a.json",
           R"({"McA": {"children": [{"symbol": "McB", "scalex": 2}]}, "McB": {}})"}},
         "McA: child 1 (McB): unknown field \"scalex\""},
        {"no poses",
         {{"library/a.json", R"({"McA": {"poses": 0}})"}},
         "McA: \"poses\" must be a whole number of at least 1"},
        {"class placing itself",
         {{"library/a.json", R"({"McA": {"children": [{"symbol": "McB"}]},
                                 "McB": {"children": [{"symbol": "McA"}]}})"}},
         "McA places itself (McA > McB > McA)"},
        {"bad colour",
         {{"library/a.json", R"({"McA": {"graphics": [{"circle": [0, 0, 5], "fill": "red"}]}})"}},
         "McA: shape 1: \"fill\" must be a colour"},
        {"bad text alignment",
         {{"library/a.json",
           R"({"McA": {"children": [{"text": {"text": "Hi", "align": "middle"},
               "name": "t"}]}})"}},
         "McA: child \"t\": text: \"align\" must be \"left\", \"center\" or \"right\", not "
         "\"middle\""},
    };
    int n = 0;
    for (const Case& c : cases) {
        Library library;
        // A folder for each case, because files from the case before would otherwise be loaded
        // along with the new ones.
        fs::path dir = assets(c.files, "case" + std::to_string(++n));
        try {
            library.load(dir);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const LibraryError& e) {
            // A fault must not set off further errors, for instance about classes in a file that
            // could not be read.
            EXPECT_EQ(e.errors().size(), 1u) << c.what << ":\n" << e.what();
            EXPECT_TRUE(e.mentions(c.expected)) << c.what << ":\n" << e.what();
        }
    }
}

TEST_F(LibraryTest, ALoadReportsEveryProblemAndAddsNothing) {
    Library library;
    // Takes the name before the load, so the class of the same name in the file below is a
    // duplicate.
    library.registerClass("CodeThing", [] { return std::make_shared<Sprite>(); });
    fs::path dir = assets({{"library/a.json", R"({
        "McGood": {},
        "CodeThing": {},
        "McBad": {"poses": 2, "labels": {"late": 3}, "children": [{"symbol": "McNowhere"}]}
    })"}});
    try {
        library.load(dir);
        FAIL() << "loaded";
    } catch (const LibraryError& e) {
        // The duplicate CodeThing, the label at pose 3 of 2 and the unknown McNowhere. The load
        // must go on after the first problem and collect them all.
        EXPECT_EQ(e.errors().size(), 3u) << e.what();
        std::string all = e.what();
        EXPECT_NE(all.find("duplicate class \"CodeThing\" in library/a.json and code"),
                  std::string::npos);
        EXPECT_NE(all.find("label \"late\" at pose 3"), std::string::npos);
        EXPECT_NE(all.find("\"McNowhere\""), std::string::npos);
    }
    // McGood has no fault of its own, but a load that fails adds none of its classes.
    EXPECT_FALSE(library.has("McGood"));
    // An unknown class gives null and a log message instead of an exception; the capture begun in
    // SetUp() makes the message visible to the next check.
    EXPECT_EQ(library.create("McGood"), nullptr);
    EXPECT_TRUE(Log::contains("[Platform] the library has no class \"McGood\""));

    // A class loaded before counts as taken for a later folder.
    Library twice;
    twice.load(assets({{"library/a.json", R"({"McA": {}})"}}, "first"));
    // The second folder is correct by itself; it fails only because McA is already in the library.
    EXPECT_THROW(twice.load(assets({{"library/b.json", R"({"McA": {}})"}}, "second")),
                 LibraryError);
}

TEST_F(LibraryTest, AFolderReadAheadLoadsAndFailsAsTheFolderItself) {
    // Classes made by code after the reading started still count in the checks.
    fs::path dir = animAssets();
    Library library;
    // The reading starts before McCode is registered and is handed over before load(), which must
    // be given the same folder to make use of it.
    library.useReading(Library::startReading(dir));
    library.registerClass("McCode", [] { return std::make_shared<Sprite>(); });
    library.load(dir);
    // Classes made by code and classes from files appear in one list, sorted by name.
    EXPECT_EQ(library.classNames(),
              (std::vector<std::string>{"McAnim", "McBlink", "McCode", "VecDot", "VecHalf",
                                        "VecHalfAgain"}));
    SpritePtr anim = library.createSprite("McAnim");
    ASSERT_NE(anim, nullptr);
    anim->gotoAndStop(6);
    auto* mark = dynamic_cast<SvgArt*>(anim->getChildByName("mark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->document()->width(), 40);

    // The same faults, in the same order, as a load that reads the folder itself.
    fs::path broken = assets({{"library/a.json", R"({
        "VecGone": {"svg": "art/gone.svg"},
        "VecBad": {"svg": "art/bad.svg"},
        "VecBadAgain": {"svg": "art/bad.svg"},
        "BmpBad": {"png": "art/bad.png"},
        "McCode": {}
    })"},
                              {"art/bad.svg", "<svg"},
                              {"art/bad.png", "not a picture"}},
                             "broken");
    // Gives the errors from loading the broken folder, with or without reading it ahead, using a
    // new library each time. A load that succeeds gives an empty list. McCode is registered so
    // that the name in the file clashes with it.
    auto errorsOf = [&](bool ahead) {
        Library l;
        l.registerClass("McCode", [] { return std::make_shared<Sprite>(); });
        if (ahead) l.useReading(Library::startReading(broken));
        try {
            l.load(broken);
        } catch (const LibraryError& e) {
            return e.errors();
        }
        return std::vector<std::string>{};
    };
    std::vector<std::string> itself = errorsOf(false);
    // The missing SVG, the unreadable SVG once for each of the two classes that use it, the
    // unreadable PNG, and the clash over McCode.
    EXPECT_EQ(itself.size(), 5u);
    // Comparing the lists checks the order of the messages as well as their text.
    EXPECT_EQ(errorsOf(true), itself);

    // A reading of another folder is left aside.
    Library other;
    // The reading is of the broken folder while load() is given the good one. If its results were
    // used, the load would throw.
    other.useReading(Library::startReading(broken));
    EXPECT_NO_THROW(other.load(dir));
    EXPECT_TRUE(other.has("McAnim"));
}

TEST_F(LibraryTest, RequireNamesWhatTheCodeReliesOnAndTheArtLacks) {
    Library library;
    // A sprite whose parts are added by code, so that missing() is also tested on a class without
    // placements from a file.
    library.registerClass("CodeMenu", [] {
        auto menu = std::make_shared<Sprite>();
        auto btn = std::make_shared<Sprite>();
        btn->setName("btn");
        menu->addChild(btn);
        return menu;
    });
    library.load(animAssets());
    struct Case {
        std::string className;
        std::vector<std::string> parts;
        int poses;
        std::vector<std::string> labels;
        std::string expected;  // "" when nothing is missing
    };
    // A pose count of 0 asks for nothing. Parts that appear only later count too: "mark" does not
    // exist at pose 1 of McAnim, yet it is not reported. A dot leads into a nested part, so
    // "eye.dot" is the child "dot" of the symbol placed as "eye". VecDot is a picture and
    // therefore has no poses or parts to rely on.
    const std::vector<Case> cases = {
        {"McAnim", {"eye", "mark", "eye.dot"}, 6, {"open", "shut"}, ""},
        {"McNope", {}, 0, {}, "no class \"McNope\" in the library"},
        {"McAnim", {}, 8, {}, "\"McAnim\" has 6 poses, fewer than the 8 relied on"},
        {"McAnim", {}, 0, {"gone"}, "\"McAnim\" has no label \"gone\""},
        {"McAnim", {"eye.nose"}, 0, {}, "\"McAnim\" has no part \"eye.nose\""},
        {"VecDot", {}, 2, {}, "\"VecDot\" is not a sprite"},
        {"CodeMenu", {"btn"}, 1, {}, ""},
        {"CodeMenu", {"close"}, 0, {}, "\"CodeMenu\" has no part \"close\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found = library.missing(c.className, c.parts, c.poses, c.labels);
        if (c.expected.empty()) {
            // The text after the check is built only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(found.empty()) << c.className << ": " << found.front();
        } else {
            EXPECT_EQ(found, std::vector<std::string>{c.expected}) << c.className;
        }
    }
    try {
        // Both missing parts must be named in one error, in the order asked for; the label "open"
        // exists and adds nothing.
        library.require("McAnim", {"left", "right"}, 0, {"open"});
        FAIL() << "no error";
    } catch (const LibraryError& e) {
        EXPECT_EQ(e.errors(), (std::vector<std::string>{"\"McAnim\" has no part \"left\"",
                                                        "\"McAnim\" has no part \"right\""}));
    }
    EXPECT_NO_THROW(library.require("McBlink", {"dot"}, 4));
}

TEST_F(LibraryTest, SvgArtShowsInkAtItsOriginAndHitsOnlyThere) {
    Library library;
    library.load(animAssets());
    DisplayObjectPtr half = library.create("VecHalf");
    ASSERT_NE(dynamic_cast<SvgArt*>(half.get()), nullptr);
    // The origin at 20, 10 is the middle of the 40 x 20 document, so the content reaches from -20
    // to 20 across and from -10 to 10 down.
    EXPECT_EQ(half->contentBounds(), (Rect{-20, -10, 40, 20}));

    BitmapData canvas(100, 60);
    // With the origin at 50, 30 the document covers x 30 to 70 and y 20 to 40, and its red half
    // begins at x 50. The three points checked are in the red half, in the empty half and below
    // the document.
    canvas.draw(*half, Matrix::translation(50, 30));
    EXPECT_EQ(canvas.getPixel32(60, 30), 0xFFFF0000u);  // right of the origin: the red half
    EXPECT_EQ(alphaAt(canvas, 40, 30), 0u);             // left of it: the empty half
    EXPECT_EQ(alphaAt(canvas, 60, 45), 0u);             // below the document

    testing_support::TestApp app;
    half->setPosition(200, 200);
    app.stage().addChild(half);
    // With true the point must lie on ink, with false the bounds are enough. At 190 the point is
    // inside the bounds, which start at 180, but in the empty half.
    EXPECT_TRUE(half->hitTestPoint(210, 200, true));
    EXPECT_FALSE(half->hitTestPoint(190, 200, true));
    EXPECT_TRUE(half->hitTestPoint(190, 200, false));

    // One parsed document per file, whichever symbol and instance shows it.
    auto* a = dynamic_cast<SvgArt*>(half.get());
    auto* b = dynamic_cast<SvgArt*>(library.create("VecHalf").get());
    auto again = std::dynamic_pointer_cast<SvgArt>(library.create("VecHalfAgain"));
    ASSERT_TRUE(b && again);
    EXPECT_EQ(a->document(), again->document());
    // The origin belongs to the symbol and not to the shared document: VecHalfAgain gives none, so
    // its content starts at 0, 0.
    EXPECT_EQ(again->contentBounds(), (Rect{0, 0, 40, 20}));
}

TEST_F(LibraryTest, SvgArtIsRasterisedAtTheScaleItIsShownAt) {
    Library library;
    library.load(animAssets());
    auto half = std::dynamic_pointer_cast<SvgArt>(library.create("VecHalf"));
    ASSERT_NE(half, nullptr);

    // Four times enlarged: the edge at the origin is still one sharp step.
    BitmapData canvas(200, 100);
    // The scaling applies first and the translation after it, so the origin lands on 100, 50 and
    // the document covers x 20 to 180.
    canvas.draw(*half, Matrix::translation(100, 50).multiplied(Matrix::scaling(4, 4)));
    EXPECT_DOUBLE_EQ(half->rasterScale(), 4);
    // The red begins exactly at x 100. A picture made at normal size and then stretched could
    // leave half-covered pixels around the edge instead of a step from 0 to 255.
    EXPECT_EQ(alphaAt(canvas, 100, 50), 255u);
    EXPECT_EQ(alphaAt(canvas, 99, 50), 0u);

    // The stage stretched to a window twice the design size counts too.
    testing_support::TestApp app(2560, 1536);
    app.stage().addChild(half);
    // The scale is known only once the object is drawn, so a frame has to pass before it is read.
    // The same object was at 4 above and must now change to 2.
    app.backend().frame();
    EXPECT_DOUBLE_EQ(half->rasterScale(), 2);
}

TEST_F(LibraryTest, APngSymbolSharesOnePictureBetweenInstances) {
    fs::path dir = assets({{"library/a.json", R"({"BmpPic": {"png": "art/pic.png"}})"}});
    // A new ARGB32 surface is fully transparent, so after the fill only the pixel at 1, 0 has any
    // colour.
    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
    cairo_t* cr = cairo_create(png);
    // Cairo takes channels from 0 to 1, hence the division by 255.
    cairo_set_source_rgb(cr, 0x8F / 255.0, 0xD3 / 255.0, 0xF4 / 255.0);
    cairo_rectangle(cr, 1, 0, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The file must exist before the load below, which reports a missing art file as an error.
    ASSERT_EQ(cairo_surface_write_to_png(png, (dir / "art/pic.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(png);

    Library library;
    library.load(dir);
    auto first = std::dynamic_pointer_cast<Bitmap>(library.create("BmpPic"));
    auto second = std::dynamic_pointer_cast<Bitmap>(library.create("BmpPic"));
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->bitmapData(), nullptr);
    // The same pointer twice: the picture is held once, however many instances show it.
    EXPECT_EQ(first->bitmapData(), second->bitmapData());
    EXPECT_EQ(first->bitmapData()->width(), 3);
    // The pixel is fully opaque, so its colour comes back exactly; premultiplied alpha would cost
    // precision only in partly transparent pixels.
    EXPECT_EQ(first->bitmapData()->getPixel32(1, 0), 0xFF8FD3F4u);
    EXPECT_EQ(alphaAt(*first->bitmapData(), 0, 0), 0u);
}

TEST_F(LibraryTest, SpriteGraphicsArePaintedBeneathItsChildren) {
    Library library;
    library.load(assets({{"library/a.json", R"({"McBox": {"graphics": [
        {"rect": [0, 0, 20, 20], "fill": "#C68642"},
        {"path": "M 30 0 L 50 0 L 30 20 Z", "fill": "#9CCB86", "line": {"width": 2, "color": "#6B4226"}}
    ]}})"}}));
    DisplayObjectPtr box = library.create("McBox");
    BitmapData canvas(60, 30);
    canvas.draw(*box);
    EXPECT_EQ(canvas.getPixel32(10, 10), 0xFFC68642u);
    // The slanted side runs from 50, 0 to 30, 20, where x + y is 50. The point 35, 5 adds up to 40
    // and is inside, away from the line; 47, 17 adds up to 64 and is outside, well beyond the
    // line's width.
    EXPECT_EQ(canvas.getPixel32(35, 5), 0xFF9CCB86u);
    EXPECT_EQ(alphaAt(canvas, 47, 17), 0u);  // outside the triangle's slanted side
}

TEST_F(LibraryTest, TextPlacementsGoThroughTheRegisteredTextFactory) {
    const char* json = R"({"McScore": {"children": [{"name": "score_txt", "x": 12,
        "text": {"text": "0", "size": 30, "color": "#8B5A2B", "align": "center", "width": 120,
                 "bold": true}}]}})";
    Library library;
    library.load(assets({{"library/a.json", json}}));

    // By default the part is a runtime text field with the art's settings.
    SpritePtr plain = library.createSprite("McScore");
    auto* text = dynamic_cast<TextField*>(plain->getChildByName("score_txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "0");
    EXPECT_DOUBLE_EQ(text->boxWidth(), 120);
    // An unset colour would read as 0 and an unset bold as false, so both checks fail if the art's
    // settings were not passed on.
    EXPECT_EQ(text->defaultTextFormat().color.value_or(0), 0x8B5A2Bu);
    EXPECT_TRUE(text->defaultTextFormat().bold.value_or(false));

    std::vector<SymbolText> asked;
    // Set after the load and after the first sprite was made, so it affects only the sprites
    // created from here on.
    library.setTextFactory([&](const SymbolText& t) {
        asked.push_back(t);
        return std::make_shared<Shape>();
    });
    SpritePtr score = library.createSprite("McScore");
    auto* field = dynamic_cast<Shape*>(score->getChildByName("score_txt"));
    ASSERT_NE(field, nullptr);
    // The factory returns a shape at its default position, so the x of 12 must have been set by
    // the library from the placement.
    EXPECT_DOUBLE_EQ(field->x(), 12);
    // One call for the one text placement; the sprite made earlier did not go through this
    // factory.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "0");
    EXPECT_DOUBLE_EQ(asked[0].size, 30);
    EXPECT_EQ(asked[0].color, 0x8B5A2Bu);
    EXPECT_EQ(asked[0].align, SymbolText::Align::Center);
    EXPECT_DOUBLE_EQ(asked[0].width, 120);
    EXPECT_TRUE(asked[0].bold);
}

TEST_F(LibraryTest, TheShippedSampleLibraryLoadsWithTheParts) {
    Library library;
    library.load(Library::assetsFolder());
    // Loads the real assets folder, so this fails when the shipped art loses a part, a label or
    // some of the 12 poses asked for here.
    EXPECT_NO_THROW(library.require("McSampleHorse", {"face", "face.head", "face.eyes"}, 12,
                                    {"stand", "blink", "nod"}));
}

}  // namespace
