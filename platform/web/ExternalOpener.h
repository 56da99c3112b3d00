#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Hands an address to the desktop to open outside the application, the desktop's way: through
// GIO, which finds the default handler of the address's scheme (the browser for web pages) and,
// when the game runs sandboxed, asks the desktop's OpenURI portal instead. Only http, https,
// market and itms-apps addresses are opened, as one argument and never through a shell.
//
// Whether a link opened is known only later (the handler or the portal answers on their own
// time): the answer reaches the caller's callback from pump(), at the start of a tick, never
// inside open(). When nothing can open links (a minimal desktop, a sandbox without the portal)
// the log says so once, until a link opens again.
//
// Implemented: [x] the default handler through GIO; [x] the OpenURI portal where GIO chooses it
// (flatpak, snap, GTK_USE_PORTAL=1); [x] answers on a later tick; [ ] a parent window for the
// portal's dialog.
class ExternalOpener {
  public:
    // Called once with whether the link was opened.
    using Done = std::function<void(bool opened)>;
    // Opens an address in the tests' stead and answers whether it could; the answer still
    // reaches the caller from pump().
    using Launcher = std::function<bool(const std::string& address)>;

    // False at once when the address is refused (logged); `done` hears false then too.
    static bool open(std::string_view address, Done done = {});
    static bool allowed(std::string_view address);
    // Replaces how addresses are opened; an empty launcher restores the desktop's.
    static void setLauncher(Launcher launcher);
    // Delivers the answers that have arrived; cheap when no opening is under way.
    static void pump();
    // Openings whose answer has not been delivered yet.
    static bool busy();
};

}  // namespace platform
