// Where tests put the pictures they render. tools/make-screenshots.sh names a folder in
// HS_SCREENSHOTS and runs the suite: every test that draws a screen of docs/screenshots/ writes
// it there, and the folder then becomes docs/screenshots/. Without it, pictures a test must
// write anyway (to check the file) go to a temporary folder of the test process.

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

class TestApp;

class Screenshots {
  public:
    static constexpr const char* VARIABLE = "HS_SCREENSHOTS";

    // The folder that pictures are asked for in, if any.
    static std::optional<std::filesystem::path> folder();
    // `file` in the folder asked for, or else in a temporary folder of this process.
    static std::filesystem::path path(const std::string& file);
    // Renders the stage into `file` of the folder asked for, if any, and checks that the
    // picture is not a single colour. Does nothing when no pictures are asked for.
    static void save(TestApp& app, const std::string& file);
};

}  // namespace testing_support
