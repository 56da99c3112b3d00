/*
 * Gives the test program a throwaway home folder with a script as its web link handler, and reads
 * back what that script wrote. A global test environment, registered while statics are
 * initialised, makes the folder before the first test and removes it after the last. The script
 * and the reader share only the folder of opened links, where each finished file is one link.
 */
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace testing_support {
namespace {
namespace fs = std::filesystem;

// The static sits in a function so that it exists at first use, whatever the order of
// initialisation. The path is empty until SetUp has run.
fs::path& rootFolder() {
    static fs::path root;
    return root;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class HomeEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hs-home-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so afterwards the pattern holds the
        // real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const fs::path root = rootFolder() = pattern;
        ::setenv("HOME", root.c_str(), 1);
        // With the user's own XDG folders unset, lookups fall back to places under HOME such as
        // .config and .local/share, where the files below are written.
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_PICTURES_DIR",
              "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_CONFIG_DIRS", "GTK_USE_PORTAL"})
            ::unsetenv(name);
        fs::create_directories(root / "system-data");
        ::setenv("XDG_DATA_DIRS", (root / "system-data").c_str(), 1);
        fs::create_directories(TemporaryHome::openedLinks());
        // Each link goes to a file of its own, written whole before it is named.
        const fs::path recorder = root / "record-link";
        // The file name starts with the time in nanoseconds, which waitForLinks sorts by, and ends
        // with the process id, which keeps two scripts started at once apart. The rename from
        // .part shows the file only when complete.
        write(recorder, "#!/bin/sh\nout='" + TemporaryHome::openedLinks().string() +
                            "'/$(date +%s%N)-$$\nprintf '%s\\n' \"$#\" \"$1\" > \"$out.part\"\n"
                            "mv \"$out.part\" \"$out\"\n");
        // The desktop entry runs the script directly, so it needs the execute permission.
        fs::permissions(recorder, fs::perms::owner_all);
        write(root / ".local" / "share" / "applications" / "links.desktop",
              "[Desktop Entry]\nType=Application\nName=Links\nExec=" + recorder.string() +
                  " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
        write(root / ".config" / "mimeapps.list",
              "[Default Applications]\nx-scheme-handler/http=links.desktop\n"
              "x-scheme-handler/https=links.desktop\n");
    }
    void TearDown() override { fs::remove_all(rootFolder()); }
};

// The initialiser does the registering, and the pointer is not read again. GoogleTest owns the
// environment and deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new HomeEnvironment);

}  // namespace

fs::path TemporaryHome::root() {
    return rootFolder();
}

fs::path TemporaryHome::openedLinks() {
    return rootFolder() / "opened-links";
}

std::vector<std::vector<std::string>> TemporaryHome::waitForLinks(std::size_t count) {
    std::vector<fs::path> files;
    // 400 rounds of 5 ms make the two seconds. When they run out, the links found so far are
    // returned, so the caller must check the size; there may also be more than asked for.
    for (int i = 0; i < 400; ++i) {
        files.clear();
        for (const auto& entry : fs::directory_iterator(openedLinks()))
            if (entry.path().extension() != ".part") files.push_back(entry.path());
        if (files.size() >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Folder iteration has no set order; sorting by name puts the links in order of time.
    std::sort(files.begin(), files.end());
    std::vector<std::vector<std::string>> links;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        links.push_back(std::move(lines));
    }
    return links;
}

}  // namespace testing_support
