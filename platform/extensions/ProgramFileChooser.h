// A dialog program of the desktop (zenity, kdialog) asked for a file name to save under. The
// program is started without a shell, its arguments a list, so no name or title can become a
// command; its answer is read from its output without blocking the game.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/extensions/FileChooser.h"

namespace platform {

class ProgramFileChooser : public FileChooser {
  public:
    // How the program is told what to ask.
    enum class Style { Zenity, Kdialog };

    // `program` is a name looked up in PATH, or a path.
    ProgramFileChooser(std::string program, Style style);
    ~ProgramFileChooser() override;

    std::string name() const override { return _program; }
    // The program is installed and there is a display to show it on.
    bool available() override;
    void ask(const Request& request, Done done) override;
    void poll() override;

    // The arguments the program is started with.
    std::vector<std::string> arguments(const Request& request) const;

  private:
    std::string locate() const;
    void finish(const Answer& answer);

    std::string _program;
    Style _style;
    pid_t _child = -1;
    int _output = -1;
    std::string _read;
    Done _done;
    // A failure to start is answered on the next poll, never inside ask().
    bool _failedToStart = false;
};

}  // namespace platform
