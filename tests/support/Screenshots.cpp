// The folder of the pictures asked for, a temporary one otherwise, and the written pictures'
// check against blank frames.

#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/PictureCheck.h"
#include "tests/support/TestApp.h"

namespace testing_support {

std::optional<std::filesystem::path> Screenshots::folder() {
    const char* dir = std::getenv(VARIABLE);
    if (!dir || !*dir) return std::nullopt;
    std::filesystem::path path(dir);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return path;
}

namespace {

// The fallback folder of this process, removed when the process ends. Held on the heap so that
// it outlives the handler that removes it.
const std::filesystem::path& temporaryFolder() {
    static const std::filesystem::path* dir = [] {
        auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("hs-screenshots-" + std::to_string(::getpid())));
        std::error_code error;
        std::filesystem::create_directories(*d, error);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(temporaryFolder(), ignored);
        });
        return d;
    }();
    return *dir;
}

}  // namespace

std::filesystem::path Screenshots::path(const std::string& file) {
    if (std::optional<std::filesystem::path> dir = folder()) return *dir / file;
    return temporaryFolder() / file;
}

void Screenshots::save(TestApp& app, const std::string& file) {
    std::optional<std::filesystem::path> dir = folder();
    if (!dir) return;
    EXPECT_TRUE(PictureCheck::showsArt(app.backend().frame())) << file << " is a single colour";
    EXPECT_TRUE(app.savePng((*dir / file).string())) << file;
}

}  // namespace testing_support
