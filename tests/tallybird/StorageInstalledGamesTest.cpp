// The installed-games list across its four copies and the maker's games that share them.
#include "tallybird/StorageInstalledGames.h"

#include <gtest/gtest.h>

#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "tests/tallybird/TallyBirdBed.h"

using tallybird::StorageInstalledGames;
using tallybird_testing::TallyBirdBed;

namespace {
const std::string A = "aaaa0000aaaa0000aaaa0000aaaa0000";
const std::string B = "bbbb1111bbbb1111bbbb1111bbbb1111";
const std::string FILE_PATH = "tallybirdinstalledList/installedGames.str";

platform::Storage& storage(TallyBirdBed& bed) {
    return bed.app().service<platform::Storage>();
}
std::string copy(TallyBirdBed& bed, platform::Folder folder) {
    return platform::LengthPrefixedText::read(storage(bed).files(folder), FILE_PATH);
}
std::string storeCopy(TallyBirdBed& bed) {
    return storage(bed).store("tallybirdinstalledList").get("list").asText();
}
}  // namespace

TEST(StorageInstalledGames, TheFirstGameWritesItsKeyToAllFourCopies) {
    TallyBirdBed bed;
    StorageInstalledGames games(A);
    EXPECT_TRUE(games.documentsWritable());
    EXPECT_EQ(games.istalledGames(), A);
    for (platform::Folder f :
         {platform::Folder::Private, platform::Folder::Documents, platform::Folder::Home})
        EXPECT_EQ(copy(bed, f), A);
    EXPECT_EQ(storeCopy(bed), A);
}

// A second game of the maker (another application, so another private folder and store) sees
// the first one's key through the shared files.
TEST(StorageInstalledGames, ASecondGameSeesTheFirstThroughTheSharedFiles) {
    TallyBirdBed bed;
    { StorageInstalledGames first(A); }
    storage(bed).files(platform::Folder::Private).remove(FILE_PATH);
    storage(bed).store("tallybirdinstalledList").clear();
    StorageInstalledGames second(B);
    EXPECT_EQ(second.list(), (std::vector<std::string>{A, B}));
    EXPECT_EQ(copy(bed, platform::Folder::Home), A + "," + B);
    second.installedGamesRemoveThis(A);
    EXPECT_EQ(storeCopy(bed), B);
    EXPECT_EQ(copy(bed, platform::Folder::Documents), B);
}

// Pieces are merged from last to first and short ones are dropped; the copies are merged
// private, documents, home, store.
TEST(StorageInstalledGames, MergeOrderAndTheThreeCharacterRule) {
    TallyBirdBed bed;
    platform::LengthPrefixedText::write(storage(bed).files(platform::Folder::Documents), FILE_PATH,
                                        "a1b,xy,c2d");
    platform::LengthPrefixedText::write(storage(bed).files(platform::Folder::Home), FILE_PATH,
                                        "c2d,,home1");
    platform::LengthPrefixedText::write(storage(bed).files(platform::Folder::Private), FILE_PATH,
                                        "app1");
    storage(bed).store("tallybirdinstalledList").set("list", "st1,app1");
    StorageInstalledGames games(A);
    EXPECT_EQ(games.istalledGames(), "app1,c2d,a1b,home1,st1," + A);
}

TEST(StorageInstalledGames, DamagedCopiesAddNothing) {
    TallyBirdBed bed;
    storage(bed).files(platform::Folder::Documents).write(FILE_PATH, std::string("\xFF\xFFshort"));
    storage(bed).files(platform::Folder::Home).write(FILE_PATH, std::string("garbage"));
    storage(bed).store("tallybirdinstalledList").set("list", 42);
    StorageInstalledGames games(A);
    EXPECT_EQ(games.istalledGames(), A);
}

// Without a writable documents folder only the private file and the store are used.
TEST(StorageInstalledGames, AnUnwritableDocumentsFolderIsLeftAlone) {
    TallyBirdBed bed;
    std::filesystem::path docs = storage(bed).folder(platform::Folder::Documents);
    std::filesystem::remove_all(docs);
    std::filesystem::create_directories(docs.parent_path());
    { std::ofstream blocker(docs); }  // a file where the folder should be
    ASSERT_TRUE(std::filesystem::is_regular_file(docs));
    platform::LengthPrefixedText::write(storage(bed).files(platform::Folder::Home), FILE_PATH, B);
    StorageInstalledGames games(A);
    EXPECT_FALSE(games.documentsWritable());
    EXPECT_EQ(games.istalledGames(), A);
    EXPECT_EQ(copy(bed, platform::Folder::Private), A);
    EXPECT_EQ(copy(bed, platform::Folder::Home), B);
    EXPECT_EQ(storeCopy(bed), A);
}
