/*
 * Exercises file access inside one storage folder on a real temporary directory: plain reading and
 * writing, names that would lead out of the folder, a write that fails half-way, and what
 * interrupted writes leave behind. The tests take a FileStore from the fixture's Storage, then
 * compare what it reports with the disk or the captured log. The capture is restarted where
 * messages of one step must not be mistaken for those of an earlier one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Storage.h"
#include "tests/platform/storage/StorageFixture.h"

using namespace platform;
using storage_tests::StorageFixture;
namespace fs = std::filesystem;
using Bytes = Value::Bytes;
using storage_tests::bytesOf;

TEST_F(StorageFixture, FilesAreWrittenReadListedAndRemovedInsideTheirFolder) {
    FileStore& files = storage().files(Folder::Private);
    EXPECT_FALSE(files.read("tallybird/interstitialAds/data.jst").has_value());
    EXPECT_TRUE(files.write("tallybird/interstitialAds/data.jst", "first"));
    EXPECT_TRUE(files.write("tallybird/interstitialAds/data.jst", "second"));
    EXPECT_TRUE(files.makeFolder("tallybird/interstitialAds/images"));
    EXPECT_EQ(files.read("tallybird/interstitialAds/data.jst"), bytesOf("second"));
    EXPECT_EQ(files.list("tallybird/interstitialAds"),
              (std::vector<std::string>{"data.jst", "images"}));
    EXPECT_TRUE(files.exists("tallybird/interstitialAds/images"));
    EXPECT_TRUE(files.remove("tallybird/interstitialAds/data.jst"));
    EXPECT_FALSE(files.exists("tallybird/interstitialAds/data.jst"));
    // Removing a file that is already gone succeeds too: true means the file is not there
    // afterwards, not that this call deleted it.
    EXPECT_TRUE(files.remove("tallybird/interstitialAds/data.jst"));
    EXPECT_TRUE(files.list("nowhere").empty());
    // Only the exact name ".." leads upwards, so a check that refused every name starting with two
    // dots would fail here.
    EXPECT_TRUE(files.write("...", "three dots are a name"));
    EXPECT_TRUE(Log::captured().empty());

    // "a/../../x" goes down one folder and up two, so it ends outside although it starts inside.
    // The name with the zero byte is given its length of 3, because a string built from the bare
    // literal would stop at "a".
    const std::string escapes[] = {
        "../hs-storage-escaped",
        "a/../../hs-storage-escaped",
        "/tmp/hs-storage-escaped",
        std::string("a\0b", 3),
        "..",
    };
    for (const std::string& name : escapes) {
        SCOPED_TRACE(name);
        Log::startCapture();
        EXPECT_FALSE(files.write(name, "x"));
        EXPECT_FALSE(files.read(name).has_value());
        EXPECT_FALSE(files.makeFolder(name));
        EXPECT_TRUE(Log::contains("[Platform] Refused the file name"));
    }
    // From the private folder, both relative names would land in the root; the absolute one would
    // land beside the root when the temporary folder is /tmp.
    EXPECT_FALSE(fs::exists(_root / "hs-storage-escaped"));
    EXPECT_FALSE(fs::exists(_root.parent_path() / "hs-storage-escaped"));
}

TEST_F(StorageFixture, FailedFileWriteLeavesTheOldContentAndNoTemporaryFile) {
    FileStore& files = storage().files(Folder::Private);
    ASSERT_TRUE(files.write("privacyPolicyQuillmoor/agree.ptx", "old"));
    // The file size limit makes the write of the new content fail half-way, even for root.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ would end the test process; with the signal ignored, the write
    // call returns an error instead.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, since a process without privileges could not raise the hard
    // one again. Of the 8192 bytes written below, at most 1024 fit into a file.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only kept here and checked once the limit is lifted, because the limit holds
    // for every file this process writes.
    bool written = files.write("privacyPolicyQuillmoor/agree.ptx", std::string(8192, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(Log::contains("[Platform] Could not write \"privacyPolicyQuillmoor/agree.ptx\""));
    EXPECT_EQ(files.read("privacyPolicyQuillmoor/agree.ptx"), bytesOf("old"));
    EXPECT_EQ(files.list("privacyPolicyQuillmoor"), std::vector<std::string>{"agree.ptx"});
}

TEST_F(StorageFixture, TemporaryFilesOfInterruptedWritesAreRemovedAndNeverListed) {
    FileStore& files = storage().files(Folder::Private);
    ASSERT_TRUE(files.write("cache/list.json", std::string("[1]")));
    ASSERT_TRUE(files.write("cache/keep.txt", std::string("k")));
    // The application ends before the leftovers are planted, so that the next run is the one to
    // find them.
    _app.reset();
    const fs::path folder = _root / "private" / "cache";
    // What a write killed before its rename leaves: ours, and the form of older versions
    // (beside the file it was for); a hidden file of someone else's, and one whose writer is
    // still at work (it holds its lock), stay.
    for (const char* name :
         {".list.json.Ab12Cd.part", ".list.json.Zz9Yy8", ".other.Ab12Cd", ".busy.json.Qq1Ww2.part"})
        std::ofstream(folder / name) << "half";
    // The lock lasts as long as this descriptor is open, so it is closed only after the last
    // check.
    int busy = ::open((folder / ".busy.json.Qq1Ww2.part").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    Log::startCapture();
    newRun();
    // ".list.json.Zz9Yy8" goes because "list.json" stands beside it, while ".other.Ab12Cd" has no
    // file "other" and counts as an ordinary file. The busy file is still on disk but is not
    // listed.
    EXPECT_EQ(storage().files(Folder::Private).list("cache"),
              (std::vector<std::string>{".other.Ab12Cd", "keep.txt", "list.json"}));
    EXPECT_FALSE(fs::exists(folder / ".list.json.Ab12Cd.part"));
    EXPECT_FALSE(fs::exists(folder / ".list.json.Zz9Yy8"));
    EXPECT_TRUE(fs::exists(folder / ".other.Ab12Cd"));
    EXPECT_TRUE(fs::exists(folder / ".busy.json.Qq1Ww2.part"));
    EXPECT_TRUE(Log::contains("of an interrupted write"));
    ::close(busy);
}
