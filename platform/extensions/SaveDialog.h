// Saves a file where the player chooses on a desktop: through the desktop's file-chooser portal
// where the session has one, else through a dialog program of the desktop (zenity, kdialog)
// where one is installed, else straight into the user's pictures folder under the proposed
// name, never over a file that is there. A cancelled dialog saves nothing.
//
// Implemented: [x] the three ways, tried in that order, each falling through to the next when it
// cannot ask; [x] atomic writes into the chosen file; [x] a fresh name in the pictures folder
// ("Starmane_1 (2).jpg") rather than overwriting; [x] answers on a later tick, never blocking;
// [x] no torn file under a final name when the game is killed mid-write, and the temporary
// files such a kill leaves removed at the next save; [x] why a save failed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/extensions/FileChooser.h"

namespace platform {

class SaveDialog : public Service {
  public:
    enum class Outcome {
        // Written where the player chose.
        Saved,
        // Nobody could be asked: written into the pictures folder.
        SavedToPictures,
        // The player closed the dialog: nothing was written.
        Cancelled,
        // The file could not be written; nothing that was there before is lost.
        Failed,
    };
    // Why a save failed, in the words a parent can act on.
    enum class Failure {
        None,
        // The disk (or the user's share of it) is full.
        NoRoom,
        // The folder may not be written: its permissions, a read-only disk.
        NotWritable,
        // The folder is not there.
        NoFolder,
        // Anything else: an input/output error, a name nothing can take.
        Other,
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::filesystem::path file;
        Failure failure = Failure::None;
    };
    using Done = std::function<void(const Result&)>;

    explicit SaveDialog(Application& app);
    ~SaveDialog() override;

    // Asks where to put `bytes`, proposing `proposedName`, and answers on a later tick. A
    // second request while a dialog is open is refused (logged) and never answered.
    void save(std::vector<std::uint8_t> bytes, std::string proposedName, std::string title,
              Done done);
    bool busy() const { return _pending != nullptr; }

    // The ways of asking, in the order they are tried; tests hand in their own.
    void setChoosers(std::vector<std::unique_ptr<FileChooser>> choosers);
    // The user's pictures folder as the desktop names it (PicturesFolder).
    std::filesystem::path picturesFolder() const;
    // The user's home, to show a saved file's place as "~/...".
    std::filesystem::path homeFolder() const;
    void setPicturesFolder(std::filesystem::path folder) { _pictures = std::move(folder); }

    void pump() override;

    // The failure an error number of the system stands for.
    static Failure failureOf(int error);

    // Temporary files being written, one path a line, in the private folder: what a kill left
    // behind is found there by the next save, wherever it was written.
    static constexpr const char* JOURNAL = "SaveDialog/unfinished.txt";

  private:
    struct Pending;
    // Writes `bytes` under a name in `folder` that nothing uses yet: `name`, else "stem (2).ext"
    // and so on, never over a file that appears meanwhile. Logged when it fails.
    Result writeFresh(const std::filesystem::path& folder, const std::string& name,
                      const std::vector<std::uint8_t>& bytes);
    // Replaces `file` atomically. Logged when it fails.
    Result writeReplacing(const std::filesystem::path& file,
                          const std::vector<std::uint8_t>& bytes);
    // Writes the temporary file `temp` whole and on the disk, noted in the journal first. The
    // open, locked file on success (the caller moves it into place, then calls done()), or -1
    // with errno set.
    int writeTemporary(const std::filesystem::path& temp, const std::vector<std::uint8_t>& bytes);
    void done(const std::filesystem::path& temp, int fd);
    // Removes the temporary files of writes whose writer is gone.
    void sweepUnfinished();
    std::vector<std::string> journal();
    void setJournal(const std::vector<std::string>& entries);
    void tryChooser(std::size_t index);
    void answered(std::size_t index, const FileChooser::Answer& answer);
    void finish(Result result);

    Application& _app;
    std::vector<std::unique_ptr<FileChooser>> _choosers;
    std::filesystem::path _pictures;
    std::unique_ptr<Pending> _pending;
    // Results wait for the next pump, so that no answer comes inside save().
    std::vector<std::pair<Done, Result>> _results;
};

}  // namespace platform
