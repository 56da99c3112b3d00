/*
 * Starts the system's opener program on an address that passes a scheme and character check,
 * without waiting for the program to end. Opening first collects children that have ended, then
 * hands the argument list to the installed launcher or, without one, to spawn(), which records the
 * new process id. The launcher and the ids live in one function-local static without a lock, so
 * calls must not overlap between threads.
 */
#include "platform/web/ExternalOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/web/UrlEncoding.h"

extern char** environ;

namespace platform {
namespace {

#ifdef __APPLE__
constexpr const char* OPENER = "open";
#else
constexpr const char* OPENER = "xdg-open";
#endif

struct OpenerState {
    ExternalOpener::Launcher launcher;
    std::vector<pid_t> children;
};

OpenerState& state() {
    static OpenerState s;
    return s;
}

bool spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow from `args`, which outlives the spawn call; the null added after them
    // ends the list.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH for the program and returns the error number itself, so errno is
    // not consulted.
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::line(std::string("[Platform] ExternalOpener: could not start ") + argv[0] + ": " +
                  std::strerror(err));
        return false;
    }
    state().children.push_back(pid);
    return true;
}

}  // namespace

bool ExternalOpener::allowed(std::string_view address) {
    std::string scheme = UrlEncoding::schemeOf(address);
    if (scheme != "http" && scheme != "https" && scheme != "market" && scheme != "itms-apps")
        return false;
    // Refuses a bare scheme: "https:" has 6 characters, and 6 <= 5 + 1.
    if (address.size() <= scheme.size() + 1) return false;
    // Control characters have no place in an address and could confuse the opener's parsing.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool ExternalOpener::open(std::string_view address) {
    if (!allowed(address)) {
        std::string shown;
        // A line break in a refused address would otherwise split the log entry.
        for (char c : address) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        Log::line("[Platform] ExternalOpener: refused to open '" + shown + "'");
        return false;
    }
    reapFinished();
    std::vector<std::string> argv{OPENER, std::string(address)};
    const Launcher& launcher = state().launcher;
    return launcher ? launcher(argv) : spawn(argv);
}

void ExternalOpener::setLauncher(Launcher launcher) {
    state().launcher = std::move(launcher);
}

void ExternalOpener::reapFinished() {
    std::vector<pid_t>& children = state().children;
    if (children.empty()) return;
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps it listed. ECHILD means there is
        // no such child left to collect, so its id is dropped too.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace platform
