#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Files under one folder (the private folder, the documents folder, the home folder). Names are
// relative, with "/" between folders, and stay inside the folder: an absolute name, a ".." part
// or a NUL is refused with a log line, since names can come from servers.
//
// Writes are atomic: the bytes go to a temporary file beside the target, are flushed to the
// disk, and only then replace the target, so a failed or interrupted write leaves the old
// content whole. A write that is interrupted (the process killed) leaves its temporary file;
// such files are removed the first time a folder is used, unless their writer is still alive,
// and are never listed. Failures are logged once and answered with false or nothing.
class FileStore {
  public:
    explicit FileStore(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }

    // The full path of a name, or nothing (with a log line) when the name is refused.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;

    // The whole file; nothing when it is missing (silently) or unreadable (with a log line).
    std::optional<std::vector<std::uint8_t>> read(std::string_view name) const;
    // Creates the folders on the way.
    bool write(std::string_view name, std::span<const std::uint8_t> bytes);
    bool write(std::string_view name, std::string_view bytes);
    bool exists(std::string_view name) const;
    // True when the file is gone afterwards, including when it was never there.
    bool remove(std::string_view name);
    // Names of the entries of a folder ("" for the root), sorted; empty when there is none.
    std::vector<std::string> list(std::string_view folder = {}) const;
    bool makeFolder(std::string_view name);

    // Whether `name` in `folder` is the temporary file of a write.
    static bool isTemporary(const std::filesystem::path& folder, std::string_view name);

  private:
    // Removes abandoned temporary files from a folder, once per folder.
    void sweep(const std::filesystem::path& folder) const;

    std::filesystem::path _root;
    mutable std::set<std::filesystem::path> _swept;
};

}  // namespace platform
