#pragma once

#include <cstdint>

#include "platform/app/Application.h"
#include "platform/core/EventDispatcher.h"

namespace platform {

// The system's notice that the network changed (an interface came up or went down, an address
// moved). Reach it with app.service<NetworkMonitor>(); it dispatches NETWORK_CHANGE on itself
// from pump(), on the main thread.
//   [x] interfaces and their addresses looked at every POLL_TICKS ticks (getifaddrs), unless the
//       device says not to watch them (DeviceInfo::watchesNetwork)
//   [x] notifyChange() for backends and tests that know of a change themselves
//   [ ] the kind of network (wifi, mobile) or whether the Internet can be reached
class NetworkMonitor : public Service, public EventDispatcher {
  public:
    static constexpr const char* NETWORK_CHANGE = "networkChange";
    static constexpr int POLL_TICKS = 60;

    explicit NetworkMonitor(Application& app);

    void pump() override;
    // Dispatches NETWORK_CHANGE in the next pump.
    void notifyChange() { _pending = true; }

  private:
    static std::uint64_t interfacesFingerprint();

    bool _polling;
    bool _pending = false;
    int _ticksToPoll = POLL_TICKS;
    std::uint64_t _fingerprint = 0;
};

}  // namespace platform
