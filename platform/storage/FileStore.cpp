/*
 * Reads, writes, lists and removes files below a root folder, reporting failures through the log
 * and the return value. Each operation first passes its name through resolve() and stops if that
 * refuses it. Writes go through a locked, specially named temporary file that is renamed over the
 * target. The same naming pattern lets sweep() find leftovers and list() hide them, so the
 * template in write() and the parser in tempTarget() must change together. The set of swept
 * folders is the only state that changes after construction, and const methods change it too,
 * without a lock.
 */
#include "platform/storage/FileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string quoted(std::string_view name) {
    std::string out = "\"";
    // A NUL is written out as a backslash and a zero, so that the log shows why such a name was
    // refused.
    for (char c : name) out += (c == '\0') ? std::string("\\0") : std::string(1, c);
    return out + "\"";
}

void logFailure(std::string_view what, std::string_view name, std::string_view reason) {
    Log::line("[Platform] Could not " + std::string(what) + " " + quoted(name) + ": " +
              std::string(reason));
}

// One write() call may take only part of the data: if 4 of 10 bytes go out, the pointer moves on
// by 4 and the loop continues with 6. On false, errno still holds the reason, which the caller
// reports.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder that holds the new name is on the disk too.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure is ignored because the rename has already happened; only its durability is at stake.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary files of writes: ".<name>.XXXXXX.part". Writes of earlier versions left
// ".<name>.XXXXXX", without the suffix.
constexpr std::string_view TEMP_SUFFIX = ".part";
// Must equal the number of X's in the template that write() builds.
constexpr int TEMP_RANDOM = 6;

bool isRandomPart(std::string_view s) {
    if (s.size() != size_t(TEMP_RANDOM)) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// The name of the file a temporary one was written for, or nothing when `name` is no
// temporary file of ours. `exists` tells whether a name is present in the same folder: a
// temporary file of the older form counts only beside the file it was made for.
std::optional<std::string> tempTarget(std::string_view name,
                                      const std::function<bool(const std::string&)>& exists) {
    if (name.size() < 3 || name[0] != '.') return std::nullopt;
    bool current = name.ends_with(TEMP_SUFFIX);
    // For ".save.dat.Ab12Cd.part" this leaves "save.dat.Ab12Cd". Its last six characters are the
    // random part, the one before them must be a dot, and what precedes that, "save.dat", is the
    // target.
    std::string_view rest = name.substr(1, name.size() - 1 - (current ? TEMP_SUFFIX.size() : 0));
    if (rest.size() < size_t(TEMP_RANDOM) + 2 || rest[rest.size() - TEMP_RANDOM - 1] != '.' ||
        !isRandomPart(rest.substr(rest.size() - TEMP_RANDOM)))
        return std::nullopt;
    std::string target(rest.substr(0, rest.size() - TEMP_RANDOM - 1));
    if (!current && !exists(target)) return std::nullopt;
    return target;
}

}  // namespace

FileStore::FileStore(fs::path root) : _root(std::move(root)) {}

bool FileStore::isTemporary(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    return tempTarget(name,
                      [&](const std::string& target) { return fs::exists(folder / target, ec); })
        .has_value();
}

void FileStore::sweep(const fs::path& folder) const {
    // The folder is recorded before it is scanned, so a scan that fails is not repeated by this
    // store.
    if (!_swept.insert(folder).second) return;
    std::error_code ec;
    // Names are collected first because deleting entries during a directory iteration leaves it
    // unspecified what the iterator still sees.
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isTemporary(folder, it->path().filename().string())) stale.push_back(it->path());
    for (const fs::path& temp : stale) {
        // A write in progress (another copy of the game) holds a lock on its file; only files
        // whose writer is gone are removed.
        int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // Non-blocking, so a live writer makes this fail at once instead of stalling the caller.
        // The unlink happens while the lock is still held.
        bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (abandoned) ::unlink(temp.c_str());
        ::close(fd);
        if (abandoned)
            Log::line("[Platform] Removed the temporary file \"" + temp.filename().string() +
                      "\" of an interrupted write");
    }
}

std::optional<fs::path> FileStore::resolve(std::string_view name) const {
    const char* refusal = nullptr;
    if (name.find('\0') != std::string_view::npos)
        refusal = "it holds a NUL";
    else if (!name.empty() && name.front() == '/')
        refusal = "it is absolute";
    else {
        fs::path relative{std::string(name)};
        // Whole path parts are compared, so "a..b" is accepted while "a/../b" is refused.
        for (const fs::path& part : relative)
            if (part == "..") refusal = "it leaves its folder";
    }
    if (refusal) {
        Log::line("[Platform] Refused the file name " + quoted(name) + ": " + refusal);
        return std::nullopt;
    }
    // Appending an empty path would add a trailing separator to the root, so the root is returned
    // as it is.
    return name.empty() ? _root : _root / fs::path(std::string(name));
}

std::optional<std::vector<std::uint8_t>> FileStore::read(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    sweep(path->parent_path());
    std::error_code ec;
    // Checked apart from the other failures because a missing file is an ordinary answer and is
    // not logged.
    if (!fs::exists(*path, ec)) return std::nullopt;
    if (!fs::is_regular_file(*path, ec)) {
        logFailure("read", name, "it is not a file");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        logFailure("read", name, std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        logFailure("read", name, "read error");
        return std::nullopt;
    }
    return bytes;
}

bool FileStore::write(std::string_view name, std::string_view bytes) {
    return write(name,
                 std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool FileStore::write(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = resolve(name);
    if (!path) return false;
    // A name such as "saves/" ends in a separator and has no file part; an empty name is the root
    // itself.
    if (!path->has_filename() || name.empty()) {
        logFailure("write", name, "it names a folder");
        return false;
    }
    std::error_code ec;
    fs::create_directories(path->parent_path(), ec);
    if (ec) {
        logFailure("write", name, ec.message());
        return false;
    }
    // A hidden sibling so that a half-written file never shows up under its real name, and the
    // rename stays within one file system.
    sweep(path->parent_path());
    std::string hidden = ".";
    hidden += path->filename().string();
    hidden += ".XXXXXX";
    hidden += TEMP_SUFFIX;
    std::string temp = path->parent_path() / hidden;
    // mkstemps replaces the X's inside `temp`, which from then on holds the real name. The suffix
    // length tells it where the X's end.
    int fd = ::mkstemps(temp.data(), int(TEMP_SUFFIX.size()));
    if (fd < 0) {
        logFailure("write", name, std::strerror(errno));
        return false;
    }
    // Held until the file is renamed or removed: tells a sweep in another process that this
    // write is alive.
    ::flock(fd, LOCK_EX);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // pointing at incomplete content.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved now because the calls below may overwrite errno. The mode is widened because mkstemps
    // creates files that only their owner can access.
    int err = errno;
    ::fchmod(fd, 0644);
    // A close error is recorded only if nothing failed earlier, so the log gives the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logFailure("write", name, std::strerror(err));
        return false;
    }
    // Runs after the rename, since it is the new folder entry that has to be stored.
    syncFolder(path->parent_path());
    return true;
}

bool FileStore::exists(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return false;
    sweep(path->parent_path());
    std::error_code ec;
    // A folder counts as existing too, although read() refuses it.
    return fs::exists(*path, ec);
}

bool FileStore::remove(std::string_view name) {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::remove(*path, ec);
    // Removing a missing file sets no error, so it counts as success; a folder that still has
    // entries does set one.
    if (ec) {
        logFailure("remove", name, ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> FileStore::list(std::string_view folder) const {
    std::vector<std::string> names;
    auto path = resolve(folder);
    if (!path) return names;
    std::error_code ec;
    if (!fs::is_directory(*path, ec)) return names;
    sweep(*path);
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // Still needed after the sweep: temporary files of live writers stay, as do those created
        // since the folder was swept.
        if (!isTemporary(*path, entry)) names.push_back(std::move(entry));
    }
    // An error ends the loop above, and the names gathered up to then are still sorted and
    // returned.
    if (ec) logFailure("list", folder, ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

bool FileStore::makeFolder(std::string_view name) {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (ec) {
        logFailure("make the folder", name, ec.message());
        return false;
    }
    return true;
}

}  // namespace platform
