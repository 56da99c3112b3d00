#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "tests/support/TestApp.h"

using namespace platform;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Every test gets its own empty folder as the root of all three storage folders, and a fresh
// application per "run" of the game on it.
class StorageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hs-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        Storage::setRootForTests(_root);
        Log::setQuiet(true);
        Log::startCapture();
        newRun();
    }
    void TearDown() override {
        _app.reset();
        Storage::setRootForTests({});
        Log::stopCapture();
        Log::setQuiet(false);
        std::error_code ec;
        fs::remove_all(_root, ec);
    }

    // Ends the running application and starts another on the same folders.
    void newRun() {
        _app.reset();
        _app = std::make_unique<testing_support::TestApp>();
    }
    Storage& storage() { return _app->app().service<Storage>(); }
    KeyValueStore& store(std::string_view name) { return storage().store(name); }
    fs::path storeFile(std::string_view name) {
        return _root / "private" / "localStore" / Storage::fileNameOf(name);
    }

    static std::string fileContent(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path _root;
    std::unique_ptr<testing_support::TestApp> _app;
};

Bytes bytesOf(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

std::vector<std::pair<std::string, Value>> everyKind() {
    Value::Map nested{{"list", Value::List{1, 2.5, "x"}}, {"empty", Value()}};
    return {
        {"empty", Value()},
        {"int", Value(42)},
        {"intMin", Value(std::numeric_limits<std::int64_t>::min())},
        {"intMax", Value(std::numeric_limits<std::int64_t>::max())},
        {"floatWhole", Value(1.0)},
        {"floatFraction", Value(-0.1)},
        {"floatNegativeZero", Value(-0.0)},
        {"floatNaN", Value(std::nan(""))},
        {"floatInfinity", Value(-std::numeric_limits<double>::infinity())},
        {"textEmpty", Value("")},
        {"textUnicode", Value("Pferd \xC3\xBC \xE9\xA6\xAC \xF0\x9F\x90\xB4")},
        {"textWithNul", Value(std::string("a\0b", 3))},
        {"true", Value(true)},
        {"false", Value(false)},
        {"listEmpty", Value(Value::List{})},
        {"listMixed", Value(Value::List{1, 1.0, "1", true, Value(), Value::List{Value::List{}}})},
        {"mapEmpty", Value(Value::Map{})},
        {"mapNested", Value(Value::Map{{"inner", Value(nested)}, {"", Value(0)}})},
        {"bytesEmpty", Value(Bytes{})},
        {"bytes", Value(Bytes{0, 255, 0, 1, 0x89, 'P', 'N', 'G'})},
    };
}

}  // namespace

namespace platform {
// Readable failure messages: the kind and the content that matter for these tests.
void PrintTo(const Value& v, std::ostream* os) {
    static const char* KINDS[] = {"empty", "int", "float", "text", "bool", "list", "map", "bytes"};
    *os << KINDS[static_cast<int>(v.kind())] << "(";
    switch (v.kind()) {
        case Value::Kind::Integer:
        case Value::Kind::Boolean:
            *os << (v.kind() == Value::Kind::Boolean ? v.asBool() : v.asInt());
            break;
        case Value::Kind::Float:
            *os << v.asDouble();
            break;
        case Value::Kind::Text:
            *os << '"' << v.asText() << '"';
            break;
        case Value::Kind::List:
            *os << v.asList().size() << " items";
            break;
        case Value::Kind::Map:
            *os << v.asMap().size() << " entries";
            break;
        case Value::Kind::Bytes:
            *os << v.asBytes().size() << " bytes";
            break;
        case Value::Kind::Empty:
            break;
    }
    *os << ")";
}
}  // namespace platform

// ---- Value ----

TEST(StorageValue, AccessorsGiveTheValueOrTheFallback) {
    struct Case {
        Value v;
        std::int64_t asInt;
        double asDouble;
        bool asBool;
        std::string asText;
    };
    const Case cases[] = {
        {Value(7), 7, 7.0, false, ""},
        {Value(2.9), 2, 2.9, false, ""},
        {Value(-2.9), -2, -2.9, false, ""},
        {Value(1e300), 0, 1e300, false, ""},
        {Value(std::nan("")), 0, std::nan(""), false, ""},
        {Value("12"), 0, 0.0, false, "12"},
        {Value(true), 0, 0.0, true, ""},
        {Value(), 0, 0.0, false, ""},
        {Value(Value::List{5}), 0, 0.0, false, ""},
        {Value(Bytes{'1'}), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.v.kind()));
        EXPECT_EQ(c.v.asInt(), c.asInt);
        if (std::isnan(c.asDouble))
            EXPECT_TRUE(std::isnan(c.v.asDouble()));
        else
            EXPECT_EQ(c.v.asDouble(), c.asDouble);
        EXPECT_EQ(c.v.asBool(), c.asBool);
        EXPECT_EQ(c.v.asText(), c.asText);
    }
    EXPECT_EQ(Value("x").asInt(-1), -1);
    EXPECT_EQ(Value(-9223372036854775808.0).asInt(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Value(9223372036854775808.0).asInt(5), 5);
    EXPECT_TRUE(Value(3).asList().empty());
    EXPECT_TRUE(Value("map").at("key").isEmpty());
    EXPECT_EQ(Value(Value::Map{{"key", 3}}).at("key"), Value(3));
}

TEST(StorageValue, EqualityKeepsKindsApart) {
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(0), Value(false));
    EXPECT_NE(Value(""), Value());
    EXPECT_NE(Value(""), Value(Bytes{}));
    EXPECT_NE(Value(Value::List{}), Value(Value::Map{}));
    EXPECT_NE(Value(0.0), Value(-0.0));
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    EXPECT_EQ(Value(Value::List{1, "a"}), Value(Value::List{1, "a"}));
    EXPECT_NE(Value(Value::List{1, "a"}), Value(Value::List{1, "b"}));
    EXPECT_NE(Value(Value::Map{{"a", 1}}), Value(Value::Map{{"b", 1}}));
}

TEST(StorageValue, BytesRoundTripEveryKindAndRefuseDamage) {
    Value::Map all;
    for (const auto& [key, v] : everyKind()) {
        SCOPED_TRACE(key);
        auto back = Value::fromBytes(v.toBytes());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, v);
        EXPECT_EQ(back->kind(), v.kind());
        all.emplace(key, v);
    }
    Bytes whole = Value(all).toBytes();
    ASSERT_EQ(Value::fromBytes(whole), Value(all));
    // Any cut of a good encoding, or anything after it, is refused rather than half-read.
    for (std::size_t n = 0; n < whole.size(); ++n)
        ASSERT_FALSE(Value::fromBytes(std::span(whole.data(), n)).has_value()) << n;
    Bytes longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(Value::fromBytes(longer).has_value());
    Bytes otherFormat = whole;
    otherFormat[0] = 99;
    EXPECT_FALSE(Value::fromBytes(otherFormat).has_value());

    // A map's keys are written in order, so keys read out of order or twice are damage: taking
    // them would give a value that writes back to other bytes than it was read from.
    auto twoKeys = [](std::uint8_t first, std::uint8_t second) {
        return Bytes{1, 6, 0, 0, 0, 2, 0, 0, 0, 1, first, 0, 0, 0, 0, 1, second, 0};
    };
    ASSERT_TRUE(Value::fromBytes(twoKeys('a', 'b')).has_value());
    EXPECT_EQ(Value::fromBytes(twoKeys('a', 'b'))->toBytes(), twoKeys('a', 'b'));
    EXPECT_FALSE(Value::fromBytes(twoKeys('b', 'a')).has_value());
    EXPECT_FALSE(Value::fromBytes(twoKeys('a', 'a')).has_value());
    // Keys order as bytes without sign, as the map does: 0x80 after 0x01.
    EXPECT_TRUE(Value::fromBytes(twoKeys(0x01, 0x80)).has_value());
    EXPECT_FALSE(Value::fromBytes(twoKeys(0x80, 0x01)).has_value());

    // A list nested deeper than any game data, as damage might produce, is refused without
    // running out of stack.
    Bytes deep{1};
    for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {5, 0, 0, 0, 1});
    deep.push_back(0);
    EXPECT_FALSE(Value::fromBytes(deep).has_value());
}

// ---- Key-value stores ----

TEST_F(StorageFixture, EveryValueKindSurvivesARestart) {
    for (const auto& [key, v] : everyKind()) EXPECT_TRUE(store("tbEU").set(key, v)) << key;
    EXPECT_EQ(&store("tbEU"), &store("tbEU"));

    newRun();
    KeyValueStore& reopened = store("tbEU");
    EXPECT_EQ(reopened.keys().size(), everyKind().size());
    for (const auto& [key, v] : everyKind()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(reopened.contains(key));
        EXPECT_EQ(reopened.get(key), v);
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
    EXPECT_TRUE(store("TallyBird_data").clear());
    store("TallyBird_data").set("after", true);
    newRun();
    EXPECT_EQ(store("TallyBird_data").keys(), std::vector<std::string>{"after"});
    EXPECT_EQ(store("localization").get("loc"), Value("fr"));
}

TEST_F(StorageFixture, DamagedDatabaseStartsEmptyAndTheNextWriteReplacesIt) {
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
        for (int i = 0; i < 100; ++i)
            store("tbEU").set("entry" + std::to_string(i), "long " + std::string(1000, 'e'));
        _app.reset();
        const fs::path file = storeFile("tbEU");
        ASSERT_FALSE(fs::exists(file.string() + "-wal") &&
                     fs::file_size(file.string() + "-wal") > 0);
        damage.apply(file);
        const std::string damagedContent = fileContent(file);

        Log::startCapture();
        newRun();
        EXPECT_TRUE(store("tbEU").keys().empty());
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_EQ(Log::captured()[0].rfind("[Platform] Local store \"tbEU\"", 0), 0u);

        EXPECT_TRUE(store("tbEU").set("consent", 2));
        EXPECT_EQ(fileContent(file.string() + aside), damagedContent);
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
    EXPECT_EQ(store("tbEU").get("answer"), Value(2));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    {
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
    _app.reset();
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
        testing_support::TestApp run;
        KeyValueStore& kv = run.app().service<Storage>().store("tbEU");
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = before + 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        kv.set("kept", Value(Bytes(1024 * 1024, 7)));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_GT(bytesOnDisk(), before + 32 * 1024);

    newRun();
    EXPECT_EQ(store("tbEU").keys(), std::vector<std::string>{"kept"});
    EXPECT_EQ(store("tbEU").get("kept"), Value("yes"));
    EXPECT_TRUE(store("tbEU").set("kept", "again"));
    newRun();
    EXPECT_EQ(store("tbEU").get("kept"), Value("again"));
}

TEST_F(StorageFixture, StoreNamesFromOutsideStayPlainFilesInTheStoreFolder) {
    const std::string names[] = {
        "tbEU",
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE entries; --",
        "../../escaped",
        "/etc/passwd",
        "a/b\\c",
        "",
        "%",
        "%25",
        ".",
        "..",
        std::string("nul\0byte", 8),
        std::string(300, 'n'),
        std::string(299, 'n') + "m",
    };
    for (const std::string& name : names) ASSERT_TRUE(store(name).set("name", name)) << name;
    newRun();
    for (const std::string& name : names) {
        EXPECT_EQ(store(name).get("name"), Value(name)) << name;
        EXPECT_EQ(store(name).keys().size(), 1u) << name;
    }
    for (const auto& entry : fs::recursive_directory_iterator(_root)) {
        if (entry.is_directory()) continue;
        EXPECT_EQ(entry.path().parent_path(), _root / "private" / "localStore") << entry.path();
        EXPECT_LT(entry.path().filename().string().size(), 255u);
    }
}

// ---- Folders and files ----

TEST_F(StorageFixture, FoldersFollowTheDesktopConventionsUnlessRedirected) {
    EXPECT_EQ(storage().folder(Folder::Private), _root / "private");
    EXPECT_EQ(storage().folder(Folder::Documents), _root / "documents");
    EXPECT_EQ(storage().folder(Folder::Home), _root / "home");
    EXPECT_TRUE(storage().files(Folder::Documents).write("bg1.png", "png"));
    EXPECT_EQ(fileContent(_root / "documents" / "bg1.png"), "png");

    // A temporary home stands for the user's: the folders are worked out from the variables.
    struct Env {
        const char* name;
        std::string saved;
        bool had;
    };
    Env env[] = {
        {"HOME", "", false}, {"XDG_DATA_HOME", "", false}, {"XDG_DOCUMENTS_DIR", "", false}};
    for (Env& e : env) {
        e.had = std::getenv(e.name) != nullptr;
        if (e.had) e.saved = std::getenv(e.name);
    }
    Storage::setRootForTests({});
    const fs::path home = _root / "user";
    const std::string appId = _app->app().device().applicationId;
    ASSERT_EQ(appId, "com.quillmoor.horsestable");
    struct Case {
        const char* dataHome;
        const char* documents;
        fs::path data;
    };
    const std::string otherData = (_root / "data").string();
    const Case cases[] = {
        {otherData.c_str(), "/x/docs", _root / "data"},
        {nullptr, nullptr, home / ".local" / "share"},
        {"relative/data", "relative/docs", home / ".local" / "share"},
    };
    for (const Case& c : cases) {
        ::setenv("HOME", home.c_str(), 1);
        c.dataHome ? ::setenv("XDG_DATA_HOME", c.dataHome, 1) : ::unsetenv("XDG_DATA_HOME");
        c.documents ? ::setenv("XDG_DOCUMENTS_DIR", c.documents, 1)
                    : ::unsetenv("XDG_DOCUMENTS_DIR");
        Storage real(_app->app());
        EXPECT_EQ(real.folder(Folder::Private), c.data / appId);
        // Shared by every game of the maker, never the user's own documents or home.
        EXPECT_EQ(real.folder(Folder::Documents), c.data / "com.quillmoor" / "documents");
        EXPECT_EQ(real.folder(Folder::Home), c.data / "com.quillmoor" / "home");
    }

    // What an earlier build left in the user's documents and home moves there at the start;
    // the user's own files stay, and from then on the game writes only under the data home.
    fs::remove_all(home);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DOCUMENTS_DIR");
    auto put = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    put(home / "Documents" / "tallybirdmoreApps" / "list_k.jsn", "list");
    put(home / "Documents" / "tallybird" / "interstitialAds" / "data.jst", "data");
    put(home / "Documents" / "tallybirdinstalledList" / "installedGames.str", "keys");
    put(home / "tallybirdinstalledList" / "installedGames.str", "keys at home");
    put(home / "Documents" / "letter.txt", "the user's");
    {
        Storage real(_app->app());
        EXPECT_EQ(real.files(Folder::Documents).read("tallybirdmoreApps/list_k.jsn"),
                  bytesOf("list"));
        EXPECT_EQ(real.files(Folder::Documents).read("tallybird/interstitialAds/data.jst"),
                  bytesOf("data"));
        EXPECT_EQ(real.files(Folder::Home).read("tallybirdinstalledList/installedGames.str"),
                  bytesOf("keys at home"));
        EXPECT_TRUE(real.files(Folder::Documents).write("tallybirdmoreApps/support.tss", ""));
        EXPECT_TRUE(real.files(Folder::Home).write("tallybirdinstalledList/support.tss", ""));
        EXPECT_TRUE(real.store("tbEU").set("k", Value(1.0)));
    }
    std::vector<fs::path> outside;
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (!entry.is_directory() &&
            entry.path().string().rfind((home / ".local" / "share").string() + "/", 0) != 0)
            outside.push_back(entry.path());
    EXPECT_EQ(outside, (std::vector<fs::path>{home / "Documents" / "letter.txt"}));

    for (Env& e : env) e.had ? ::setenv(e.name, e.saved.c_str(), 1) : ::unsetenv(e.name);
    Storage::setRootForTests(_root);
}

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
    EXPECT_TRUE(files.remove("tallybird/interstitialAds/data.jst"));
    EXPECT_TRUE(files.list("nowhere").empty());
    EXPECT_TRUE(files.write("...", "three dots are a name"));
    EXPECT_TRUE(Log::captured().empty());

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
    EXPECT_FALSE(fs::exists(_root / "hs-storage-escaped"));
    EXPECT_FALSE(fs::exists(_root.parent_path() / "hs-storage-escaped"));
}

TEST_F(StorageFixture, FailedFileWriteLeavesTheOldContentAndNoTemporaryFile) {
    FileStore& files = storage().files(Folder::Private);
    ASSERT_TRUE(files.write("privacyPolicyQuillmoor/agree.ptx", "old"));
    // The file size limit makes the write of the new content fail half-way, even for root.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = files.write("privacyPolicyQuillmoor/agree.ptx", std::string(8192, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(Log::contains("[Platform] Could not write \"privacyPolicyQuillmoor/agree.ptx\""));
    EXPECT_EQ(files.read("privacyPolicyQuillmoor/agree.ptx"), bytesOf("old"));
    EXPECT_EQ(files.list("privacyPolicyQuillmoor"), std::vector<std::string>{"agree.ptx"});
}

// ---- Length-prefixed text ----

TEST(StorageLengthPrefixedText, EncodesTheByteCountBigEndianBeforeTheUtf8) {
    EXPECT_EQ(LengthPrefixedText::encode("3"), (Bytes{0x00, 0x01, 0x33}));
    EXPECT_EQ(LengthPrefixedText::encode(""), (Bytes{0x00, 0x00}));
    EXPECT_EQ(LengthPrefixedText::encode("H\xC3\xBC"), (Bytes{0x00, 0x03, 'H', 0xC3, 0xBC}));
    auto big = LengthPrefixedText::encode(std::string(300, 'a'));
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ((*big)[0], 0x01);
    EXPECT_EQ((*big)[1], 0x2C);
    EXPECT_EQ(big->size(), 302u);
}

TEST_F(StorageFixture, LengthPrefixedTextHoldsUpTo65535BytesAndNeverCutsALongerOne) {
    FileStore& files = storage().files(Folder::Private);
    const std::string longest(65535, 'z');
    EXPECT_TRUE(LengthPrefixedText::write(files, "screenNum.svf", longest));
    EXPECT_EQ(fs::file_size(_root / "private" / "screenNum.svf"), 65537u);
    EXPECT_EQ(LengthPrefixedText::read(files, "screenNum.svf"), longest);

    Log::startCapture();
    EXPECT_FALSE(LengthPrefixedText::encode(longest + "z").has_value());
    EXPECT_TRUE(Log::contains("[Platform] A text of 65536 bytes is too long"));
    Log::startCapture();
    EXPECT_FALSE(LengthPrefixedText::write(files, "screenNum.svf", longest + "z"));
    EXPECT_FALSE(LengthPrefixedText::write(files, "new.svf", longest + "z"));
    EXPECT_EQ(Log::captured().size(), 2u);
    EXPECT_EQ(LengthPrefixedText::read(files, "screenNum.svf"), longest);
    EXPECT_FALSE(files.exists("new.svf"));
}

TEST_F(StorageFixture, DamagedLengthPrefixedFilesReadAsEmptyText) {
    FileStore& files = storage().files(Folder::Private);
    EXPECT_EQ(LengthPrefixedText::read(files, "privacyPolicyQuillmoor/privacypolicy.ptx"), "");
    EXPECT_TRUE(Log::captured().empty());

    struct Case {
        Bytes content;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {{0x00, 0x02, 'o', 'k'}, "ok", nullptr},
        {{0x00, 0x00}, "", nullptr},
        {{}, "", "truncated"},
        {{0x00}, "", "truncated"},
        {{0x00, 0x05, 'a', 'b'}, "", "truncated"},
        {{0x00, 0x01, 'a', 'b'}, "", "corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.size());
        ASSERT_TRUE(files.write("agree.ptx", c.content));
        Log::startCapture();
        EXPECT_EQ(LengthPrefixedText::read(files, "agree.ptx"), c.text);
        if (c.logged) {
            ASSERT_EQ(Log::captured().size(), 1u);
            EXPECT_TRUE(Log::contains(std::string("\"agree.ptx\" is ") + c.logged));
            EXPECT_EQ(Log::captured()[0].rfind("[Platform] ", 0), 0u);
        } else {
            EXPECT_TRUE(Log::captured().empty());
        }
    }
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
        _ok = ::unshare(CLONE_NEWNS) == 0 &&
              ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
              ::mount(_folder.c_str(), _folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
              ::mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                      nullptr) == 0;
        _mounted = _ok;
    }
    ~ReadOnlyFolder() { release(); }
    void release() {
        if (_mounted) ::umount2(_folder.c_str(), MNT_DETACH);
        _mounted = false;
        if (::geteuid() != 0) fs::permissions(_folder, fs::perms::owner_all);
    }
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
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { release(); }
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
    ReadOnlyFolder readOnly(storeFile("tbEU").parent_path());
    ASSERT_TRUE(readOnly.ok());

    Log::startCapture();
    newRun();
    EXPECT_EQ(store("tbEU").get("int_agree"), Value(1));
    EXPECT_EQ(store("tbEU").get("str_country"), Value("DE"));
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
        full.release();
        EXPECT_TRUE(store("tbEU").set("later", "too"));
    }
    newRun();
    EXPECT_EQ(store("tbEU").get("late"), Value("kept"));
    EXPECT_EQ(store("tbEU").get("later"), Value("too"));
    EXPECT_EQ(store("tbEU").get("entry19"), Value(19));
}

TEST_F(StorageFixture, DamageLosesOnlyTheRowsThatAreDamaged) {
    struct Damage {
        const char* what;
        std::function<void(const fs::path&)> apply;
        std::size_t atLeast;  // of the 300 entries
    };
    const Damage damages[] = {
        {"one page in the middle overwritten",
         [](const fs::path& file) {
             std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(std::streamoff(fs::file_size(file) / 2 / 4096 * 4096));
             io << std::string(4096, '\xA5');
         },
         250},
        {"cut off after two thirds",
         [](const fs::path& file) {
             fs::resize_file(file, fs::file_size(file) * 2 / 3 / 4096 * 4096);
         },
         120},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        store("tbEU").clear();
        for (int i = 0; i < 300; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "entry%03d", i);
            store("tbEU").set(key, std::string(200, char('a' + i % 26)));
        }
        _app.reset();
        damage.apply(storeFile("tbEU"));

        Log::startCapture();
        newRun();
        std::size_t kept = store("tbEU").keys().size();
        EXPECT_GE(kept, damage.atLeast);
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
    size_t at = content.find(text);
    ASSERT_NE(at, std::string::npos);
    {
        std::fstream io(storeFile("tbEU"), std::ios::binary | std::ios::in | std::ios::out);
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
    EXPECT_FALSE(Log::contains("[Platform] Local store"));
}

TEST_F(StorageFixture, TemporaryFilesOfInterruptedWritesAreRemovedAndNeverListed) {
    FileStore& files = storage().files(Folder::Private);
    ASSERT_TRUE(files.write("cache/list.json", std::string("[1]")));
    ASSERT_TRUE(files.write("cache/keep.txt", std::string("k")));
    _app.reset();
    const fs::path folder = _root / "private" / "cache";
    // What a write killed before its rename leaves: ours, and the form of older versions
    // (beside the file it was for); a hidden file of someone else's, and one whose writer is
    // still at work (it holds its lock), stay.
    for (const char* name :
         {".list.json.Ab12Cd.part", ".list.json.Zz9Yy8", ".other.Ab12Cd", ".busy.json.Qq1Ww2.part"})
        std::ofstream(folder / name) << "half";
    int busy = ::open((folder / ".busy.json.Qq1Ww2.part").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    Log::startCapture();
    newRun();
    EXPECT_EQ(storage().files(Folder::Private).list("cache"),
              (std::vector<std::string>{".other.Ab12Cd", "keep.txt", "list.json"}));
    EXPECT_FALSE(fs::exists(folder / ".list.json.Ab12Cd.part"));
    EXPECT_FALSE(fs::exists(folder / ".list.json.Zz9Yy8"));
    EXPECT_TRUE(fs::exists(folder / ".other.Ab12Cd"));
    EXPECT_TRUE(fs::exists(folder / ".busy.json.Qq1Ww2.part"));
    EXPECT_TRUE(Log::contains("of an interrupted write"));
    ::close(busy);
}
