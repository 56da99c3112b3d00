// One way of asking the player where a file should go: the desktop's file-chooser portal, or a
// dialog program of the desktop. SaveDialog tries them in turn; tests hand it their own.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

class FileChooser {
  public:
    struct Request {
        std::string title;
        // The file name the dialog proposes, and the folder it opens in.
        std::string proposedName;
        std::filesystem::path folder;
    };
    struct Answer {
        // Unavailable: this chooser could not ask after all (no portal answered, the program
        // failed to start); the next way is tried.
        enum class Kind { Chosen, Cancelled, Unavailable };
        Kind kind = Kind::Unavailable;
        std::filesystem::path file;
    };
    using Done = std::function<void(const Answer&)>;

    virtual ~FileChooser() = default;
    // For the log.
    virtual std::string name() const = 0;
    // Whether this session offers this way at all; cheap, asked before every save.
    virtual bool available() = 0;
    // Starts asking. The answer never comes inside the call: it comes from poll(), once, on
    // a later tick.
    virtual void ask(const Request& request, Done done) = 0;
    // Runs every tick while a question is open.
    virtual void poll() {}
};

}  // namespace platform
