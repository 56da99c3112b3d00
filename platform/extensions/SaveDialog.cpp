// The order of the ways of asking, and the writes that follow an answer.
#include "platform/extensions/SaveDialog.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/extensions/PortalFileChooser.h"
#include "platform/extensions/ProgramFileChooser.h"
#include "platform/storage/Storage.h"

namespace platform {
namespace fs = std::filesystem;

struct SaveDialog::Pending {
    std::vector<std::uint8_t> bytes;
    FileChooser::Request request;
    Done done;
    std::size_t chooser = 0;
};

namespace {
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return fsync(fd) == 0;
}
}  // namespace

SaveDialog::SaveDialog(Application& app) : _app(app) {
    _choosers.push_back(std::make_unique<PortalFileChooser>());
    _choosers.push_back(
        std::make_unique<ProgramFileChooser>("zenity", ProgramFileChooser::Style::Zenity));
    _choosers.push_back(
        std::make_unique<ProgramFileChooser>("kdialog", ProgramFileChooser::Style::Kdialog));
}

SaveDialog::~SaveDialog() {
    if (_pending) _app.ownWindowClosed();
}

void SaveDialog::setChoosers(std::vector<std::unique_ptr<FileChooser>> choosers) {
    _choosers = std::move(choosers);
}

fs::path SaveDialog::picturesFolder() const {
    if (!_pictures.empty()) return _pictures;
    // The desktop's own pictures folder belongs to the real home; a home that storage keeps
    // elsewhere (a test's) has its pictures folder inside it.
    const fs::path home = _app.service<Storage>().folder(Folder::Home);
    const char* real = std::getenv("HOME");
    if (real && *real && fs::path(real) == home)
        if (const gchar* dir = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES)) return dir;
    return home / "Pictures";
}

void SaveDialog::save(std::vector<std::uint8_t> bytes, std::string proposedName, std::string title,
                      Done done) {
    if (_pending) {
        Log::line("[Platform] SaveDialog: a save dialog is open already");
        return;
    }
    _pending = std::make_unique<Pending>();
    _pending->bytes = std::move(bytes);
    _pending->request = {std::move(title), std::move(proposedName), picturesFolder()};
    _pending->done = std::move(done);
    // The dialog takes the focus from the game's window; that is no leaving the game.
    _app.ownWindowOpened();
    tryChooser(0);
}

void SaveDialog::tryChooser(std::size_t index) {
    for (; index < _choosers.size(); ++index) {
        FileChooser& chooser = *_choosers[index];
        if (!chooser.available()) continue;
        _pending->chooser = index;
        chooser.ask(_pending->request,
                    [this, index](const FileChooser::Answer& answer) { answered(index, answer); });
        return;
    }
    // Nobody to ask: the picture goes where pictures live, under the name it was offered.
    _pending->chooser = _choosers.size();
    fs::path file =
        writeFresh(_pending->request.folder, _pending->request.proposedName, _pending->bytes);
    if (file.empty())
        finish({Outcome::Failed, {}});
    else
        finish({Outcome::SavedToPictures, file});
}

void SaveDialog::answered(std::size_t index, const FileChooser::Answer& answer) {
    if (!_pending || _pending->chooser != index) return;
    switch (answer.kind) {
        case FileChooser::Answer::Kind::Chosen:
            if (writeReplacing(answer.file, _pending->bytes))
                finish({Outcome::Saved, answer.file});
            else
                finish({Outcome::Failed, answer.file});
            return;
        case FileChooser::Answer::Kind::Cancelled:
            finish({Outcome::Cancelled, {}});
            return;
        case FileChooser::Answer::Kind::Unavailable:
            Log::line("[Platform] SaveDialog: " + _choosers[index]->name() +
                      " could not ask; trying the next way");
            tryChooser(index + 1);
            return;
    }
}

void SaveDialog::finish(Result result) {
    Done done = std::move(_pending->done);
    _pending.reset();
    _app.ownWindowClosed();
    _results.emplace_back(std::move(done), std::move(result));
}

void SaveDialog::pump() {
    if (_pending && _pending->chooser < _choosers.size()) _choosers[_pending->chooser]->poll();
    if (_results.empty()) return;
    auto results = std::move(_results);
    _results.clear();
    for (auto& [done, result] : results)
        if (done) done(result);
}

fs::path SaveDialog::writeFresh(const fs::path& folder, const std::string& name,
                                const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        // A fresh home may lack its pictures folder until something makes it, as the desktop's
        // own tools would. Only the last step is made: a folder whose parent is missing too
        // (a drive not mounted, a wrong setting) is no place to start building paths.
        if (!fs::is_directory(folder.parent_path(), ec) || !fs::create_directory(folder, ec)) {
            Log::line("[Platform] SaveDialog: no pictures folder at " + folder.string());
            return {};
        }
        Log::line("[Platform] SaveDialog: made the pictures folder " + folder.string());
    }
    const fs::path proposed(name);
    const std::string stem = proposed.stem().string(), ext = proposed.extension().string();
    for (int n = 1; n <= 9999; ++n) {
        fs::path file = folder / (n == 1 ? name : stem + " (" + std::to_string(n) + ")" + ext);
        // O_EXCL takes the name only if nothing holds it, even a file made a moment ago.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            Log::line("[Platform] SaveDialog: cannot write into " + folder.string() + ": " +
                      std::strerror(errno));
            return {};
        }
        const bool written = writeAll(fd, bytes);
        const bool closed = ::close(fd) == 0;
        if (written && closed) return file;
        Log::line("[Platform] SaveDialog: writing " + file.string() + " failed");
        fs::remove(file, ec);
        return {};
    }
    Log::line("[Platform] SaveDialog: every name for " + name + " is taken in " + folder.string());
    return {};
}

bool SaveDialog::writeReplacing(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::path temp = file;
    temp += ".part" + std::to_string(getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::line("[Platform] SaveDialog: cannot write " + file.string() + ": " +
                  std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (written && closed) {
        fs::rename(temp, file, ec);
        if (!ec) return true;
    }
    Log::line("[Platform] SaveDialog: writing " + file.string() + " failed");
    fs::remove(temp, ec);
    return false;
}

}  // namespace platform
