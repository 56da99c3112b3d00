// Moving what earlier builds left in the user's own folders: merging, keeping the newer copy,
// tidying the emptied folders, across file systems, and trying again after a failure.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/EarlierFiles.h"

namespace {
namespace fs = std::filesystem;
using platform::EarlierFiles;

// mkdtemp swaps the XXXXXX for a unique ending inside the string itself, so the pattern has to be
// a writable copy. An empty path means no folder could be made, and callers check for it before
// they build paths on it.
fs::path tempFolder(const fs::path& under) {
    std::string pattern = (under / "hs-earlier-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// A stream does not make missing folders, so the parents come first. The temporary stream closes
// at the end of its statement, so the text is written out before the next call looks at the file.
void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A missing file reads as an empty string, so comparing with some text also checks that the file
// is there.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a folder of its own under the system's temporary one. Quiet and capture are set
// on the log as a whole, not per test, so TearDown has to undo them.
class EarlierFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = tempFolder(fs::temp_directory_path());
        ASSERT_FALSE(root.empty());
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
    }
    void TearDown() override {
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(EarlierFilesTest, NamedEntriesMoveAndMergeAndTheRestOfTheFolderStays) {
    const fs::path docs = root / "Documents", shared = root / "data" / "maker" / "documents";
    put(docs / "tallybirdmoreApps" / "list_k.jsn", "earlier list");
    put(docs / "tallybirdmoreApps" / "12" / "345" / "ico.ibm", "earlier icon");
    put(docs / "tallybird" / "interstitialAds" / "data.jst", "earlier data");
    put(docs / "tallybird" / "notes.txt", "someone's own");
    put(docs / "letter.txt", "the user's letter");
    // Another game of the maker already uses the new place.
    put(shared / "tallybirdmoreApps" / "list_k.jsn", "newer list");

    // The second name is a path: only that subfolder moves, and it keeps its place below the new
    // root. The third was never written, and the call still has to succeed.
    EXPECT_TRUE(EarlierFiles::moveOnce(
        docs, shared,
        {"tallybirdmoreApps", "tallybird/interstitialAds", "tallybirdinstalledList"}));

    // This name exists on both sides, and the copy in the shared folder was written second.
    EXPECT_EQ(contents(shared / "tallybirdmoreApps" / "list_k.jsn"), "newer list");
    EXPECT_EQ(contents(shared / "tallybirdmoreApps" / "12" / "345" / "ico.ibm"), "earlier icon");
    EXPECT_EQ(contents(shared / "tallybird" / "interstitialAds" / "data.jst"), "earlier data");
    // The list that lost to the newer one goes too; it would otherwise keep this folder from being
    // empty.
    EXPECT_FALSE(fs::exists(docs / "tallybirdmoreApps"));
    EXPECT_FALSE(fs::exists(docs / "tallybird" / "interstitialAds"));
    // A folder that holds something else than what moved stays, with it.
    EXPECT_EQ(contents(docs / "tallybird" / "notes.txt"), "someone's own");
    EXPECT_EQ(contents(docs / "letter.txt"), "the user's letter");
    EXPECT_TRUE(fs::exists(shared / EarlierFiles::MARK));

    // Once only: what an earlier build writes there afterwards is its own business.
    put(docs / "tallybirdmoreApps" / "list_k.jsn", "written again by an earlier build");
    // True here means there was nothing left to do, not that files moved.
    EXPECT_TRUE(EarlierFiles::moveOnce(docs, shared, {"tallybirdmoreApps"}));
    EXPECT_EQ(contents(docs / "tallybirdmoreApps" / "list_k.jsn"),
              "written again by an earlier build");
    EXPECT_EQ(contents(shared / "tallybirdmoreApps" / "list_k.jsn"), "newer list");
}

TEST_F(EarlierFilesTest, AnEmptiedParentGoesAndAFreshHomeOnlyGetsTheMark) {
    const fs::path docs = root / "Documents", shared = root / "shared";
    put(docs / "tallybird" / "interstitialAds" / "images" / "x#y$jpg", "picture");
    EXPECT_TRUE(EarlierFiles::moveOnce(docs, shared, {"tallybird/interstitialAds"}));
    // The parent held nothing but the moved entry, so it goes as well, while the root of the move
    // stays even when empty.
    EXPECT_FALSE(fs::exists(docs / "tallybird"));
    EXPECT_TRUE(fs::is_directory(docs));
    EXPECT_EQ(contents(shared / "tallybird" / "interstitialAds" / "images" / "x#y$jpg"), "picture");

    const fs::path fresh = root / "fresh home" / "Documents", freshShared = root / "fresh shared";
    EXPECT_TRUE(EarlierFiles::moveOnce(fresh, freshShared, {"tallybirdmoreApps"}));
    EXPECT_FALSE(fs::exists(fresh));
    // Iterating a missing folder would throw, so this has to stop the test first.
    ASSERT_TRUE(fs::is_directory(freshShared));
    EXPECT_EQ(std::distance(fs::directory_iterator(freshShared), fs::directory_iterator()), 1);
}

TEST_F(EarlierFilesTest, FilesCrossFileSystemsByCopyAndRemoval) {
    // /dev/shm is a memory file system of its own on Linux: a rename from there cannot work.
    std::error_code ec;
    // Without such a folder the test ends early and passes with nothing checked.
    if (!fs::is_directory("/dev/shm", ec)) return;
    const fs::path elsewhere = tempFolder("/dev/shm");
    if (elsewhere.empty()) return;
    put(elsewhere / "tallybirdmoreApps" / "12" / "345" / "info.jsn", "info");
    put(elsewhere / "tallybirdinstalledList" / "installedGames.str", "keys");
    // The results are kept in variables and checked only after the clean-up, because this folder
    // lies outside root, where TearDown does not reach.
    const bool moved = EarlierFiles::moveOnce(elsewhere, root / "shared",
                                              {"tallybirdmoreApps", "tallybirdinstalledList"});
    const bool left = fs::exists(elsewhere / "tallybirdmoreApps");
    fs::remove_all(elsewhere);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(left);
    EXPECT_EQ(contents(root / "shared" / "tallybirdmoreApps" / "12" / "345" / "info.jsn"), "info");
    EXPECT_EQ(contents(root / "shared" / "tallybirdinstalledList" / "installedGames.str"), "keys");
}

TEST_F(EarlierFilesTest, AMoveThatFailsKeepsTheFilesLogsAndIsTriedAgain) {
    const fs::path docs = root / "Documents";
    put(docs / "tallybirdmoreApps" / "list_k.jsn", "earlier list");
    // Nobody, not even root, makes folders in /proc.
    const fs::path nowhere = "/proc/hs-no-such-folder/documents";
    platform::Log::startCapture();
    EXPECT_FALSE(EarlierFiles::moveOnce(docs, nowhere, {"tallybirdmoreApps"}));
    // Stops the test before the index below if nothing was logged.
    ASSERT_EQ(platform::Log::captured().size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix and leaves the rest of the message open.
    EXPECT_EQ(platform::Log::captured()[0].rfind("[Platform] Storage: could not move ", 0), 0u);
    EXPECT_EQ(contents(docs / "tallybirdmoreApps" / "list_k.jsn"), "earlier list");

    // The second try names a destination that can be made, and succeeds because the failed one
    // left the source whole.
    EXPECT_TRUE(EarlierFiles::moveOnce(docs, root / "shared", {"tallybirdmoreApps"}));
    EXPECT_EQ(contents(root / "shared" / "tallybirdmoreApps" / "list_k.jsn"), "earlier list");
}

}  // namespace
