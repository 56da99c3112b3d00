// The network-change notice.
#include "platform/web/NetworkMonitor.h"

#include <gtest/gtest.h>

#include "tests/support/TestApp.h"

TEST(NetworkMonitor, ANoticedChangeArrivesOnceInTheNextTick) {
    platform::DeviceInfo quiet;
    quiet.watchesNetwork = false;
    testing_support::TestApp t(1280, 768, quiet);
    auto& monitor = t.app().service<platform::NetworkMonitor>();
    int heard = 0;
    monitor.addEventListener(platform::NetworkMonitor::NETWORK_CHANGE,
                             [&](platform::Event&) { ++heard; });
    // Two notices before a tick must merge into one event, dispatched by that tick and not from
    // inside notifyChange().
    monitor.notifyChange();
    monitor.notifyChange();
    EXPECT_EQ(heard, 0);
    t.ticks(1);
    EXPECT_EQ(heard, 1);
    // Two whole polling periods with no further notice must leave the count at 1.
    t.ticks(platform::NetworkMonitor::POLL_TICKS * 2);
    EXPECT_EQ(heard, 1);
}
