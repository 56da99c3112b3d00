// Starting the dialog program, reading its answer and its exit status.
#include "platform/extensions/ProgramFileChooser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

// Runs a dialog program as a child process and turns its output and exit status into an answer.
// ask() starts the program with its standard output on a pipe, poll() collects the output and
// looks for the exit on each tick, and finish() calls back. _child and _output are set together
// once the start succeeds and go back to -1 together after the exit. A new ask() belongs after the
// previous answer, because it overwrites the callback and both handles.
extern char** environ;

namespace platform {

ProgramFileChooser::ProgramFileChooser(std::string program, Style style)
    : _program(std::move(program)), _style(style) {}

ProgramFileChooser::~ProgramFileChooser() {
    if (_output >= 0) close(_output);
    if (_child > 0) {
        // The game is closing with the dialog still open: it has nobody left to answer.
        kill(_child, SIGTERM);
        // Collects the exit status so that no zombie process remains.
        waitpid(_child, nullptr, 0);
    }
}

// A name with a slash is tested as it stands; any other is looked for in the PATH directories in
// order, and the first match wins. Empty PATH entries are skipped rather than read as the current
// directory.
std::string ProgramFileChooser::locate() const {
    auto executable = [](const std::string& path) {
        // The file type is checked as well because a directory can also pass the X_OK test.
        struct stat st {};
        return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
               access(path.c_str(), X_OK) == 0;
    };
    if (_program.find('/') != std::string::npos) return executable(_program) ? _program : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && executable(dir + "/" + _program)) return dir + "/" + _program;
        // For "/a:/b" start goes 0, 3, 6, and 6 lies past the length of 5, which ends the loop.
        start = end + 1;
    }
    return "";
}

bool ProgramFileChooser::available() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool display = (x11 && *x11) || (wayland && *wayland);
    return display && !locate().empty();
}

// The two styles differ in form: kdialog takes values as separate arguments and puts the patterns
// before the label, zenity takes key=value and puts the label first.
std::vector<std::string> ProgramFileChooser::arguments(const Request& request) const {
    const std::string proposed = (request.folder / request.proposedName).string();
    if (_style == Style::Kdialog)
        return {_program, "--title",          request.title, "--getsavefilename",
                proposed, "*.jpg *.jpeg|JPEG"};
    return {_program,
            "--file-selection",
            "--save",
            "--confirm-overwrite",
            "--title=" + request.title,
            "--filename=" + proposed,
            "--file-filter=JPEG | *.jpg *.jpeg"};
}

void ProgramFileChooser::ask(const Request& request, Done done) {
    _done = std::move(done);
    _read.clear();
    _failedToStart = false;
    const std::string program = locate();
    int pipeEnds[2] = {-1, -1};
    // O_CLOEXEC closes both pipe ends in the child at exec. The copy that dup2 makes on standard
    // output doesn't inherit the flag, so that one stays open.
    if (program.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        Log::line("[Platform] SaveDialog: could not start " + _program);
        _failedToStart = true;
        return;
    }
    std::vector<std::string> args = arguments(request);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until
    // posix_spawn returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Only the child should hold the write end; with a copy open here, reading could never reach
    // end of file.
    close(pipeEnds[1]);
    if (err != 0) {
        close(pipeEnds[0]);
        Log::line("[Platform] SaveDialog: could not start " + program + ": " + std::strerror(err));
        _failedToStart = true;
        return;
    }
    _child = pid;
    _output = pipeEnds[0];
    // Lets read() in poll() return at once when there is no output, instead of stopping the game
    // until the dialog closes.
    fcntl(_output, F_SETFL, fcntl(_output, F_GETFL) | O_NONBLOCK);
}

void ProgramFileChooser::poll() {
    if (_failedToStart) {
        _failedToStart = false;
        finish({Answer::Kind::Unavailable, {}});
        return;
    }
    if (_child <= 0) return;
    char buffer[4096];
    for (;;) {
        // Output beyond the limit is still read and dropped, so the child can't get stuck on a
        // full pipe.
        ssize_t n = read(_output, buffer, sizeof buffer);
        if (n > 0) {
            // A file name is short; anything longer than a path can be is not an answer.
            if (_read.size() < 65536) _read.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    int status = 0;
    pid_t r = waitpid(_child, &status, WNOHANG);
    if (r == 0) return;
    // Cleared before finish(), so the callback may start a new question and the destructor can't
    // signal a process id that has since been reused.
    _child = -1;
    close(_output);
    _output = -1;
    if (r < 0 || !WIFEXITED(status)) {
        finish({Answer::Kind::Unavailable, {}});
        return;
    }
    while (!_read.empty() && (_read.back() == '\n' || _read.back() == '\r')) _read.pop_back();
    const int code = WEXITSTATUS(status);
    // Accepts exactly one absolute path: "/tmp/a.jpg" with status 0 is chosen, while "a.jpg" with
    // status 0 falls through to Unavailable.
    if (code == 0 && !_read.empty() && _read.find('\n') == std::string::npos &&
        _read.find('\0') == std::string::npos && _read.front() == '/') {
        finish({Answer::Kind::Chosen, std::filesystem::path(_read)});
    } else if (code == 1 || (code == 0 && _read.empty())) {
        // Both programs leave with 1 when the player closes the dialog without choosing.
        finish({Answer::Kind::Cancelled, {}});
    } else {
        Log::line("[Platform] SaveDialog: " + _program + " ended with " + std::to_string(code));
        finish({Answer::Kind::Unavailable, {}});
    }
}

void ProgramFileChooser::finish(const Answer& answer) {
    // The member is emptied first, so a callback that calls ask() keeps the new callback it stores
    // there.
    Done done = std::move(_done);
    _done = nullptr;
    if (done) done(answer);
}

}  // namespace platform
