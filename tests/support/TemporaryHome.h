// A home of its own for every test program (each links this file), from before its first test:
// GLib and GIO learn the home, the configuration folder and the data folders once per process,
// at their first question, so nothing of the real account is read, written or opened.
//
// The home holds a desktop whose default handler of web links is a recorder of ours
// (links.desktop, named in the home's mimeapps.list): each link it is given becomes a file in
// openedLinks() with its argument count and its argument, one a line. The system's data folders
// are replaced by an empty one, so no other handler is found; no scheme but http and https has
// one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TemporaryHome {
  public:
    static std::filesystem::path root();
    static std::filesystem::path openedLinks();
    // The links the recorder got, in the order they came: for each, the count of arguments
    // and then the first one. Waits up to two seconds for `count` of them.
    static std::vector<std::vector<std::string>> waitForLinks(std::size_t count);
};

}  // namespace testing_support
