#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Hands an address to the system to open outside the application: web pages in the browser,
// store links in the store. Only http, https, market and itms-apps addresses are opened; the
// address goes to the system opener as one argument and never through a shell.
class ExternalOpener {
  public:
    // Receives the argument list that would be started ({"xdg-open", address} on Linux) and
    // returns whether it was started; tests use it so that nothing is really opened.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // False when the address is refused (logged) or the opener could not be started.
    static bool open(std::string_view address);
    static bool allowed(std::string_view address);
    // Replaces how the opener is started; an empty launcher restores the system's.
    static void setLauncher(Launcher launcher);
    // Collects openers that have ended, so none is left as a zombie; cheap when none runs.
    static void reapFinished();
};

}  // namespace platform
