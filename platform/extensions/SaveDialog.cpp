// The order of the ways of asking, and the writes that follow an answer.
#include "platform/extensions/SaveDialog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/extensions/PicturesFolder.h"
#include "platform/extensions/PortalFileChooser.h"
#include "platform/extensions/ProgramFileChooser.h"
#include "platform/storage/DesktopFolders.h"
#include "platform/storage/Storage.h"

namespace platform {
namespace fs = std::filesystem;

// The one request in progress; busy() is true exactly while it exists. `chooser` is the position
// in _choosers of the way being asked, or _choosers.size() once nobody is left to ask.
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
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return fsync(fd) == 0;
}

// A name only becomes durable once the folder that holds it is on the disk too.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary file written for `target`: beside it, named after it and this process.
fs::path temporaryFor(const fs::path& target) {
    fs::path temp = target;
    temp += ".part" + std::to_string(::getpid());
    return temp;
}

// Whether `name` is a temporary file of `target`'s name, of this or any other process.
bool isTemporaryOf(std::string_view name, const std::string& target) {
    const std::string prefix = target + ".part";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Removes `file` if no live writer holds its lock. True when it is gone afterwards.
bool removeAbandoned(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT;
    const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (abandoned) ::unlink(file.c_str());
    ::close(fd);
    if (abandoned)
        Log::line("[Platform] SaveDialog: removed " + file.string() + ", left by a save cut short");
    return abandoned;
}

// Moves `from` to `to` unless something holds `to`; 0, else the error (EEXIST when taken).
int moveWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without the flag: a hard link takes a name only if it is free, too.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP) return errno;
    // Nor links (FAT): the name is looked at first. The picture still arrives whole.
    std::error_code ec;
    if (fs::exists(to, ec)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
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

// An open request and its callback refer to choosers by position in this list, so swap it only
// while busy() is false.
void SaveDialog::setChoosers(std::vector<std::unique_ptr<FileChooser>> choosers) {
    _choosers = std::move(choosers);
}

fs::path SaveDialog::picturesFolder() const {
    if (!_pictures.empty()) return _pictures;
    // Storage kept away from the desktop's folders (a test's) has its pictures in its own home.
    const Storage& storage = _app.service<Storage>();
    if (storage.folder(Folder::Private) != DesktopFolders::application(_app.device().applicationId))
        return storage.folder(Folder::Home) / "Pictures";
    return PicturesFolder::find();
}

fs::path SaveDialog::homeFolder() const {
    const Storage& storage = _app.service<Storage>();
    if (storage.folder(Folder::Private) != DesktopFolders::application(_app.device().applicationId))
        return storage.folder(Folder::Home);
    return DesktopFolders::home();
}

void SaveDialog::save(std::vector<std::uint8_t> bytes, std::string proposedName, std::string title,
                      Done done) {
    if (_pending) {
        Log::line("[Platform] SaveDialog: a save dialog is open already");
        return;
    }
    sweepUnfinished();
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
    finish(writeFresh(_pending->request.folder, _pending->request.proposedName, _pending->bytes));
}

void SaveDialog::answered(std::size_t index, const FileChooser::Answer& answer) {
    if (!_pending || _pending->chooser != index) return;
    switch (answer.kind) {
        case FileChooser::Answer::Kind::Chosen:
            finish(writeReplacing(answer.file, _pending->bytes));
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
    // Polling may bring the answer, which then goes out in this same pump. The bound keeps the
    // "nobody to ask" mark from being used as a position.
    if (_pending && _pending->chooser < _choosers.size()) _choosers[_pending->chooser]->poll();
    if (_results.empty()) return;
    // The batch is moved out before any callback runs. A callback that calls save() may add a
    // result at once, and growing the vector being walked would invalidate the loop; such a result
    // waits for the next pump.
    auto results = std::move(_results);
    _results.clear();
    for (auto& [done, result] : results)
        if (done) done(result);
}

SaveDialog::Failure SaveDialog::failureOf(int error) {
    switch (error) {
        case 0:
            return Failure::None;
        case ENOSPC:
        case EDQUOT:
            return Failure::NoRoom;
        case EACCES:
        case EPERM:
        case EROFS:
            return Failure::NotWritable;
        case ENOENT:
        case ENOTDIR:
            return Failure::NoFolder;
        default:
            return Failure::Other;
    }
}

SaveDialog::Result SaveDialog::writeFresh(const fs::path& folder, const std::string& name,
                                          const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // Folders are made only where the desktop names one (PicturesFolder), never on a guess.
    if (!fs::is_directory(folder, ec)) {
        Log::line("[Platform] SaveDialog: no pictures folder at " + folder.string());
        return {Outcome::Failed, {}, Failure::NoFolder};
    }
    // The picture is written whole under a temporary name first and only then takes a free
    // name, so whatever bears a final name is a whole picture, even after a kill.
    const fs::path temp = temporaryFor(folder / name);
    const int fd = writeTemporary(temp, bytes);
    if (fd < 0) {
        const int error = errno;
        Log::line("[Platform] SaveDialog: cannot write into " + folder.string() + ": " +
                  std::strerror(error));
        return {Outcome::Failed, {}, failureOf(error)};
    }
    const fs::path proposed(name);
    const std::string stem = proposed.stem().string(), ext = proposed.extension().string();
    int error = EEXIST;
    for (int n = 1; n <= 9999 && error == EEXIST; ++n) {
        fs::path file = folder / (n == 1 ? name : stem + " (" + std::to_string(n) + ")" + ext);
        error = moveWithoutReplacing(temp, file);
        if (error == 0) {
            syncFolder(folder);
            done(temp, fd);
            return {Outcome::SavedToPictures, file};
        }
    }
    if (error == EEXIST)
        Log::line("[Platform] SaveDialog: every name for " + name + " is taken in " +
                  folder.string());
    else
        Log::line("[Platform] SaveDialog: cannot name the picture in " + folder.string() + ": " +
                  std::strerror(error));
    ::unlink(temp.c_str());
    done(temp, fd);
    return {Outcome::Failed, {}, error == EEXIST ? Failure::Other : failureOf(error)};
}

SaveDialog::Result SaveDialog::writeReplacing(const fs::path& file,
                                              const std::vector<std::uint8_t>& bytes) {
    // Temporary files that earlier versions left beside this very file, which no journal knows.
    std::error_code ec;
    const std::string target = file.filename().string();
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (isTemporaryOf(it->path().filename().string(), target)) stale.push_back(it->path());
    for (const fs::path& old : stale) removeAbandoned(old);

    const fs::path temp = temporaryFor(file);
    const int fd = writeTemporary(temp, bytes);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::rename(temp.c_str(), file.c_str()) == 0)
            syncFolder(file.parent_path());
        else
            error = errno;
        if (error) ::unlink(temp.c_str());
        done(temp, fd);
    }
    if (!error) return {Outcome::Saved, file};
    Log::line("[Platform] SaveDialog: cannot write " + file.string() + ": " + std::strerror(error));
    return {Outcome::Failed, file, failureOf(error)};
}

int SaveDialog::writeTemporary(const fs::path& temp, const std::vector<std::uint8_t>& bytes) {
    // Noted before the file exists: a kill at any later moment leaves a file the journal names.
    const std::string entry = temp.string();
    const bool noted = entry.find('\n') == std::string::npos;
    if (noted) {
        std::vector<std::string> entries = journal();
        entries.push_back(entry);
        setJournal(entries);
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) {
        // Held until the file has its final name: tells a sweep in another copy of the game
        // that this write is alive.
        ::flock(fd, LOCK_EX);
        if (writeAll(fd, bytes)) return fd;
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = error;
    }
    const int error = errno;
    if (noted) done(temp, -1);
    errno = error;
    return -1;
}

void SaveDialog::done(const fs::path& temp, int fd) {
    if (fd >= 0) ::close(fd);
    std::vector<std::string> entries = journal();
    const auto end = std::remove(entries.begin(), entries.end(), temp.string());
    if (end == entries.end()) return;
    entries.erase(end, entries.end());
    setJournal(entries);
}

void SaveDialog::sweepUnfinished() {
    std::vector<std::string> entries = journal();
    if (entries.empty()) return;
    std::vector<std::string> kept;
    for (const std::string& entry : entries)
        if (!removeAbandoned(entry)) kept.push_back(entry);
    if (kept != entries) setJournal(kept);
}

std::vector<std::string> SaveDialog::journal() {
    std::vector<std::string> entries;
    auto bytes = _app.service<Storage>().files(Folder::Private).read(JOURNAL);
    if (!bytes) return entries;
    std::string line;
    for (std::uint8_t b : *bytes) {
        if (b != '\n') {
            line += char(b);
        } else if (!line.empty()) {
            entries.push_back(line);
            line.clear();
        }
    }
    return entries;
}

void SaveDialog::setJournal(const std::vector<std::string>& entries) {
    FileStore& files = _app.service<Storage>().files(Folder::Private);
    if (entries.empty()) {
        files.remove(JOURNAL);
        return;
    }
    std::string text;
    for (const std::string& entry : entries) text += entry + "\n";
    if (!files.write(JOURNAL, text))
        Log::line("[Platform] SaveDialog: cannot note the temporary files of a save");
}

}  // namespace platform
