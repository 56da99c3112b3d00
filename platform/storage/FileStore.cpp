#include "platform/storage/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) out += (c == '\0') ? std::string("\\0") : std::string(1, c);
    return out + "\"";
}

void logFailure(std::string_view what, std::string_view name, std::string_view reason) {
    Log::line("[Platform] Could not " + std::string(what) + " " + quoted(name) + ": " +
              std::string(reason));
}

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
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileStore::FileStore(fs::path root) : _root(std::move(root)) {}

std::optional<fs::path> FileStore::resolve(std::string_view name) const {
    const char* refusal = nullptr;
    if (name.find('\0') != std::string_view::npos)
        refusal = "it holds a NUL";
    else if (!name.empty() && name.front() == '/')
        refusal = "it is absolute";
    else {
        fs::path relative{std::string(name)};
        for (const fs::path& part : relative)
            if (part == "..") refusal = "it leaves its folder";
    }
    if (refusal) {
        Log::line("[Platform] Refused the file name " + quoted(name) + ": " + refusal);
        return std::nullopt;
    }
    return name.empty() ? _root : _root / fs::path(std::string(name));
}

std::optional<std::vector<std::uint8_t>> FileStore::read(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    std::error_code ec;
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
    std::string hidden = ".";
    hidden += path->filename().string();
    hidden += ".XXXXXX";
    std::string temp = path->parent_path() / hidden;
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        logFailure("write", name, std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int err = errno;
    ::fchmod(fd, 0644);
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
    syncFolder(path->parent_path());
    return true;
}

bool FileStore::exists(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    return fs::exists(*path, ec);
}

bool FileStore::remove(std::string_view name) {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::remove(*path, ec);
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
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) logFailure("list", folder, ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

bool FileStore::makeFolder(std::string_view name) {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec) {
        logFailure("make the folder", name, ec.message());
        return false;
    }
    return true;
}

}  // namespace platform
