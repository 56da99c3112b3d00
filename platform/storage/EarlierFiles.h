// Files that earlier builds kept in a folder the application no longer writes into (the user's
// documents, the home folder), moved into the folder that holds them now.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace platform {

class EarlierFiles {
  public:
    // Moves each named entry (a file or a folder, "/" between folders) of `from` to the same
    // name under `to`, once: a mark left in `to` says it was done, so files that an earlier
    // build writes there later stay where it put them. Folders are merged; where both sides
    // hold a file the one in `to` is kept, since a newer game already uses it, and the earlier
    // copy is removed. Folders the move leaves empty in `from` go too. Moves across file
    // systems copy and then remove. Failures are logged and leave the mark unmade, so the
    // next start tries again; true when everything is where it belongs.
    static bool moveOnce(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::initializer_list<std::string_view> names);

    static constexpr const char* MARK = ".moved-from-earlier-folders";
};

}  // namespace platform
