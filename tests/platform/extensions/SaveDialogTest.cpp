// The desktop save: the ways of asking tried in turn, the pictures folder as the last resort,
// cancelling, and folders that cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/extensions/ProgramFileChooser.h"
#include "platform/extensions/SaveDialog.h"
#include "platform/storage/Storage.h"
#include "tests/support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using platform::FileChooser;
using platform::SaveDialog;
using Kind = FileChooser::Answer::Kind;

// A way of asking whose answer the test decides; it answers on the poll after ask().
class ScriptedChooser : public FileChooser {
  public:
    // Only a Chosen answer needs a file; the other kinds are built with the empty default path.
    ScriptedChooser(bool available, Kind kind, fs::path file = {})
        : _available(available), _kind(kind), _file(std::move(file)) {}
    std::string name() const override { return "scripted"; }
    bool available() override { return _available; }
    // Records the request and keeps the callback without answering, so the answer can only come
    // from a later poll(), as it would from a real dialog that stays open for a while.
    void ask(const Request& request, Done done) override {
        asked.push_back(request);
        _done = std::move(done);
    }
    void poll() override {
        // A poll with no question pending does nothing, so each ask() is answered once however
        // many ticks follow.
        if (!_done) return;
        // The callback is taken out of the member before it is called, because it may lead to
        // another ask(), whose callback must not be wiped afterwards. The explicit nullptr is
        // needed too: a moved-from std::function is not guaranteed to be empty, and the guard
        // above relies on that.
        Done done = std::move(_done);
        _done = nullptr;
        done({_kind, _file});
    }
    std::vector<Request> asked;

  private:
    bool _available;
    Kind _kind;
    fs::path _file;
    Done _done;
};

// Gives all bytes of the file unchanged. A file that cannot be opened gives an empty string, so a
// check against some expected text fails for a missing file as well.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a temporary folder of its own, with a Pictures folder and a private storage
// folder inside it, so that neither a save nor its bookkeeping touches the user's real files.
class SaveDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() replaces the six X characters in place, so the string has to be writable, and
        // it is copied to root only after the call.
        std::string pattern = (fs::temp_directory_path() / "hs-savedialog-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        pictures = root / "Pictures";
        fs::create_directories(pictures);
        // The dialog notes its temporary files in the private folder: the test's own.
        app.app().device().storageRoot = root / "storage";
        dialog().setPicturesFolder(pictures);
        platform::Log::setQuiet(true);
    }
    void TearDown() override {
        // One test takes the write permission off this folder. Without it the files inside could
        // not be deleted and remove_all() would throw; adding it changes nothing for the other
        // tests.
        fs::permissions(pictures, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
        platform::Log::setQuiet(false);
    }
    SaveDialog& dialog() { return app.app().service<SaveDialog>(); }
    // Hands the dialog its ways of asking and keeps pointers to them for the checks.
    std::vector<ScriptedChooser*> use(std::vector<ScriptedChooser*> choosers) {
        // Ownership goes to the dialog here. The raw pointers handed back are good only while the
        // dialog keeps these choosers, so a test should not use them after its next use().
        std::vector<std::unique_ptr<FileChooser>> owned;
        for (ScriptedChooser* c : choosers) owned.emplace_back(c);
        dialog().setChoosers(std::move(owned));
        return choosers;
    }
    // Saves `text` and runs ticks until the answer came (or a few ticks passed).
    std::optional<SaveDialog::Result> save(const std::string& text,
                                           const std::string& name = "Starmane_1.jpg") {
        // Stays empty when no answer came within five ticks, which is why the tests assert the
        // result before they look into it.
        std::optional<SaveDialog::Result> got;
        dialog().save(std::vector<std::uint8_t>(text.begin(), text.end()), name, "Starmane",
                      [&](const SaveDialog::Result& r) { got = r; });
        EXPECT_FALSE(got) << "the answer must not come inside save()";
        for (int i = 0; i < 5 && !got; ++i) app.ticks();
        return got;
    }

    testing_support::TestApp app;
    fs::path root, pictures;
};

TEST_F(SaveDialogTest, TheFirstWayThatCanAskIsUsedAndTheFileHoldsTheBytes) {
    const fs::path chosen = root / "keepsake.jpg";
    // The first entry would answer with a file if it were asked, so a save that ignored
    // available() would leave never.jpg behind. The second can be asked but answers Unavailable,
    // which must hand the same request on to the third.
    auto c = use({new ScriptedChooser(false, Kind::Chosen, root / "never.jpg"),
                  new ScriptedChooser(true, Kind::Unavailable),
                  new ScriptedChooser(true, Kind::Chosen, chosen)});
    auto r = save("JPEG BYTES");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, SaveDialog::Outcome::Saved);
    EXPECT_EQ(r->file, chosen);
    EXPECT_EQ(contents(chosen), "JPEG BYTES");
    EXPECT_TRUE(c[0]->asked.empty()) << "a way the session lacks is not asked";
    ASSERT_EQ(c[1]->asked.size(), 1u) << "a way that fails to ask passes on to the next";
    ASSERT_EQ(c[2]->asked.size(), 1u);
    // The request reaches the third way unchanged after the second one failed: the proposed name
    // is the one given to save() and the folder is the pictures folder.
    EXPECT_EQ(c[2]->asked[0].proposedName, "Starmane_1.jpg");
    EXPECT_EQ(c[2]->asked[0].folder, pictures);
    EXPECT_FALSE(fs::exists(root / "never.jpg"));
}

TEST_F(SaveDialogTest, ChoosingAFileThatExistsReplacesItWhole) {
    const fs::path chosen = root / "old.jpg";
    // The old text has 32 bytes and the new one 3. Writing over the old file without cutting it
    // would leave "newolder and much longer picture".
    std::ofstream(chosen) << "an older and much longer picture";
    use({new ScriptedChooser(true, Kind::Chosen, chosen)});
    auto r = save("new");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, SaveDialog::Outcome::Saved);
    EXPECT_EQ(contents(chosen), "new");
}

TEST_F(SaveDialogTest, ACancelledDialogWritesNothing) {
    use({new ScriptedChooser(true, Kind::Cancelled)});
    auto r = save("JPEG");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, SaveDialog::Outcome::Cancelled);
    // A cancel is an answer, unlike Unavailable: it must end the save instead of moving on to the
    // pictures folder.
    EXPECT_TRUE(fs::is_empty(pictures));
    EXPECT_TRUE(fs::is_empty(root / "Pictures"));
}

TEST_F(SaveDialogTest, WithNobodyToAskThePictureGoesIntoThePicturesFolderWithoutOverwriting) {
    use({new ScriptedChooser(false, Kind::Chosen, root / "x.jpg")});
    // Puts a gap in the numbering. The first save finds the plain name free, the second finds both
    // the plain name and (2) taken and gets (3), and the third gets (4).
    std::ofstream(pictures / "Starmane_1 (2).jpg") << "made by someone else";
    auto first = save("one");
    auto second = save("two");
    auto third = save("three");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->outcome, SaveDialog::Outcome::SavedToPictures);
    EXPECT_EQ(first->file, pictures / "Starmane_1.jpg");
    EXPECT_EQ(second->file, pictures / "Starmane_1 (3).jpg");
    EXPECT_EQ(third->file, pictures / "Starmane_1 (4).jpg");
    EXPECT_EQ(contents(pictures / "Starmane_1.jpg"), "one");
    EXPECT_EQ(contents(pictures / "Starmane_1 (2).jpg"), "made by someone else");
    EXPECT_EQ(contents(pictures / "Starmane_1 (4).jpg"), "three");
}

TEST_F(SaveDialogTest, APicturesFolderThatIsMissingOrReadOnlyFailsAndLosesNothing) {
    // With no way of asking at all, each save below goes straight to the pictures folder.
    use({});
    // Only a folder the desktop names is made (PicturesFolder); the save makes none.
    for (const fs::path& folder : {root / "Fresh home pictures", root / "gone" / "Pictures"}) {
        // The first folder lacks only itself, the second its parent as well; both must give
        // NoFolder and stay absent.
        dialog().setPicturesFolder(folder);
        auto missing = save("one");
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->outcome, SaveDialog::Outcome::Failed);
        EXPECT_EQ(missing->failure, SaveDialog::Failure::NoFolder);
        EXPECT_FALSE(fs::exists(folder));
    }

    dialog().setPicturesFolder(pictures);
    std::ofstream(pictures / "Starmane_1.jpg") << "kept";
    // Reading and entering stay allowed so that the kept picture can still be checked at the end,
    // while creating or renaming files in the folder is refused.
    fs::permissions(pictures, fs::perms::owner_read | fs::perms::owner_exec);
    // For root, access() reports the folder as writable whatever its permission bits say, so the
    // refusal has to come from a file system that takes no new files.
    if (::access(pictures.c_str(), W_OK) == 0) {
        // A user who may write anywhere still cannot make files in /sys.
        dialog().setPicturesFolder("/sys");
    }
    auto readOnly = save("two");
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->outcome, SaveDialog::Outcome::Failed);
    EXPECT_EQ(readOnly->failure, SaveDialog::Failure::NotWritable);
    EXPECT_EQ(contents(pictures / "Starmane_1.jpg"), "kept");
    EXPECT_FALSE(fs::exists("/sys/Starmane_1.jpg"));
}

TEST_F(SaveDialogTest, AFullDiskIsToldApartFromOtherFailures) {
    // Pairs of an errno value and the failure reported for it. A used-up quota (EDQUOT) counts as
    // a full disk, a read-only file system counts like a missing permission, and errors with no
    // group of their own become Other.
    const std::pair<int, SaveDialog::Failure> cases[] = {
        {ENOSPC, SaveDialog::Failure::NoRoom},      {EDQUOT, SaveDialog::Failure::NoRoom},
        {EROFS, SaveDialog::Failure::NotWritable},  {EACCES, SaveDialog::Failure::NotWritable},
        {ENOENT, SaveDialog::Failure::NoFolder},    {EIO, SaveDialog::Failure::Other},
        {ENAMETOOLONG, SaveDialog::Failure::Other},
    };
    for (const auto& [error, failure] : cases)
        EXPECT_EQ(SaveDialog::failureOf(error), failure) << std::strerror(error);
}

// Everything in `folder` and its subfolders, by name, with its bytes.
std::map<std::string, std::string> everything(const fs::path& folder) {
    // Keyed by file name alone, so two files of the same name in different subfolders would show
    // up as one. The folders compared here are flat.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = contents(entry);
    return files;
}

// The game killed in the middle of a save: a child process saves with a limit on the size of
// the files it may write, so the system ends it (SIGXFSZ) after `limit` bytes of the picture.
// The next save, as after a restart, finds no torn picture under any name, the picture that
// was there before whole, and no temporary file of the save that was cut short.
TEST_F(SaveDialogTest, AKillInTheMiddleOfAWriteLeavesNoTornOrTemporaryFile) {
    struct Case {
        // True when the save goes to a file picked in the dialog, false when it falls back to the
        // pictures folder.
        bool chosen;
        std::size_t limit;
    };
    // The picture has 65536 bytes. The limits stop the write early at 1024, halfway at 32768 and
    // one byte before the end at 65535, each for both destinations.
    const std::string picture(64 * 1024, 'J');
    const Case cases[] = {{false, 1024}, {false, 32 * 1024}, {false, 64 * 1024 - 1},
                          {true, 1024},  {true, 32 * 1024},  {true, 64 * 1024 - 1}};
    const fs::path elsewhere = root / "Elsewhere";
    const fs::path chosen = elsewhere / "keepsake.jpg";
    for (const Case& c : cases) {
        SCOPED_TRACE((c.chosen ? "chosen file, " : "pictures folder, ") + std::to_string(c.limit));
        // Each case starts from empty folders, so a leftover of one case cannot be blamed on the
        // next.
        fs::remove_all(pictures);
        fs::remove_all(elsewhere);
        fs::create_directories(pictures);
        fs::create_directories(elsewhere);
        std::ofstream(chosen) << "the picture saved last week";
        if (c.chosen)
            use({new ScriptedChooser(true, Kind::Chosen, chosen)});
        else
            use({});
        // The choosers are set before the fork, so the child starts with a copy of a dialog that
        // is ready to save. What the child does in memory never reaches the parent; only the files
        // on disk are shared.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set in the child only, so the parent's own save further down can write without a
            // limit.
            const rlimit limit{rlim_t(c.limit), rlim_t(c.limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            dialog().save(std::vector<std::uint8_t>(picture.begin(), picture.end()),
                          "Starmane_1.jpg", "Starmane", [](const SaveDialog::Result&) {});
            // The signal should end the child in save() or during these ticks. If it does not,
            // _exit() leaves at once with status 0, without running the rest of the test a second
            // time in the child, and the parent sees a normal exit.
            app.ticks(5);
            ::_exit(0);
        }
        int status = 0;
        // Waits for the child to end, so the folders are in their final state before they are
        // looked at.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Without this check a save that was never interrupted would pass the rest of the test
        // while proving nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
            << "the save ran to its end";

        // After the restart the next picture goes into the pictures folder.
        use({});
        // The parent's dialog took no part in the interrupted save, so it can learn of leftovers
        // only from what is on disk, as a restarted game would.
        auto next = save("the next picture");
        ASSERT_TRUE(next);
        EXPECT_EQ(next->outcome, SaveDialog::Outcome::SavedToPictures);
        // Comparing the whole folder catches any extra file under any name. Getting the plain
        // name, not a (2), also shows that the interrupted save had not taken it.
        EXPECT_EQ(everything(pictures),
                  (std::map<std::string, std::string>{{"Starmane_1.jpg", "the next picture"}}));
        EXPECT_EQ(
            everything(elsewhere),
            (std::map<std::string, std::string>{{"keepsake.jpg", "the picture saved last week"}}));
    }
}

TEST_F(SaveDialogTest, TemporaryFilesAnEarlierVersionLeftBesideTheChosenFileAreRemoved) {
    const fs::path chosen = root / "keepsake.jpg";
    for (const char* left : {"keepsake.jpg.part4242", "keepsake.jpg.part17"})
        std::ofstream(root / left) << "half a pic";
    // This name also begins with "keepsake.jpg.part", but letters follow where the two files above
    // have digits. A clean-up that matched the beginning alone would delete a stranger's file.
    std::ofstream(root / "keepsake.jpg.partial") << "not ours";
    use({new ScriptedChooser(true, Kind::Chosen, chosen)});
    auto r = save("whole");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, SaveDialog::Outcome::Saved);
    EXPECT_EQ(contents(chosen), "whole");
    EXPECT_FALSE(fs::exists(root / "keepsake.jpg.part4242"));
    EXPECT_FALSE(fs::exists(root / "keepsake.jpg.part17"));
    EXPECT_TRUE(fs::exists(root / "keepsake.jpg.partial"));
}

TEST_F(SaveDialogTest, ASecondSaveWhileTheDialogIsOpenIsRefused) {
    use({new ScriptedChooser(true, Kind::Cancelled)});
    // The first callback adds 1 and the second 10, so a final 1 means that the first ran exactly
    // once and the second not at all; both together would give 11.
    int answers = 0;
    dialog().save({1}, "a.jpg", "t", [&](const SaveDialog::Result&) { ++answers; });
    EXPECT_TRUE(dialog().busy());
    dialog().save({2}, "b.jpg", "t", [&](const SaveDialog::Result&) { answers += 10; });
    app.ticks(3);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(dialog().busy());
}

// The dialog program is started without a shell: a fake program stands in for zenity, writes
// the arguments it was given, one a line, and answers as the test tells it to.
class ProgramChooserTest : public SaveDialogTest {
  protected:
    fs::path fakeProgram(const std::string& answer, int exitCode) {
        fs::path program = root / "fake-dialog";
        // The script writes its arguments to the file args, one a line, then prints the answer and
        // exits with the given code. The answer stands between single quotes, so it must not
        // contain one itself. The stream is a temporary that closes at the end of the statement,
        // so the script is complete before anything starts it.
        std::ofstream(program) << "#!/bin/sh\n"
                               << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                               << (root / "args").string() << "'\n"
                               << "printf '%s\\n' '" << answer << "'\n"
                               << "exit " << exitCode << "\n";
        fs::permissions(program, fs::perms::owner_all);
        return program;
    }
    std::optional<FileChooser::Answer> ask(platform::ProgramFileChooser& chooser,
                                           const FileChooser::Request& request) {
        std::optional<FileChooser::Answer> got;
        chooser.ask(request, [&](const FileChooser::Answer& a) { got = a; });
        // The program runs as a separate process, so its answer takes real time: up to 500 polls
        // 10 ms apart, about five seconds, before the result is left empty.
        for (int i = 0; i < 500 && !got; ++i) {
            chooser.poll();
            if (!got) ::usleep(10000);
        }
        return got;
    }
};

TEST_F(ProgramChooserTest, ThePathTheProgramPrintsIsTheAnswerAndArgumentsStayWhole) {
    const std::string chosen = (root / "my keepsake.jpg").string();
    platform::ProgramFileChooser chooser(fakeProgram(chosen, 0).string(),
                                         platform::ProgramFileChooser::Style::Zenity);
    // A title and a name that a shell would take apart.
    auto got = ask(chooser, {"Star; rm -rf ~", "Starmane_$(id).jpg", root});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->kind, Kind::Chosen);
    // The script ends its output with a newline, so equality here also shows that the newline is
    // taken off while the space inside the name is kept.
    EXPECT_EQ(got->file, chosen);
    const std::string args = contents(root / "args");
    // The newline at the end of the searched text shows that the title arrived as one argument.
    // Split at its spaces, it would cover several lines.
    EXPECT_NE(args.find("--title=Star; rm -rf ~\n"), std::string::npos) << args;
    // The program gets the folder and the proposed name joined into one path, with $(id) still as
    // plain text.
    EXPECT_NE(args.find("--filename=" + (root / "Starmane_$(id).jpg").string() + "\n"),
              std::string::npos)
        << args;
}

TEST_F(ProgramChooserTest, ExitCodesTellCancelFromFailure) {
    struct Case {
        std::string answer;
        int exitCode;
        Kind expected;
    };
    // The code and the printed text count together. Code 1 is a cancel, and so is code 0 with
    // nothing printed. Code 5 makes the way unavailable even though a path was printed, and so
    // does code 0 with a path that is not absolute.
    const std::vector<Case> cases = {
        {"", 1, Kind::Cancelled},
        {"", 0, Kind::Cancelled},
        {"/tmp/x.jpg", 5, Kind::Unavailable},
        {"relative/name.jpg", 0, Kind::Unavailable},
    };
    for (const Case& c : cases) {
        platform::ProgramFileChooser chooser(fakeProgram(c.answer, c.exitCode).string(),
                                             platform::ProgramFileChooser::Style::Kdialog);
        auto got = ask(chooser, {"t", "a.jpg", root});
        ASSERT_TRUE(got) << c.exitCode;
        EXPECT_EQ(got->kind, c.expected) << "'" << c.answer << "' " << c.exitCode;
    }
    platform::ProgramFileChooser missing((root / "no-such-program").string(),
                                         platform::ProgramFileChooser::Style::Zenity);
    EXPECT_FALSE(missing.available());
    // Asking in spite of available() being false must still bring an answer; without one a save
    // would wait for ever.
    auto got = ask(missing, {"t", "a.jpg", root});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->kind, Kind::Unavailable);
}

}  // namespace
