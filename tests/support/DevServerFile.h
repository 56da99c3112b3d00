// A file our local development server serves (its consent script, its policy page), so the tests
// play what a developer's `./run` shows. Empty when the file is missing.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string devServerFile(const std::string& name) {
    std::ifstream in(HS_SOURCE_DIR "/tools/devserver/" + name);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace testing_support
