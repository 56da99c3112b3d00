// The pictures folder as the desktop names it, with a temporary home and a user directories
// file that names one, names none, is missing, or names a folder that does not exist yet.
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/extensions/PicturesFolder.h"
#include "platform/extensions/SaveDialog.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/TestApp.h"

namespace {
namespace fs = std::filesystem;

// Each test begins with no user directories file and no pictures folder, because the teardown
// removes both from the temporary home.
class PicturesFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GLib must already see the temporary home. A fatal failure here skips the test body, so
        // no folder is looked up or made in a real home.
        ASSERT_EQ(fs::path(g_get_home_dir()), testing_support::TemporaryHome::root());
        ASSERT_EQ(fs::path(g_get_user_config_dir()), home() / ".config");
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
    }
    void TearDown() override {
        // Removing something that is not there is no error, so tests that never wrote the file or
        // made the folder can share this teardown.
        fs::remove(userDirs());
        fs::remove_all(home() / "pictures here");
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
    }
    static fs::path home() { return testing_support::TemporaryHome::root(); }
    static fs::path userDirs() { return home() / ".config" / "user-dirs.dirs"; }
    static void writeUserDirs(const std::string& text) {
        fs::create_directories(userDirs().parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before anything looks for it. An earlier file is overwritten.
        std::ofstream(userDirs()) << "# written by the test\n" << text;
    }
};

TEST_F(PicturesFolderTest, TheNamedFolderIsUsedAndMadeOnlyWhenNamed) {
    struct Case {
        const char* what;
        std::string file;  // empty: no user directories file at all
        fs::path expected;
        bool made;
    };
    const fs::path bilder = home() / "pictures here" / "Bilder";
    // The order matters: the third case makes the folder that the fourth expects to find there
    // already.
    const Case cases[] = {
        {"no file: the home folder, as xdg-user-dir answers", "", home(), false},
        {"a file that names no pictures folder",
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n", home(), false},
        {"named in the home, missing: made", "XDG_PICTURES_DIR=\"$HOME/pictures here/Bilder\"\n",
         bilder, true},
        {"named by its full path, there already", "XDG_PICTURES_DIR=\"" + bilder.string() + "\"\n",
         bilder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file.empty())
            fs::remove(userDirs());
        else
            writeUserDirs(c.file);
        // Has to be read before the lookup, which may make the folder. Missing before and a
        // directory afterwards means that the lookup made it.
        const bool before = fs::exists(c.expected);
        EXPECT_EQ(platform::PicturesFolder::find(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(!before, c.made);
    }
    // Nothing but the named folder was made: no guessed ~/Pictures.
    EXPECT_FALSE(fs::exists(home() / "Pictures"));
    // The documents folder was named in a file too, but only the pictures entry leads to a folder
    // being made.
    EXPECT_FALSE(fs::exists(home() / "Dokumente"));
}

TEST_F(PicturesFolderTest, ANamedFolderThatCannotBeMadeIsLoggedAndTheSaveFailsThere) {
    // The proc file system takes no new directories, even from root, so making this one fails for
    // whoever runs the test.
    writeUserDirs("XDG_PICTURES_DIR=\"/proc/hs-no-pictures/Bilder\"\n");
    // The named path is still returned after the failure, with one line in the log.
    EXPECT_EQ(platform::PicturesFolder::find(), fs::path("/proc/hs-no-pictures/Bilder"));
    ASSERT_EQ(platform::Log::captured().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(platform::Log::captured()[0].rfind("[Platform] PicturesFolder: cannot make ", 0), 0u);

    // With nobody to ask, the keepsake is not put anywhere the desktop did not name.
    testing_support::TestApp app;
    auto& dialog = app.app().service<platform::SaveDialog>();
    // An empty list of choosers stands for having nobody to ask.
    dialog.setChoosers({});
    std::optional<platform::SaveDialog::Result> result;
    dialog.save({1, 2, 3}, "Starmane_1.jpg", "Save", [&](const auto& r) { result = r; });
    // The result is read after one tick. The optional shows whether the callback has run at all.
    app.ticks(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, platform::SaveDialog::Outcome::Failed);
}

TEST_F(PicturesFolderTest, WithNobodyToAskTheKeepsakeGoesIntoTheNamedFolder) {
    writeUserDirs("XDG_PICTURES_DIR=\"$HOME/pictures here/Bilder\"\n");
    testing_support::TestApp app;
    auto& dialog = app.app().service<platform::SaveDialog>();
    dialog.setChoosers({});
    // The home folder stays a separate answer, although the file below goes into the pictures
    // folder.
    EXPECT_EQ(dialog.homeFolder(), home());
    std::optional<platform::SaveDialog::Result> result;
    dialog.save({1, 2, 3}, "Starmane_1.jpg", "Save", [&](const auto& r) { result = r; });
    app.ticks(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, platform::SaveDialog::Outcome::SavedToPictures);
    // The suggested name is used unchanged, and the size checked next matches the three bytes
    // passed in.
    EXPECT_EQ(result->file, home() / "pictures here" / "Bilder" / "Starmane_1.jpg");
    EXPECT_EQ(fs::file_size(result->file), 3u);
}

}  // namespace
