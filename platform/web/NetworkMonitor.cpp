// The network-change notice, from a cheap look at the interface list every two seconds.
#include "platform/web/NetworkMonitor.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

namespace platform {
namespace {
void mix(std::uint64_t& hash, const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
}
}  // namespace

NetworkMonitor::NetworkMonitor(Application& app) : _polling(app.device().watchesNetwork) {
    // The baseline is taken here so that interfaces already up at the start do not read as a
    // change at the first poll.
    if (_polling) _fingerprint = interfacesFingerprint();
}

// Order-independent, so the system listing interfaces in another order is no change.
std::uint64_t NetworkMonitor::interfacesFingerprint() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return 0;
    std::uint64_t sum = 0;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs may list an entry without an address, so the null test has to come before
        // sa_family is read below.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        std::uint64_t h = 14695981039346656037ull;
        mix(h, a->ifa_name, std::strlen(a->ifa_name));
        if (a->ifa_addr->sa_family == AF_INET) {
            mix(h, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, sizeof(in_addr));
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            mix(h, &reinterpret_cast<sockaddr_in6*>(a->ifa_addr)->sin6_addr, sizeof(in6_addr));
        } else {
            continue;
        }
        // Unsigned addition wraps and commutes; unlike xor, it does not let two equal hashes
        // cancel each other out.
        sum += h;
    }
    freeifaddrs(list);
    return sum;
}

void NetworkMonitor::pump() {
    // The counter starts at 60, so the first poll falls on the 60th pump.
    if (_polling && --_ticksToPoll <= 0) {
        _ticksToPoll = POLL_TICKS;
        std::uint64_t now = interfacesFingerprint();
        if (now != _fingerprint) {
            _fingerprint = now;
            _pending = true;
        }
    }
    if (!_pending) return;
    // Cleared before the dispatch, so a handler that calls notifyChange() gets another event in
    // the next pump instead of losing it.
    _pending = false;
    dispatch(NETWORK_CHANGE);
}

}  // namespace platform
