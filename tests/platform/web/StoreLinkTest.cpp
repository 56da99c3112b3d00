// Store links: their web pages on a desktop, and handing them to the opener as they are on a phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/web/ExternalOpener.h"
#include "platform/web/StoreLink.h"

namespace {
using platform::DeviceInfo;
using platform::ExternalOpener;
using platform::StoreLink;

TEST(StoreLink, DesktopOpensTheStoresWebPage) {
    struct Case {
        const char* link;
        const char* page;
    };
    // Upper-case MARKET shows that the scheme is matched without regard to case. Links that are
    // not store links come back unchanged, even ones that open() would refuse.
    for (const Case& c : {
             Case{"market://details?id=com.example.pony",
                  "https://play.google.com/store/apps/details?id=com.example.pony"},
             Case{"market://search?q=pony", "https://play.google.com/store/search?q=pony"},
             Case{"MARKET://details?id=a.b", "https://play.google.com/store/apps/details?id=a.b"},
             Case{"itms-apps://itunes.apple.com/app/id123456",
                  "https://itunes.apple.com/app/id123456"},
             Case{"https://example.com/game", "https://example.com/game"},
             Case{"javascript:alert(1)", "javascript:alert(1)"},
         }) {
        EXPECT_EQ(StoreLink::webPageFor(c.link), c.page) << c.link;
    }
}

TEST(StoreLink, PhonesKeepStoreLinksAndNothingElseGetsThrough) {
    std::vector<std::string> started;
    // Takes the place of the real opening: returning true reports success, and the list shows
    // exactly what would have been opened.
    ExternalOpener::setLauncher([&](const std::string& address) {
        started.push_back(address);
        return true;
    });
    platform::Log::setQuiet(true);
    // A default DeviceInfo counts as a desktop; only the phone gets an osCode.
    DeviceInfo desktop, phone;
    phone.osCode = "AND";
    EXPECT_TRUE(StoreLink::open("market://details?id=x.y", phone));
    EXPECT_TRUE(StoreLink::open("market://details?id=x.y", desktop));
    // Neither an unknown scheme nor a web page dressed as something else is opened.
    EXPECT_FALSE(StoreLink::open("file:///etc/passwd", desktop));
    // A store scheme with nothing behind it is refused on a phone too.
    EXPECT_FALSE(StoreLink::open("market:", phone));
    // The launcher refers to the local list, so it goes before the ASSERT below can leave the test
    // early.
    ExternalOpener::setLauncher({});
    platform::Log::setQuiet(false);
    // Four calls, two entries: the refused addresses never reached the launcher.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], "market://details?id=x.y");
    EXPECT_EQ(started[1], "https://play.google.com/store/apps/details?id=x.y");
    ExternalOpener::pump();
}

}  // namespace
