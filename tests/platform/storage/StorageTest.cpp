#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Value.h"
#include "platform/storage/Storage.h"
#include "tests/platform/storage/StorageFixture.h"

using namespace platform;
using storage_tests::StorageFixture;
namespace fs = std::filesystem;
using Bytes = Value::Bytes;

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

TEST_F(StorageFixture, FoldersFollowTheDesktopConventionsUnlessRedirected) {
    EXPECT_EQ(storage().folder(Folder::Private), _root / "private");
    EXPECT_EQ(storage().folder(Folder::Documents), _root / "documents");
    EXPECT_EQ(storage().folder(Folder::Home), _root / "home");
    EXPECT_TRUE(storage().files(Folder::Documents).write("bg1.png", "png"));
    EXPECT_EQ(fileContent(_root / "documents" / "bg1.png"), "png");

    // Only the paths are worked out here; nothing is made in the real folders.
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
    _app->app().device().storageRoot.clear();
    const std::string appId = _app->app().device().applicationId;
    struct Case {
        const char* dataHome;
        const char* documents;
        fs::path privateFolder;
        fs::path documentsFolder;
    };
    const Case cases[] = {
        {"/x/data", "/x/docs", "/x/data/" + appId, "/x/docs"},
        {nullptr, nullptr, "/x/home/.local/share/" + appId, "/x/home/Documents"},
        {"relative/data", "relative/docs", "/x/home/.local/share/" + appId, "/x/home/Documents"},
    };
    for (const Case& c : cases) {
        ::setenv("HOME", "/x/home", 1);
        c.dataHome ? ::setenv("XDG_DATA_HOME", c.dataHome, 1) : ::unsetenv("XDG_DATA_HOME");
        c.documents ? ::setenv("XDG_DOCUMENTS_DIR", c.documents, 1)
                    : ::unsetenv("XDG_DOCUMENTS_DIR");
        Storage real(_app->app());
        EXPECT_EQ(real.folder(Folder::Private), c.privateFolder);
        EXPECT_EQ(real.folder(Folder::Documents), c.documentsFolder);
        EXPECT_EQ(real.folder(Folder::Home), fs::path("/x/home"));
    }
    for (Env& e : env) e.had ? ::setenv(e.name, e.saved.c_str(), 1) : ::unsetenv(e.name);
    _app->app().device().storageRoot = _root;
}
