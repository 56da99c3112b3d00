/*
 * Writes diagnostic lines to standard error and, while a capture runs, also keeps a copy of each.
 * Both switches and the collected lines sit in one state shared by the whole process. Starting a
 * capture empties the list; stopping one leaves it readable.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
// Lines may also come from the threads of runtime services (the picture decoder's encoders).
struct LogState {
    std::mutex mutex;
    bool capturing = false;
    bool quiet = false;
    std::vector<std::string> lines;
};
// Built on first use, so logging works even during static initialisation.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::line(std::string_view text) {
    LogState& s = state();
    // Held over both writes, so lines from two threads cannot mix.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.quiet) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.capturing) s.lines.emplace_back(text);
}

void Log::startCapture() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().capturing = true;
    state().lines.clear();
}

void Log::stopCapture() {
    state().capturing = false;
}

const std::vector<std::string>& Log::captured() {
    return state().lines;
}

bool Log::contains(std::string_view fragment) {
    std::lock_guard<std::mutex> lock(state().mutex);
    for (const std::string& l : state().lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::setQuiet(bool quiet) {
    state().quiet = quiet;
}

}  // namespace platform
