/*
 * Checks that named key-value stores carry their contents from one run of the application to the
 * next, and what they still deliver when the database is damaged, locked or cannot be written. The
 * usual course is to change a store, end the run, break its file or folder while nothing has it
 * open, and read the store again in a new run. Two helper classes take away this process's ability
 * to write and give it back on release or destruction. The captured log tells a quiet opening from
 * one that reported trouble.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/Storage.h"
#include "tests/platform/core/ValueKinds.h"
#include "tests/platform/storage/StorageFixture.h"
#include "tests/support/TestApp.h"

using namespace platform;
using storage_tests::StorageFixture;
namespace fs = std::filesystem;
using Bytes = Value::Bytes;
using value_tests::everyKind;

TEST_F(StorageFixture, EveryValueKindSurvivesARestart) {
    for (const auto& [key, v] : everyKind()) EXPECT_TRUE(store("tbEU").set(key, v)) << key;
    // Asking for the same name again gives the same object, so the repeated store("tbEU") calls in
    // these tests work on one open store.
    EXPECT_EQ(&store("tbEU"), &store("tbEU"));

    newRun();
    KeyValueStore& reopened = store("tbEU");
    EXPECT_EQ(reopened.keys().size(), everyKind().size());
    for (const auto& [key, v] : everyKind()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(reopened.contains(key));
        EXPECT_EQ(reopened.get(key), v);
        // The kind is compared on its own, so that a value coming back equal but as another kind
        // would still be noticed.
        EXPECT_EQ(reopened.get(key).kind(), v.kind());
    }
    EXPECT_FALSE(reopened.contains("missing"));
    EXPECT_TRUE(reopened.get("missing").isEmpty());
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(StorageFixture, ChangesRemovalsAndClearingSurviveARestart) {
    store("localization").set("loc", "de");
    store("localization").set("loc", "fr");
    store("localization").set("gone", 1);
    store("localization").remove("gone");
    store("TallyBird_data").set("UDID", "abc");
    store("TallyBird_data").set("other", 2);
    newRun();
    EXPECT_EQ(store("localization").get("loc"), Value("fr"));
    EXPECT_FALSE(store("localization").contains("gone"));
    EXPECT_EQ(store("localization").keys(), std::vector<std::string>{"loc"});
    // Clearing and a write after it happen in the same run, so the next run must find "after"
    // alone: neither the old entries nor an empty store.
    EXPECT_TRUE(store("TallyBird_data").clear());
    store("TallyBird_data").set("after", true);
    newRun();
    EXPECT_EQ(store("TallyBird_data").keys(), std::vector<std::string>{"after"});
    EXPECT_EQ(store("localization").get("loc"), Value("fr"));
}

TEST_F(StorageFixture, DamagedDatabaseStartsEmptyAndTheNextWriteReplacesIt) {
    // One way of breaking a closed database file, with the words that name it in a failure
    // message.
    struct Damage {
        const char* what;
        std::function<void(const fs::path&)> apply;
    };
    const Damage damages[] = {
        {"overwritten",
         [](const fs::path& file) {
             std::ofstream out(file, std::ios::binary | std::ios::trunc);
             out << "this is not a database" << std::string(5000, 'x');
         }},
        {"cut short", [](const fs::path& file) { fs::resize_file(file, 8192); }},
    };
    // Each damaged copy is kept under a name of its own.
    const char* asides[] = {".corrupt", ".corrupt-2"};
    std::string firstCopy;
    int round = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const std::string aside = asides[round++];
        // The hundred values come to more than 100,000 bytes, so the file is far longer than the
        // 8192 bytes that the second kind of damage leaves.
        for (int i = 0; i < 100; ++i)
            store("tbEU").set("entry" + std::to_string(i), "long " + std::string(1000, 'e'));
        _app.reset();
        const fs::path file = storeFile("tbEU");
        // A write-ahead log with content would let SQLite bring back pages on opening, and damage
        // to the main file alone would prove nothing. A missing log and an empty one both pass.
        ASSERT_FALSE(fs::exists(file.string() + "-wal") &&
                     fs::file_size(file.string() + "-wal") > 0);
        damage.apply(file);
        // Taken before the next run touches the file, to compare byte for byte with the copy that
        // is put aside.
        const std::string damagedContent = fileContent(file);

        Log::startCapture();
        newRun();
        EXPECT_TRUE(store("tbEU").keys().empty());
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_EQ(Log::captured()[0].rfind("[Platform] Local store \"tbEU\"", 0), 0u);

        EXPECT_TRUE(store("tbEU").set("consent", 2));
        EXPECT_EQ(fileContent(file.string() + aside), damagedContent);
        // The first round remembers its copy; the second checks that ".corrupt" still holds it, so
        // that later damage never overwrites the evidence of earlier damage.
        if (firstCopy.empty())
            firstCopy = damagedContent;
        else
            EXPECT_EQ(fileContent(file.string() + ".corrupt"), firstCopy);
        newRun();
        EXPECT_EQ(store("tbEU").keys(), std::vector<std::string>{"consent"});
        EXPECT_EQ(store("tbEU").get("consent"), Value(2));
    }
}

TEST_F(StorageFixture, WriteThatCannotCommitLeavesThePreviousValueOnDisk) {
    store("tbEU").set("answer", 1);
    // Another connection holding the write lock makes our transaction fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile("tbEU").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::startCapture();
    EXPECT_FALSE(store("tbEU").set("answer", 2));
    EXPECT_TRUE(Log::contains("[Platform] Could not save \"answer\""));
    // The running store already shows the new value although saving it failed: memory holds 2
    // while the disk still holds 1.
    EXPECT_EQ(store("tbEU").get("answer"), Value(2));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    {
        // A second store object opened straight on the file reads what is on disk, not what the
        // running store has in memory. The block closes it before the next write.
        KeyValueStore onDisk("tbEU", storeFile("tbEU"));
        EXPECT_EQ(onDisk.get("answer"), Value(1));
    }
    // The change that failed goes to disk with the next one that succeeds.
    EXPECT_TRUE(store("tbEU").set("other", 3));
    newRun();
    EXPECT_EQ(store("tbEU").get("answer"), Value(2));
    EXPECT_EQ(store("tbEU").get("other"), Value(3));
}

TEST_F(StorageFixture, ProcessDyingInsideAWriteLeavesTheCommittedData) {
    store("tbEU").set("kept", "yes");
    // An SQLite connection must not be carried across a fork, so this application goes first and
    // the child starts one of its own.
    _app.reset();
    // Adds up every file in the folder, because SQLite may put new data into a journal or log
    // beside the database rather than into the database itself.
    auto bytesOnDisk = [this]() {
        std::uintmax_t total = 0;
        for (const auto& entry : fs::directory_iterator(storeFile("tbEU").parent_path()))
            total += entry.file_size();
        return total;
    };
    const std::uintmax_t before = bytesOnDisk();

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The system kills the process (SIGXFSZ) the moment a write passes the size limit: in
        // the middle of storing a value far larger than the limit allows.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        testing_support::TestApp run(1280, 768, device());
        // The store is opened before the limit is lowered, so that the write below is what meets
        // the limit, not the start of the application.
        KeyValueStore& kv = run.app().service<Storage>().store("tbEU");
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // The limit counts per file, and the size of the whole folder plus 64 KB is above any file
        // already there. The value of 1024 KB is sixteen times that allowance, so it cannot fit.
        limit.rlim_cur = before + 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // If the child outlives this write, it leaves with status 0 and the parent's check for a
        // signal fails. Leaving through _exit keeps the child from running the rest of the tests.
        kv.set("kept", Value(Bytes(1024 * 1024, 7)));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGXFSZ);
    // Shows that a good part of the new value had reached the disk before the child died; a death
    // before any writing would make the checks below pass without proving anything.
    EXPECT_GT(bytesOnDisk(), before + 32 * 1024);

    newRun();
    EXPECT_EQ(store("tbEU").keys(), std::vector<std::string>{"kept"});
    EXPECT_EQ(store("tbEU").get("kept"), Value("yes"));
    EXPECT_TRUE(store("tbEU").set("kept", "again"));
    newRun();
    EXPECT_EQ(store("tbEU").get("kept"), Value("again"));
}

// ---- stores on a broken machine ----

namespace {

// Makes a folder read-only for this process until the object goes. As root, permissions do
// not stop writes, so the folder is mounted read-only over itself in a mount namespace of this
// process alone; otherwise its permissions are taken away.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(fs::path folder) : _folder(std::move(folder)) {
        if (::geteuid() != 0) {
            fs::permissions(_folder, fs::perms::owner_read | fs::perms::owner_exec);
            _ok = true;
            return;
        }
        // The order matters and the chain stops at the first failure. The process gets its own
        // mount namespace, the mounts are made private so that changes do not spread to the rest
        // of the system, and the folder is bound onto itself to become a mount point. Only a
        // remount can then make that bind read-only without touching the file system beneath.
        _ok = ::unshare(CLONE_NEWNS) == 0 &&
              ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
              ::mount(_folder.c_str(), _folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
              ::mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                      nullptr) == 0;
        _mounted = _ok;
    }
    ~ReadOnlyFolder() { release(); }
    // May run twice, since the destructor calls it again after an explicit release: the flag
    // prevents a second unmount, and granting the permissions again changes nothing.
    void release() {
        // A plain unmount would be refused while a file in the folder is open, as a store's
        // database may be; MNT_DETACH takes the mount away at once.
        if (_mounted) ::umount2(_folder.c_str(), MNT_DETACH);
        _mounted = false;
        if (::geteuid() != 0) fs::permissions(_folder, fs::perms::owner_all);
    }
    // To be checked before relying on the folder being read-only, because the system may refuse
    // the namespace or the mounts even to root.
    bool ok() const { return _ok; }

  private:
    fs::path _folder;
    bool _ok = false;
    bool _mounted = false;
};

// Every file this process writes may grow to `bytes` at most while the object lives: writes
// beyond fail as on a full disk (the signal that would end the process is ignored).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        _handler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _saved;
        // Only the soft limit changes, so that release() can raise it again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { release(); }
    // Works once; later calls do nothing. The limit is lifted before the old signal handling
    // returns, so no write can meet the limit while the signal would end the process.
    void release() {
        if (_released) return;
        _released = true;
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        ::signal(SIGXFSZ, _handler);
    }

  private:
    rlimit _saved{};
    void (*_handler)(int) = nullptr;
    bool _released = false;
};

}  // namespace

TEST_F(StorageFixture, AStoreInAReadOnlyFolderIsReadAndKeepsChangesUntilItCanWrite) {
    store("tbEU").set("int_agree", 1);
    store("tbEU").set("str_country", "DE");
    _app.reset();
    // If an ASSERT below leaves the test early, the destructor still makes the folder writable
    // before TearDown deletes it.
    ReadOnlyFolder readOnly(storeFile("tbEU").parent_path());
    ASSERT_TRUE(readOnly.ok());

    Log::startCapture();
    newRun();
    EXPECT_EQ(store("tbEU").get("int_agree"), Value(1));
    EXPECT_EQ(store("tbEU").get("str_country"), Value("DE"));
    // Two reads but one message: the trouble is reported for the store, not for each access.
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].rfind("[Platform] Local store \"tbEU\" cannot be written", 0), 0u);
    EXPECT_FALSE(store("tbEU").set("int_age", 9));
    EXPECT_EQ(store("tbEU").get("int_age"), Value(9));

    // Once the folder can be written, the next change writes the one that waited too.
    readOnly.release();
    EXPECT_TRUE(store("tbEU").set("int_coppa", 0));
    newRun();
    EXPECT_EQ(store("tbEU").get("int_agree"), Value(1));
    EXPECT_EQ(store("tbEU").get("int_age"), Value(9));
    EXPECT_EQ(store("tbEU").get("int_coppa"), Value(0));
}

TEST_F(StorageFixture, AStoreOnAFullDiskIsReadAndKeepsChangesUntilItCanWrite) {
    for (int i = 0; i < 20; ++i) store("tbEU").set("entry" + std::to_string(i), i);
    _app.reset();
    {
        FileSizeLimit full(1);
        Log::startCapture();
        newRun();
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(store("tbEU").get("entry" + std::to_string(i)), Value(i)) << i;
        EXPECT_TRUE(Log::contains("[Platform] Local store \"tbEU\" cannot be written"));
        EXPECT_FALSE(store("tbEU").set("late", "kept"));
        EXPECT_EQ(store("tbEU").get("late"), Value("kept"));
        // Lifted while the same run goes on, so the store that failed to save "late" must itself
        // recover and write it along with "later".
        full.release();
        EXPECT_TRUE(store("tbEU").set("later", "too"));
    }
    newRun();
    EXPECT_EQ(store("tbEU").get("late"), Value("kept"));
    EXPECT_EQ(store("tbEU").get("later"), Value("too"));
    EXPECT_EQ(store("tbEU").get("entry19"), Value(19));
}

TEST_F(StorageFixture, DamageLosesOnlyTheRowsThatAreDamaged) {
    // The floor is well below the expected number of survivors, because how many entries are lost
    // depends on which page is hit.
    struct Damage {
        const char* what;
        std::function<void(const fs::path&)> apply;
        std::size_t atLeast;  // of the 300 entries
    };
    const Damage damages[] = {
        {"one page in the middle overwritten",
         [](const fs::path& file) {
             std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
             // Rounds down to the start of a 4096-byte page, so that one page is lost rather than
             // parts of two. For a file of 77824 bytes (19 pages), half is 38912, which rounds to
             // 9 pages, or offset 36864. A page has room for at most 20 of the 200-byte values.
             io.seekp(std::streamoff(fs::file_size(file) / 2 / 4096 * 4096));
             io << std::string(4096, '\xA5');
         },
         250},
        {"cut off after two thirds",
         [](const fs::path& file) {
             // Cuts at a page border: of 77824 bytes two thirds are 51882, which rounds down to 12
             // whole pages, or 49152 bytes.
             fs::resize_file(file, fs::file_size(file) * 2 / 3 / 4096 * 4096);
         },
         120},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // The second round would otherwise begin with the entries saved from the first.
        store("tbEU").clear();
        for (int i = 0; i < 300; ++i) {
            char key[16];
            // The value follows from the key, so a survivor can be checked without a list:
            // "entry027" holds 200 times 'b', as 27 % 26 is 1. The check below takes the number
            // back from the key after its five letters.
            std::snprintf(key, sizeof key, "entry%03d", i);
            store("tbEU").set(key, std::string(200, char('a' + i % 26)));
        }
        _app.reset();
        damage.apply(storeFile("tbEU"));

        Log::startCapture();
        newRun();
        std::size_t kept = store("tbEU").keys().size();
        EXPECT_GE(kept, damage.atLeast);
        // Fewer than all must remain, otherwise the damage hit no entry and the test showed
        // nothing.
        EXPECT_LT(kept, 300u);
        for (const std::string& key : store("tbEU").keys())
            EXPECT_EQ(store("tbEU").get(key),
                      Value(std::string(200, char('a' + std::stoi(key.substr(5)) % 26))));
        EXPECT_TRUE(Log::contains("entries were read from it"));
        // What was read is on disk again, whole: the next run reads it without a word.
        Log::startCapture();
        newRun();
        EXPECT_EQ(store("tbEU").keys().size(), kept);
        EXPECT_FALSE(Log::contains("[Platform] Local store"));
    }
    EXPECT_TRUE(fs::exists(storeFile("tbEU").string() + ".corrupt"));
    EXPECT_TRUE(fs::exists(storeFile("tbEU").string() + ".corrupt-2"));
}

TEST_F(StorageFixture, AValueDamagedInsideReadsAsMissingAndOlderFilesStillOpen) {
    const std::string text(600, 'T');  // held whole in its page, not spread over others
    store("tbEU").set("damaged", text);
    store("tbEU").set("whole", "fine");
    _app.reset();
    std::string content = fileContent(storeFile("tbEU"));
    // Finding the text in the raw file gives the exact place to damage; this relies on the value
    // being stored as plain, unbroken bytes.
    size_t at = content.find(text);
    ASSERT_NE(at, std::string::npos);
    {
        std::fstream io(storeFile("tbEU"), std::ios::binary | std::ios::in | std::ios::out);
        // Only bytes 200 to 399 of the 600 change. The lengths and page structure around them stay
        // intact, so SQLite still returns the row and only a check of the value itself can notice
        // the damage.
        io.seekp(std::streamoff(at + 200));
        for (int i = 0; i < 200; ++i) io.put(char(i * 37 + 11));
    }
    Log::startCapture();
    newRun();
    EXPECT_FALSE(store("tbEU").contains("damaged"));
    EXPECT_EQ(store("tbEU").get("whole"), Value("fine"));
    EXPECT_TRUE(Log::contains("[Platform] Local store \"tbEU\" skipped 1 damaged entries"));

    // A store written before values had checksums.
    _app.reset();
    fs::copy_file(HS_SOURCE_DIR "/tests/platform/storage/fixtures/unchecked-store.db",
                  storeFile("older"));
    Log::startCapture();
    newRun();
    EXPECT_EQ(store("older").get("int_agree"), Value(1));
    EXPECT_EQ(store("older").get("str_country"), Value("DE"));
    EXPECT_EQ(store("older").get("num_ratio"), Value(0.25));
    EXPECT_EQ(store("older").get("list").asList().size(), 2u);
    // A value without a checksum must not be taken for a damaged one, so opening the older file
    // logs nothing about the store.
    EXPECT_FALSE(Log::contains("[Platform] Local store"));
}
