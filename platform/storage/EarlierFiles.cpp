/*
 * Moves named files and folders from one root to another and records success with a mark file.
 * moveOnce hands each name to moveEntry, which renames where it can and otherwise copies a file or
 * goes through a folder entry by entry, calling itself. One failed entry does not stop the rest,
 * but it keeps the mark from being written.
 */
#include "platform/storage/EarlierFiles.h"

#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

void fault(const fs::path& from, const fs::path& to, const std::error_code& ec) {
    Log::line("[Platform] Storage: could not move " + from.string() + " to " + to.string() + ": " +
              ec.message());
}

// Moves `from` to `to`, merging into a folder that is there already; false after a failure.
bool moveEntry(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const fs::file_status source = fs::symlink_status(from, ec);
    // A missing source counts as moved; any other error is a failure. symlink_status looks at a
    // link itself, so even a dangling one is moved.
    if (ec || !fs::exists(source)) return !ec || ec == std::errc::no_such_file_or_directory;
    const fs::file_status target = fs::symlink_status(to, ec);
    if (!fs::exists(target)) {
        fs::create_directories(to.parent_path(), ec);
        if (!ec) fs::rename(from, to, ec);
        if (!ec) return true;
        // Only a rename across file systems goes on to copying.
        if (ec != std::errc::cross_device_link) {
            fault(from, to, ec);
            return false;
        }
        ec.clear();
        if (!fs::is_directory(source)) {
            fs::copy(from, to, fs::copy_options::copy_symlinks, ec);
            // The source goes only after a complete copy, so a failed copy leaves it in place.
            if (!ec) fs::remove(from, ec);
            if (ec) fault(from, to, ec);
            return !ec;
        }
        // The new folder starts empty, and the loop below fills it.
        fs::create_directory(to, ec);
        if (ec) {
            fault(from, to, ec);
            return false;
        }
    } else if (!fs::is_directory(source) || !fs::is_directory(target)) {
        // The newer place's copy is the one in use; the earlier one only takes up room.
        fs::remove_all(from, ec);
        if (ec) fault(from, to, ec);
        return !ec;
    }
    bool ok = true;
    // moveEntry stands left of && so that it still runs after an earlier entry has failed.
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        ok = moveEntry(it->path(), to / it->path().filename()) && ok;
    if (ec) {
        fault(from, to, ec);
        return false;
    }
    // This removes only an empty folder, so one still holding a failed entry stays.
    fs::remove(from, ec);
    return ok;
}

}  // namespace

bool EarlierFiles::moveOnce(const fs::path& from, const fs::path& to,
                            std::initializer_list<std::string_view> names) {
    std::error_code ec;
    if (fs::exists(to / MARK, ec)) return true;
    // If both paths led to one folder, each file would find itself as its target and be removed as
    // the earlier copy.
    if (fs::equivalent(from, to, ec)) return true;
    bool ok = true;
    for (std::string_view name : names) {
        const fs::path source = from / fs::path(name);
        if (!fs::exists(fs::symlink_status(source, ec))) continue;
        const bool moved = moveEntry(source, to / fs::path(name));
        if (moved)
            Log::line("[Platform] Storage: moved " + source.string() + " to " +
                      (to / fs::path(name)).string());
        ok = moved && ok;
        // A folder that held only what moved ("tallybird" of "tallybird/interstitialAds").
        for (fs::path parent = source.parent_path(); moved && parent != from && !parent.empty();
             parent = parent.parent_path()) {
            if (!fs::is_empty(parent, ec) || ec) break;
            fs::remove(parent, ec);
        }
    }
    if (!ok) return false;
    // When there was nothing to move, `to` may not exist yet, and the mark needs it.
    fs::create_directories(to, ec);
    std::ofstream mark(to / MARK);
    mark << "Files of earlier builds were moved here from " << from.string() << "\n";
    return true;
}

}  // namespace platform
