// The more-games list and screen: stored list, merging a server list, the icon queue, the
// strip's bounds and arrows, drags and taps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/text/TextField.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"
#include "tallybird/moreGamesApp/View.h"
#include "tests/support/HttpFixture.h"
#include "tests/tallybird/TallyBirdFixture.h"

namespace {
using nlohmann::json;
using platform::Point;
using tallybird::GameInfo;
using tallybird::MoreGamesApp;
using testing_support::HttpFixture;

// Part of the stored list's file name, so storeList() and listFile() must build the same name as
// the MoreGamesApp made with this key.
constexpr const char* KEY = "0123456789abcdef0123456789abcdef";

// An entry's key is its campaign and game joined by an underscore, so record(12, 345, ...) is
// found as "12_345". The default update time is shared, so records built without one never look
// newer than each other.
json record(int campaign, int game, const std::string& iconUrl, int featured = 0,
            const std::string& update = "2026-01-01 10:00:00") {
    return {{"campaign_id", campaign},
            {"id_game", game},
            {"title", "Game " + std::to_string(game)},
            {"icon_url", iconUrl},
            {"icon_last_update", update},
            {"market_url", "market://details?id=com.example.g" + std::to_string(game)},
            {"priority", 1},
            {"featured", featured}};
}

// Here total matches the length of the list. The test of hostile lists builds its own objects to
// make the two disagree.
json listOf(const std::vector<json>& games) {
    return {{"total", games.size()}, {"games", games}};
}

class MoreGamesAppTest : public tallybird_testing::TallyBirdFixture {
  protected:
    void dropApp() override {
        more.reset();
        TallyBirdFixture::dropApp();
    }
    // The old object goes first and enabled is cleared after it, so whatever enabled holds
    // afterwards was reported by the new object while it was being constructed.
    void make() {
        more.reset();
        enabled.reset();
        more = std::make_unique<MoreGamesApp>(
            KEY, [this](const GameInfo& g) { clicks.push_back(g.key()); }, events,
            [this](bool on) { enabled = on; });
        // Each make() adds another listener to the fixture's dispatcher, so a test that counts
        // dismissals should call it once.
        events.addEventListener(MoreGamesApp::MOREAPPS_DISMISSED,
                                [this](platform::Event&) { ++dismissed; });
    }
    // Documents on disk survive, as do clicks and dismissed, which belong to the fixture and not
    // to the app.
    void restart() {
        dropApp();
        makeApp();
        make();
    }
    // Stores an entry as an earlier run would have left it.
    void store(int campaign, int game, bool withIcon) {
        platform::FileStore files(documents());
        json info = record(campaign, game, "http://127.0.0.1:1/never.png");
        // This is set even when no icon file is written, so a test can have the record claim an
        // icon that is not on disk.
        info["icon_loaded"] = true;
        std::string folder =
            "tallybirdmoreApps/" + std::to_string(campaign) + "/" + std::to_string(game) + "/";
        platform::LengthPrefixedText::write(files, folder + "info.jsn", info.dump());
        if (withIcon) files.write(folder + "ico.ibm", pngOf(32, 32, 0xFF3366CC));
    }
    // Takes the raw text, keys joined by commas, so that tests can also store damaged keys or a
    // marker.
    void storeList(const std::string& keys) {
        platform::FileStore files(documents());
        platform::LengthPrefixedText::write(
            files, std::string("tallybirdmoreApps/list_") + KEY + ".jsn", keys);
    }
    std::string listFile() {
        platform::FileStore files(documents());
        return platform::LengthPrefixedText::read(
            files, std::string("tallybirdmoreApps/list_") + KEY + ".jsn");
    }
    tallybird::moreGamesApp::View& view() { return more->view(); }
    // True once the entry is bound to a visible row, its icon has been placed and the loading
    // circle is gone. rowFor() can give null for an entry without a view, so the row is checked
    // before use.
    bool shownWithIcon(int index) {
        platform::Sprite* row = view().rowFor(index);
        auto* ico =
            row ? dynamic_cast<platform::DisplayContainer*>(row->getChildByName("ico")) : nullptr;
        return row && row->visible() && ico && ico->getChildByName("icon") &&
               !row->getChildByName("loadingCircle")->visible();
    }
    bool arrowShown(const char* name) { return view().skin().getChildByName(name)->visible(); }
    // The single tick lets the screen lay itself out before a test looks for rows or taps them.
    void openScreen() {
        more->show(t->stage());
        t->ticks(1);
    }

    platform::EventDispatcher events;
    std::unique_ptr<MoreGamesApp> more;
    // Empty means that the callback has not been called, which is different from having been told
    // false.
    std::optional<bool> enabled;
    std::vector<std::string> clicks;
    int dismissed = 0;
};

TEST_F(MoreGamesAppTest, NothingStoredLeavesTheScreenDisabled) {
    make();
    // The constructor reports the state by itself, without waiting for a server list.
    EXPECT_EQ(enabled, false);
    EXPECT_EQ(more->count(), 0);
}

TEST_F(MoreGamesAppTest, StoredListOfThreeOpensAtOnceWithIconsAndNoNetwork) {
    store(12, 345, true);
    store(12, 346, true);
    store(13, 400, true);
    storeList("12_345,12_346,13_400");
    make();
    EXPECT_EQ(enabled, true);
    ASSERT_EQ(more->count(), 3);
    EXPECT_EQ(more->getGameInfo(0)->key(), "12_345");
    EXPECT_EQ(more->getGameInfo(2)->key(), "13_400");
    // An index past the end gives null instead of failing.
    EXPECT_EQ(more->getGameInfo(3), nullptr);
    openScreen();
    // Decoding answers on a later tick; nothing goes to the network for these.
    ASSERT_TRUE(
        tickUntil([&] { return shownWithIcon(0) && shownWithIcon(1) && shownWithIcon(2); }, 10));
    EXPECT_EQ(more->queuedIcons(), 0);
    // Three rows of 128 units fit into the visible band, so there is nowhere to scroll and neither
    // arrow appears.
    EXPECT_FALSE(arrowShown("btnUp"));
    EXPECT_FALSE(arrowShown("btnDown"));
    EXPECT_FALSE(view().rowFor(3)->visible());
    // The list does not move, whatever the finger does.
    t->drag("moreGamesApp.strip.row1", {640, 200}, 4);
    t->ticks(20);
    // 384 is the strip's resting position at the top of the list.
    EXPECT_EQ(view().position(), 384);
}

TEST_F(MoreGamesAppTest, DamagedStoredFilesLeaveEntriesOutOrSendThemForTheirIcon) {
    store(1, 10, false);  // info without an icon: downloaded again
    store(1, 11, true);
    platform::FileStore files(documents());
    // This record cannot be parsed, so its entry is left out. A damaged icon is different: the
    // entry stays and its icon is fetched again.
    platform::LengthPrefixedText::write(files, "tallybirdmoreApps/1/12/info.jsn", "{not json");
    files.write("tallybirdmoreApps/1/11/ico.ibm", std::string("not a picture"));
    // Two of these keys survive, 1_10 and 1_11. The others are a path that climbs out of the
    // folder, a record that is not JSON, an empty key and an entry with nothing stored.
    storeList("1_10,../../x_1,1_12,1_11,,1_99");
    make();
    ASSERT_EQ(more->count(), 2);
    EXPECT_EQ(more->getGameInfo(0)->key(), "1_10");
    EXPECT_EQ(more->getGameInfo(1)->key(), "1_11");
    // Decoding answers on a later tick, so the bad icon of 1_11 is not known to be bad until then.
    t->ticks(3);
    // The undecodable icon joins the one that was never stored.
    EXPECT_EQ(more->queuedIcons(), 2);
}

// A run killed while it rewrites the list (a long server list, the file half written) leaves
// the last whole list: the next start shows it, and the half-written copy is swept away.
TEST_F(MoreGamesAppTest, AKillInTheMiddleOfWritingTheListLeavesTheLastWholeOne) {
    store(12, 345, true);
    store(12, 346, true);
    storeList("12_345,12_346");
    make();
    std::vector<json> games;
    // As long a list as the client keeps: its keys fill more than the limit, each entry's own
    // file less.
    for (int i = 0; i < 200; ++i) games.push_back(record(100000 + i, 7000000 + i, "x"));
    ASSERT_TRUE(
        killedWhileWriting([&] { more->newGamesListFromServer(listOf(games)); }, 2 * 1024));
    restart();
    ASSERT_EQ(more->count(), 2);
    EXPECT_EQ(listFile(), "12_345,12_346");
    for (const auto& entry : std::filesystem::directory_iterator(documents() / "tallybirdmoreApps"))
        EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "support.tss" ||
                    entry.path().filename() == std::string("list_") + KEY + ".jsn")
            << entry.path();
}

TEST_F(MoreGamesAppTest, ServerListThatDropsOneAndAddsOne) {
    HttpFixture server;
    server.route("/icon.png", {200, pngOf(16, 16, 0xFF00AA00), "image/png"});
    store(1, 1, true);
    store(1, 2, true);
    store(1, 3, true);
    storeList("1_1,1_2,1_3");
    make();
    std::string icon = server.url("/icon.png");
    more->newGamesListFromServer(
        listOf({record(1, 2, icon), record(1, 3, icon), record(1, 4, icon)}));
    // This run keeps the dropped entry where it was and adds the new one at the end.
    ASSERT_EQ(more->count(), 4);
    EXPECT_EQ(more->getGameInfo(0)->key(), "1_1");
    EXPECT_EQ(more->getGameInfo(3)->key(), "1_4");
    // The file already holds the server's list alone, although the running list still has 1_1. The
    // two differ on purpose until the next start, so entries do not shift while the app runs.
    EXPECT_EQ(listFile(), "1_2,1_3,1_4");
    // The new entry has no icon on disk and fetches it; then it is stored.
    ASSERT_TRUE(tickUntil([&] { return more->getGameInfo(3)->icon_bmp != nullptr; }));
    // The new run starts from the file: 1_1 is gone, 1_2 has moved up to index 0 and the added
    // entry comes from disk.
    restart();
    ASSERT_EQ(more->count(), 3);
    EXPECT_EQ(more->getGameInfo(0)->key(), "1_2");
    EXPECT_EQ(more->getGameInfo(2)->key(), "1_4");
    openScreen();
    EXPECT_TRUE(tickUntil([&] { return shownWithIcon(2); }, 10));
}

TEST_F(MoreGamesAppTest, SameListWritesNothingAndANewerIconIsFetchedAgain) {
    HttpFixture server;
    server.route("/new.png", {200, pngOf(16, 16, 0xFFFF0000), "image/png"});
    store(1, 1, true);
    storeList("1_1");
    make();
    std::string old = record(1, 1, "").at("icon_last_update");
    // Overwrites the file behind the running app's back, so that any write by the app would
    // replace the marker and show up.
    storeList("marker");
    // The address differs from the stored one but the update time does not. The time decides, so
    // neither a write nor a download follows.
    more->newGamesListFromServer(listOf({record(1, 1, server.url("/new.png"), 0, old)}));
    EXPECT_EQ(listFile(), "marker") << "an unchanged list is not written";
    EXPECT_EQ(more->queuedIcons(), 0);

    // One second later is enough to count as newer.
    more->newGamesListFromServer(
        listOf({record(1, 1, server.url("/new.png"), 0, "2026-01-01 10:00:01")}));
    EXPECT_EQ(more->queuedIcons(), 1);
    ASSERT_TRUE(tickUntil([&] {
        const GameInfo* g = more->getGameInfo(0);
        // The stored icon is blue, so a bitmap alone proves nothing; the red pixel shows that the
        // new download has replaced it.
        return g->icon_bmp && g->icon_bmp->getPixel32(1, 1) == 0xFFFF0000;
    }));
    EXPECT_EQ(listFile(), "1_1");
}

// The first difference decides: 2026-02-01 is newer than 2026-01-31 although its day is smaller.
// Where one text is the beginning of the other, the longer is newer; equal texts are not. A letter
// does not outrank a digit, though "x" has the higher character code.
TEST(MoreGamesAppIsNewVersion, ComparesDigitByDigit) {
    struct Case {
        const char* newer;
        const char* older;
        bool expected;
    };
    for (const Case& c :
         {Case{"2026-02-01", "2026-01-31", true}, Case{"2026-01-31", "2026-02-01", false},
          Case{"2026-01-01", "2026-01-01", false}, Case{"2026-01-01 1", "2026-01-01", true},
          Case{"2026", "2026-01-01", false}, Case{"x9", "19", false}, Case{"", "1", false},
          Case{"1", "", true}}) {
        EXPECT_EQ(MoreGamesApp::isNewVersion(c.newer, c.older), c.expected)
            << c.newer << " against " << c.older;
    }
}

TEST_F(MoreGamesAppTest, NineEntriesScrollFrom384To75AndNoFurther) {
    make();
    std::vector<json> games;
    for (int i = 0; i < 9; ++i) games.push_back(record(5, i, "http://127.0.0.1:1/i.png"));
    more->newGamesListFromServer(listOf(games));
    openScreen();
    EXPECT_EQ(view().position(), 384);
    // The lower limit is 1227 - 128 for each entry: 1227 - 1152 = 75.
    EXPECT_EQ(view().minPosition(), 75);
    EXPECT_FALSE(arrowShown("btnUp"));
    EXPECT_TRUE(arrowShown("btnDown"));

    auto* down = view().skin().getChildByName("btnDown");
    // The button is pressed and held, so the strip moves on with each tick of the loop until the
    // release below.
    t->pressAt(testing_support::TestApp::centreOf(*down));
    // Keeps the lowest position seen at any tick, so that going past 75 and springing back would
    // be caught too.
    double lowest = 384;
    for (int i = 0; i < 30; ++i) {
        // Taken before the tick because the arrow follows the position the tick started from. The
        // arrow goes out 78 units before the end, at 75 + 78 = 153.
        double before = view().position();
        t->ticks(1);
        lowest = std::min(lowest, view().position());
        // The arrows are set at the start of a tick, before it moves the strip.
        EXPECT_EQ(arrowShown("btnDown"), before > 153) << before;
    }
    t->releaseAt({10, 10});
    t->ticks(30);
    EXPECT_EQ(lowest, 75);
    EXPECT_EQ(view().position(), 75);
    EXPECT_TRUE(arrowShown("btnUp"));
    EXPECT_FALSE(arrowShown("btnDown"));
    // The last entry ends at the bottom of the design area and is on show.
    EXPECT_TRUE(view().rowFor(8)->visible());
    // A row's top is the position less 268 plus 128 for each row before it: 75 - 268 + 1024 = 831,
    // so the last row ends at 959.
    EXPECT_DOUBLE_EQ(view().rowFor(8)->getBounds(&view().skin()).y, 75 - 268 + 128 * 8);

    // A hard fling the other way stops at the top.
    t->pressAt({600, 200});
    // Five moves of 110 units down, then a release at the last point, leave the strip with speed
    // to spare. The ticks that follow give it time to run out against the upper limit.
    for (int y = 260; y <= 700; y += 110) t->moveTo({600, double(y)});
    t->releaseAt({600, 700});
    t->ticks(60);
    EXPECT_EQ(view().position(), 384);
    EXPECT_EQ(view().firstIndex(), 0);
}

// The wheel scrolls the list where the pointer is, a row a notch, within the same bounds as a
// drag; a list that fits does not move.
TEST_F(MoreGamesAppTest, TheWheelScrollsTheListARowANotch) {
    struct Case {
        const char* name;
        int entries;
        std::vector<double> notches;  // lines of each turn, positive away from the player
        double position;
    } cases[] = {
        {"a notch towards the player shows the next row", 9, {-3}, 384 - 128},
        {"and one back shows the first again", 9, {-3, 3}, 384},
        {"a line is a third of a row", 9, {-1}, 384 - 42},
        {"many notches stop at the end of the list", 9, {-3, -3, -3, -3, -3}, 75},
        {"away from the player stops at the top", 9, {3, 3}, 384},
        {"a long list recycles its rows", 40, {-30, -30}, 384 - 2560},
        {"a list that fits stays", 3, {-3, -3}, 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        std::vector<json> games;
        for (int i = 0; i < c.entries; ++i)
            games.push_back(record(5, i, "http://127.0.0.1:1/i.png"));
        more->newGamesListFromServer(listOf(games));
        openScreen();
        // Over a row and off the rows, anywhere on the screen.
        for (size_t i = 0; i < c.notches.size(); ++i)
            t->wheelAt(i % 2 ? Point{1200, 700} : Point{400, 300}, c.notches[i]);
        t->ticks(1);
        EXPECT_EQ(view().position(), c.position);
        EXPECT_EQ(view().speed(), 0) << "a wheel turn is no fling";
        int first = int((384 - c.position) / 128);
        if (first < c.entries) {
            EXPECT_TRUE(view().rowFor(first)->visible());
        }
        EXPECT_TRUE(clicks.empty()) << "a turn of the wheel is no tap";
        more->hide();
    }
}

TEST_F(MoreGamesAppTest, RowViewsAreRecycledOverALongList) {
    make();
    std::vector<json> games;
    for (int i = 0; i < 40; ++i) games.push_back(record(7, i, "http://127.0.0.1:1/i.png"));
    more->newGamesListFromServer(listOf(games));
    openScreen();
    // 1227 - 5120 = -3893, so the list runs over 4277 units and the views have to be bound to new
    // entries many times on the way.
    EXPECT_EQ(view().minPosition(), 1227 - 128 * 40);
    auto* down = view().skin().getChildByName("btnDown");
    t->pressAt(testing_support::TestApp::centreOf(*down));
    int seenFirst = 0;
    // The limit of 400 ticks ends the loop if the strip stops short; the position check after it
    // then fails.
    for (int i = 0; i < 400 && view().position() > view().minPosition(); ++i) {
        t->ticks(1);
        // Views are handed on two rows at a time, so the first bound entry has an even index.
        EXPECT_EQ(view().firstIndex() % 2, 0);
        // Every entry that reaches the visible band is bound to a view with its title.
        for (int index = view().firstIndex(); index < view().firstIndex() + 11; ++index) {
            double top = view().position() - 268 + 128 * index;
            // Rows wholly outside the band from 116 to 960, and indexes past the last entry, need
            // no view, so they are skipped.
            if (top > 960 || top + 128 < 116 || index >= 40) continue;
            platform::Sprite* row = view().rowFor(index);
            ASSERT_NE(row, nullptr) << index;
            EXPECT_DOUBLE_EQ(row->getBounds(&view().skin()).y, top);
            auto* title = dynamic_cast<platform::TextField*>(row->getChildByName("txtTitle"));
            // A recycled view that kept its former entry's title would be in the right place and
            // still fail here.
            EXPECT_EQ(title->text(), "Game " + std::to_string(index));
        }
        seenFirst = std::max(seenFirst, view().firstIndex());
    }
    t->releaseAt({10, 10});
    EXPECT_EQ(view().position(), view().minPosition());
    // The first index grows by 2 for each 256 units travelled: 4277 / 256 is 16 in whole numbers,
    // so it ends at 32.
    EXPECT_EQ(seenFirst, 2 * int((384 - view().minPosition()) / 256));
}

TEST_F(MoreGamesAppTest, TapsAnywhereOnARowClickAndADragDoesNot) {
    make();
    std::vector<json> games;
    for (int i = 0; i < 4; ++i) games.push_back(record(9, i, "http://127.0.0.1:1/i.png", i % 2));
    more->newGamesListFromServer(listOf(games));
    openScreen();
    EXPECT_TRUE(view().rowFor(1)->getChildByName("featured")->visible());
    EXPECT_FALSE(view().rowFor(0)->getChildByName("featured")->visible());
    platform::Sprite* row = view().rowFor(2);
    platform::Rect b = row->getBounds(nullptr);
    // The card's left edge, the icon, the title, the install button's label, the right end.
    for (double fx : {0.05, 0.1, 0.4, 0.85, 0.97}) {
        // Clearing before each tap makes the comparison check for exactly one click from that tap.
        clicks.clear();
        t->tapAt({b.x + b.width * fx, b.y + b.height * 0.5});
        EXPECT_EQ(clicks, std::vector<std::string>{"9_2"}) << "at " << fx;
    }
    EXPECT_EQ(more->shown(), true) << "the screen stays open after a click";

    // A press that travels more than 3 units in a tick, released back on the same row.
    clicks.clear();
    t->pressAt({b.x + 300, b.y + 50});
    // Moves 8 units up and back again, so the finger ends where it began. Four rows do not scroll,
    // so the row is still under it and the travel alone rules out the click.
    t->moveTo({b.x + 300, b.y + 42});
    t->moveTo({b.x + 300, b.y + 50});
    t->releaseAt({b.x + 300, b.y + 50});
    EXPECT_TRUE(clicks.empty());
    // A press on one row released on another is no click either.
    t->pressAt(testing_support::TestApp::centreOf(*view().rowFor(0)));
    t->releaseAt(testing_support::TestApp::centreOf(*view().rowFor(1)));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MoreGamesAppTest, WithTheParentsGateOnARowWaitsForTheTask) {
    make();
    more->newGamesListFromServer(listOf({record(9, 1, "http://127.0.0.1:1/i.png")}));
    openScreen();
    tallybird::ParentsGate::setEnabled(true);
    // Close: nothing happens, and the list is still there to use.
    t->tap("moreGamesApp.strip.row0");
    ASSERT_TRUE(tallybird::ParentsGate::showing());
    EXPECT_TRUE(clicks.empty());
    // Closing the gate drops the click that was waiting, so later answers must not bring it back.
    ASSERT_TRUE(t->tap("parentsGate.panel.btnClose"));
    t->ticks(1);
    EXPECT_FALSE(tallybird::ParentsGate::showing());
    EXPECT_TRUE(clicks.empty());
    // Two wrong answers: the gate gives up, still no click.
    t->tap("moreGamesApp.strip.row0");
    ASSERT_TRUE(answerGate(false));
    EXPECT_TRUE(tallybird::ParentsGate::showing()) << "one wrong answer gives a new task";
    // The second wrong answer ends the attempt, and the gate closes without passing the click on.
    ASSERT_TRUE(answerGate(false));
    EXPECT_FALSE(tallybird::ParentsGate::showing());
    EXPECT_TRUE(clicks.empty());
    // Taps on the list while the task is up do not reach it.
    t->tap("moreGamesApp.strip.row0");
    t->tap("moreGamesApp.strip.row0");
    EXPECT_TRUE(clicks.empty());
    // Two taps came before this answer, yet one click must result: the second one met the gate,
    // not the row.
    ASSERT_TRUE(answerGate(true));
    EXPECT_EQ(clicks, std::vector<std::string>{"9_1"});
    EXPECT_FALSE(tallybird::ParentsGate::showing());
    EXPECT_TRUE(more->shown());
}

// The gate belongs to its run: a task left up and the setting on are gone in the next one.
TEST_F(MoreGamesAppTest, TheNextRunStartsWithTheParentsGateOffAndNoTask) {
    make();
    more->newGamesListFromServer(listOf({record(9, 1, "http://127.0.0.1:1/i.png")}));
    openScreen();
    tallybird::ParentsGate::setEnabled(true);
    t->tap("moreGamesApp.strip.row0");
    ASSERT_TRUE(tallybird::ParentsGate::showing());
    restart();
    EXPECT_FALSE(tallybird::ParentsGate::enabled());
    EXPECT_FALSE(tallybird::ParentsGate::showing());
    EXPECT_EQ(tallybird::ParentsGate::task(), nullptr);
}

TEST_F(MoreGamesAppTest, CloseButtonAndHideDismissOnce) {
    make();
    // hide() reports whether it took the screen down, and a call with nothing to hide must not
    // send a dismissal.
    EXPECT_FALSE(more->hide()) << "never shown";
    EXPECT_EQ(dismissed, 0);
    more->newGamesListFromServer(listOf({record(1, 1, "http://127.0.0.1:1/i.png")}));
    openScreen();
    ASSERT_TRUE(t->tap("moreGamesApp.mcHead.btnClose"));
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(more->shown());
    EXPECT_EQ(t->find("moreGamesApp"), nullptr);
    openScreen();
    EXPECT_TRUE(more->hide());
    EXPECT_FALSE(more->hide());
    // One dismissal came from the close button and one from the first hide(); the repeated hide()
    // adds none.
    EXPECT_EQ(dismissed, 2);
}

// The texts are fitted in the skin's screen scale: every opening shows them where the first
// did, on a stage whose shape differs from the skin's (the skin is scaled 1 by 0.8 here).
TEST_F(MoreGamesAppTest, TheTextsStayInPlaceFromOneOpeningToTheNext) {
    make();
    more->newGamesListFromServer(listOf({record(1, 1, "http://127.0.0.1:1/i.png", 1)}));
    auto placed = [&] {
        std::vector<double> at;
        at.push_back(t->find("moreGamesApp.mcHead.txt")->y());
        platform::Sprite* row = view().rowFor(0);
        for (const char* path : {"btnInstall.txt", "featured.txt"})
            at.push_back(row->find(path)->y());
        return at;
    };
    openScreen();
    const std::vector<double> first = placed();
    for (int opening = 2; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        more->hide();
        openScreen();
        EXPECT_EQ(placed(), first);
    }
}

TEST_F(MoreGamesAppTest, IconDownloadsRetryWithGrowingDelaysUntilAPictureComes) {
    HttpFixture server;
    // The route starts out failing and is changed twice while the app is running, so each attempt
    // meets a different answer.
    server.route("/icon.png", {404, "missing", "text/plain"});
    make();
    more->newGamesListFromServer(listOf({record(3, 3, server.url("/icon.png"))}));
    openScreen();
    // A 404, then garbage: each is followed by another attempt.
    ASSERT_TRUE(tickUntil([&] { return server.received().size() >= 2; }, 400));
    // The status is 200 but the body cannot be decoded, so success has to be judged by the picture
    // and not by the status.
    server.route("/icon.png", {200, "\x89PNG garbage", "image/png"});
    ASSERT_TRUE(tickUntil([&] { return server.received().size() >= 3; }, 400));
    EXPECT_TRUE(view().rowFor(0)->getChildByName("loadingCircle")->visible());
    server.route("/icon.png", {200, pngOf(20, 20, 0xFF0000FF), "image/png"});
    // The wait is longer here because the delay before the next attempt has grown with the
    // failures so far.
    ASSERT_TRUE(tickUntil([&] { return shownWithIcon(0); }, 600));
    platform::FileStore files(documents());
    EXPECT_TRUE(files.exists("tallybirdmoreApps/3/3/ico.ibm"));
    json info =
        json::parse(platform::LengthPrefixedText::read(files, "tallybirdmoreApps/3/3/info.jsn"));
    // The record is stored again once the icon is there, and its other fields, such as market_url,
    // must come through unchanged.
    EXPECT_EQ(info["icon_loaded"], true);
    EXPECT_EQ(info["market_url"], "market://details?id=com.example.g3");
    // Counted after the icon is shown, so any later request during the 200 ticks would be a
    // needless repeat.
    std::size_t requests = server.received().size();
    t->ticks(200);
    EXPECT_EQ(server.received().size(), requests) << "a loaded icon is not fetched again";
}

TEST_F(MoreGamesAppTest, HostileListsAreTakenApartSafely) {
    make();
    // An array where an object is expected, and then a string where the list should be: both are
    // refused before any entry is read.
    more->newGamesListFromServer(json::parse("[1,2,3]"));
    more->newGamesListFromServer(json{{"total", 5}, {"games", "nope"}});
    // The total claims far more entries than the three present, so reading has to stop at the end
    // of the list itself. None of the three is a usable record.
    more->newGamesListFromServer(json{{"total", 100000}, {"games", {1, nullptr, json::object()}}});
    json odd = record(1, 2, "http://127.0.0.1:1/i.png");
    // These bytes are not valid UTF-8. By default the json library's dump() throws on such text,
    // so storing this title is the hard part.
    odd["title"] = std::string("\xff\xfe broken", 9);
    odd["featured"] = "7";
    // Far beyond what an int can hold, so it cannot simply be cast to a campaign number.
    odd["campaign_id"] = 1e300;
    more->newGamesListFromServer(json{{"total", 1}, {"games", {odd}}});
    // total 1 of a longer list: only the first counts.
    more->newGamesListFromServer(
        json{{"total", 1}, {"games", {record(4, 4, ""), record(4, 5, "")}}});
    // Looks at the last entry, since the record before it may or may not have been accepted. Had
    // the total of 1 been ignored, this would be 4_5.
    EXPECT_EQ(more->getGameInfo(more->count() - 1)->key(), "4_4");
    openScreen();
    t->ticks(5);
    // After all the bad input a good list still gets stored.
    EXPECT_NE(listFile(), "");
}

}  // namespace

namespace {

json longList(int entries, const std::string& iconUrl) {
    std::vector<json> games;
    for (int i = 0; i < entries; ++i) games.push_back(record(7, i, iconUrl));
    return listOf(games);
}

int countOf(const std::string& text, char c) {
    return int(std::count(text.begin(), text.end(), c));
}

TEST_F(MoreGamesAppTest, ListsPastTheCapKeepTheirFirstEntriesAndSaySoOnce) {
    const int cap = int(MoreGamesApp::MAX_ENTRIES);
    struct Case {
        int entries;
        int kept;
        bool told;
    };
    for (Case c : {Case{cap, cap, false}, Case{cap + 1, cap, true}, Case{14000, cap, true}}) {
        SCOPED_TRACE(c.entries);
        restart();
        platform::Log::startCapture();
        more->newGamesListFromServer(longList(c.entries, "http://127.0.0.1:1/i.png"));
        ASSERT_EQ(more->count(), c.kept);
        EXPECT_EQ(more->getGameInfo(0)->key(), "7_0");
        EXPECT_EQ(more->getGameInfo(c.kept - 1)->key(), "7_" + std::to_string(c.kept - 1));
        EXPECT_EQ(countOf(listFile(), ',') + 1, c.kept);
        // A second long answer adds nothing and says nothing more.
        more->newGamesListFromServer(longList(c.entries, "http://127.0.0.1:1/i.png"));
        EXPECT_EQ(more->count(), c.kept);
        int lines = 0;
        for (const std::string& l : platform::Log::captured())
            if (l.find("only its first") != std::string::npos) ++lines;
        EXPECT_EQ(lines, c.told ? 1 : 0);
        EXPECT_LE(more->queuedIcons(), cap);
    }
    // A stored list longer than the cap (written by an older build) is read as far too.
    std::string keys;
    for (int i = 0; i < cap + 30; ++i) {
        store(9, i, true);
        keys += (i ? "," : "") + std::string("9_") + std::to_string(i);
    }
    storeList(keys);
    restart();
    EXPECT_EQ(more->count(), cap);
}

TEST_F(MoreGamesAppTest, IconsAreKeptAtTheirRowsSizeAndOnlyNearTheView) {
    HttpFixture server;
    // A hostile icon: the largest picture the runtime takes.
    server.route("/huge.png", {200, pngOf(4096, 4096, 0xFF2255AA), "image/png"});
    make();
    const int side = more->iconSide();
    ASSERT_GT(side, 16);
    ASSERT_LT(side, 512);
    const int entries = 40;
    more->newGamesListFromServer(longList(entries, server.url("/huge.png")));
    openScreen();
    auto decoded = [&] {
        int n = 0;
        for (int i = 0; i < more->count(); ++i)
            if (more->getGameInfo(i)->icon_bmp) ++n;
        return n;
    };
    ASSERT_TRUE(tickUntil([&] { return shownWithIcon(0) && shownWithIcon(1); }, 400));
    const GameInfo* first = more->getGameInfo(0);
    EXPECT_LE(std::max(first->icon_bmp->width(), first->icon_bmp->height()), side);
    // The shrunk picture is the picture, not a blank.
    EXPECT_EQ(first->icon_bmp->getPixel32(side / 2, side / 2), 0xFF2255AAu);
    // The cache holds the shrunk icon too.
    platform::FileStore files(documents());
    auto cached = files.read("tallybirdmoreApps/7/0/ico.ibm");
    ASSERT_TRUE(cached);
    auto fromCache = platform::ImageCodec::decode(*cached);
    ASSERT_TRUE(fromCache);
    EXPECT_LE(fromCache->width(), side);

    // Let every icon arrive: only rows near the view hold theirs.
    ASSERT_TRUE(tickUntil([&] { return more->queuedIcons() == 0; }, 6000));
    const int near = tallybird::moreGamesApp::View::ROW_VIEWS + MoreGamesApp::ICON_MARGIN;
    EXPECT_LE(decoded(), near);
    EXPECT_FALSE(more->getGameInfo(entries - 1)->icon_bmp);
    // Scrolled to the end, the last rows read theirs from the cache and the first give theirs
    // back.
    std::size_t requests = server.received().size();
    platform::Point arrow =
        testing_support::TestApp::centreOf(*view().skin().getChildByName("btnDown"));
    t->pressAt(arrow);
    for (int i = 0; i < 400 && view().position() > view().minPosition(); ++i) t->ticks(1);
    t->releaseAt(arrow);
    ASSERT_EQ(view().position(), view().minPosition());
    ASSERT_TRUE(tickUntil([&] { return shownWithIcon(entries - 1); }, 30));
    EXPECT_FALSE(more->getGameInfo(0)->icon_bmp);
    EXPECT_LE(decoded(), near);
    EXPECT_EQ(server.received().size(), requests) << "icons come back from the cache";
}

TEST_F(MoreGamesAppTest, AnIconCachedLargerThanItsRowIsStoredAgainSmall) {
    store(3, 4, true);
    storeList("3_4");
    platform::FileStore files(documents());
    const std::string icon = "tallybirdmoreApps/3/4/ico.ibm";
    files.write(icon, pngOf(1500, 1500, 0xFFCC3366));
    make();
    openScreen();
    ASSERT_TRUE(tickUntil([&] { return shownWithIcon(0); }, 20));
    EXPECT_LE(more->getGameInfo(0)->icon_bmp->width(), more->iconSide());
    auto again = platform::ImageCodec::decode(*files.read(icon));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), more->getGameInfo(0)->icon_bmp->width());
    EXPECT_EQ(again->getPixel32(again->width() / 2, again->height() / 2), 0xFFCC3366u);
    // A small one is left as it is.
    std::vector<std::uint8_t> small = *files.read(icon);
    restart();
    openScreen();
    ASSERT_TRUE(tickUntil([&] { return shownWithIcon(0); }, 20));
    EXPECT_EQ(*files.read(icon), small);
}

}  // namespace
