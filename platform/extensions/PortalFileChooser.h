// The desktop's file-chooser portal (org.freedesktop.portal.FileChooser over the session's
// D-Bus, through GIO): the save dialog of the desktop itself, also from inside a sandbox. The
// call and its answer run on a main context of our own that poll() turns without blocking.
#pragma once

#include <memory>
#include <string>

#include "platform/extensions/FileChooser.h"

struct _GDBusConnection;
struct _GMainContext;

namespace platform {

class PortalFileChooser : public FileChooser {
  public:
    PortalFileChooser();
    ~PortalFileChooser() override;

    std::string name() const override { return "file-chooser portal"; }
    // There is a session bus to ask on; whether a portal answers shows when it is asked.
    bool available() override;
    void ask(const Request& request, Done done) override;
    void poll() override;

    // One open question; defined where GIO is known.
    struct Call;

  private:
    _GDBusConnection* connection();

    _GMainContext* _context = nullptr;
    _GDBusConnection* _bus = nullptr;
    bool _busTried = false;
    std::shared_ptr<Call> _call;
    unsigned _serial = 0;
};

}  // namespace platform
