#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One diagnostic line per event, each starting with the bracketed tag of the class that writes
// it. Lines go to standard error; tests can also collect them to check what was reported.
class Log {
  public:
    static void line(std::string_view text);
    // Starts collecting lines (dropping any collected before) until stopCapture().
    static void startCapture();
    static void stopCapture();
    static const std::vector<std::string>& captured();
    static bool contains(std::string_view fragment);
    // Silences standard error (captured lines are still kept); tests of failure paths use it.
    static void setQuiet(bool quiet);
};

}  // namespace platform
