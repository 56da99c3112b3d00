/*
 * Checks where Storage puts things on disk: store names of any shape become files in one folder,
 * the storage folders follow the redirected root or the environment, and files in the old places
 * are moved. It also checks that stores opened ahead of use behave like those opened on demand.
 * The folder test changes environment variables and the running application's device, builds
 * further Storage objects on that application, and puts both back at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/storage/Storage.h"
#include "tests/platform/storage/StorageFixture.h"

using namespace platform;
using storage_tests::bytesOf;
using storage_tests::StorageFixture;
namespace fs = std::filesystem;
using Bytes = Value::Bytes;

TEST_F(StorageFixture, StoreNamesFromOutsideStayPlainFilesInTheStoreFolder) {
    // Several names are there as pairs that careless mapping would merge. "%" and "%25" clash if
    // the escape sign is not escaped itself, and the two names of 300 characters differ only in
    // the last one, so cutting them to length would make them equal. The name with a zero byte is
    // given its length of 8, or it would end at "nul".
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
    // Each store holds its own name as the value, so two names sharing one file would show up as a
    // wrong value after the restart.
    for (const std::string& name : names) ASSERT_TRUE(store(name).set("name", name)) << name;
    newRun();
    for (const std::string& name : names) {
        EXPECT_EQ(store(name).get("name"), Value(name)) << name;
        EXPECT_EQ(store(name).keys().size(), 1u) << name;
    }
    // Walks the whole root rather than the store folder alone, so a file that slipped into another
    // place below it is found as well.
    for (const auto& entry : fs::recursive_directory_iterator(_root)) {
        if (entry.is_directory()) continue;
        EXPECT_EQ(entry.path().parent_path(), _root / "private" / "localStore") << entry.path();
        // Common Linux file systems allow 255 bytes in a file name, so the names of 300 characters
        // cannot be used as they are.
        EXPECT_LT(entry.path().filename().string().size(), 255u);
    }
}

TEST_F(StorageFixture, FoldersFollowTheDesktopConventionsUnlessRedirected) {
    EXPECT_EQ(storage().folder(Folder::Private), _root / "private");
    EXPECT_EQ(storage().folder(Folder::Documents), _root / "documents");
    EXPECT_EQ(storage().folder(Folder::Home), _root / "home");
    EXPECT_TRUE(storage().files(Folder::Documents).write("bg1.png", "png"));
    EXPECT_EQ(fileContent(_root / "documents" / "bg1.png"), "png");

    // A temporary home stands for the user's: the folders are worked out from the variables.
    struct Env {
        // `had` tells a variable that was not set from one set to an empty text, which `saved`
        // alone could not.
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
    // Without a root in the device, a Storage built on this application works out its folders from
    // the environment.
    _app->app().device().storageRoot.clear();
    const fs::path home = _root / "user";
    const std::string appId = _app->app().device().applicationId;
    ASSERT_EQ(appId, "com.quillmoor.horsestable");
    struct Case {
        const char* dataHome;
        const char* documents;
        fs::path data;
    };
    // Held in a variable of its own because the first case keeps only a pointer into it, which
    // must stay valid throughout the loop.
    const std::string otherData = (_root / "data").string();
    // An absolute data home is used as given; with none set, or with a relative one, the folders
    // go under .local/share in the home. The documents variable has no effect in any case, not
    // even as the absolute "/x/docs".
    const Case cases[] = {
        {otherData.c_str(), "/x/docs", _root / "data"},
        {nullptr, nullptr, home / ".local" / "share"},
        {"relative/data", "relative/docs", home / ".local" / "share"},
    };
    for (const Case& c : cases) {
        ::setenv("HOME", home.c_str(), 1);
        // A null pointer stands for a variable that is not set, which is different from an empty
        // one.
        c.dataHome ? ::setenv("XDG_DATA_HOME", c.dataHome, 1) : ::unsetenv("XDG_DATA_HOME");
        c.documents ? ::setenv("XDG_DOCUMENTS_DIR", c.documents, 1)
                    : ::unsetenv("XDG_DOCUMENTS_DIR");
        // Built anew for each case, after the variables are set, so that its folders come from
        // this case's values.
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
    // Creates the parent folders first, since opening a stream for writing does not create them.
    auto put = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    put(home / "Documents" / "tallybirdmoreApps" / "list_k.jsn", "list");
    put(home / "Documents" / "tallybird" / "interstitialAds" / "data.jst", "data");
    // The same relative name lies in both old places with different text, so reading "keys at
    // home" from the Home folder shows that the two were not mixed up on the way.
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
        // These writes come after the move, so that the search below covers what the game writes
        // from now on as well as what it moved.
        EXPECT_TRUE(real.files(Folder::Documents).write("tallybirdmoreApps/support.tss", ""));
        EXPECT_TRUE(real.files(Folder::Home).write("tallybirdinstalledList/support.tss", ""));
        EXPECT_TRUE(real.store("tbEU").set("k", Value(1.0)));
    }
    // Collects files below the home but not below its data folder. The slash at the end of the
    // prefix keeps a neighbour such as "share2" from counting as inside; empty folders left behind
    // are not counted.
    std::vector<fs::path> outside;
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (!entry.is_directory() &&
            entry.path().string().rfind((home / ".local" / "share").string() + "/", 0) != 0)
            outside.push_back(entry.path());
    EXPECT_EQ(outside, (std::vector<fs::path>{home / "Documents" / "letter.txt"}));

    // A variable that was not set before is removed again, not left behind with an empty value.
    for (Env& e : env) e.had ? ::setenv(e.name, e.saved.c_str(), 1) : ::unsetenv(e.name);
    _app->app().device().storageRoot = _root;
}

TEST_F(StorageFixture, StoresOpenedAheadAreTheStoresThatOpenOnFirstUse) {
    ASSERT_TRUE(store("kept").set("count", 3));
    ASSERT_TRUE(store("open").set("a", 1));
    fs::create_directories(storeFile("damaged").parent_path());
    {
        // Plain junk where the database should be, written before this store is first asked for.
        std::ofstream junk(storeFile("damaged"), std::ios::binary);
        junk << std::string(4096, 'x');
    }
    // Kept to show that opening ahead does not replace an open store: references handed out
    // earlier must stay valid.
    KeyValueStore* open = &store("open");
    // A store already open is left as it is; the others, new, kept or damaged, open ahead.
    storage().openAhead({"kept", "fresh", "open", "damaged", "kept"});
    EXPECT_EQ(&store("open"), open);
    EXPECT_EQ(store("kept").get("count"), Value(3));
    EXPECT_TRUE(store("fresh").keys().empty());
    EXPECT_TRUE(store("damaged").keys().empty());
    ASSERT_TRUE(store("fresh").set("b", "two"));
    ASSERT_TRUE(store("damaged").set("c", 3));
    EXPECT_EQ(&store("fresh"), &store("fresh"));

    newRun();
    // In this run none of the stores has been asked for yet, so the two named here are opened
    // ahead from saved files, while "kept" is left out and opens on first use.
    storage().openAhead({"fresh", "damaged"});
    EXPECT_EQ(store("fresh").get("b"), Value("two"));
    EXPECT_EQ(store("damaged").get("c"), Value(3));
    EXPECT_EQ(store("kept").get("count"), Value(3));

    // A storage that goes before anyone asks waits for its thread and closes what it opened.
    newRun();
    // Nothing asks for a store before the next line ends this run, so the storage may be destroyed
    // while its thread is still opening them.
    storage().openAhead({"kept", "fresh"});
    newRun();
    EXPECT_EQ(store("kept").get("count"), Value(3));
}
