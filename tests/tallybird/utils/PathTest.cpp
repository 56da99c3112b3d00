// The promotion server's addresses and their run-time setting.
#include "tallybird/utils/Path.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "privacy/ConsentSettings.h"
#include "tests/support/TestApp.h"

// Checks how a server address given at run time is normalised and then used as the prefix of other
// addresses. Path and ConsentSettings keep their own base, each set separately, and both must
// treat the same input alike. The setting must not outlive the application it was made in.
TEST(Path, TheRunTimeAddressEndsInASlashAndCarriesBothFolders) {
    platform::Log::setQuiet(true);
    platform::Log::startCapture();
    testing_support::TestApp t;
    const std::string built = tallybird::Path::base();
    struct Case {
        std::string given, base;
        bool logged;
    };
    // With the second case, "/cp" becomes "/cp/" and the correction is logged, so script() ends in
    // "/cp/index.php?r=".
    for (const Case& c : {Case{"http://promo.test/", "http://promo.test/", false},
                          Case{"http://promo.test/cp", "http://promo.test/cp/", true}}) {
        platform::Log::startCapture();
        tallybird::Path::setBase(c.given);
        EXPECT_EQ(tallybird::Path::base(), c.base);
        EXPECT_EQ(tallybird::Path::script(), c.base + "index.php?r=");
        EXPECT_EQ(tallybird::Path::icon("a.png"), c.base + "images/uploads/a.png");
        EXPECT_EQ(platform::Log::contains("did not end in \"/\""), c.logged) << c.given;

        platform::Log::startCapture();
        privacy::ConsentSettings::setServerBase(c.given);
        EXPECT_EQ(privacy::ConsentSettings::serverBase(), c.base);
        EXPECT_EQ(privacy::ConsentSettings::privacyPageUrl(), c.base + "privacy.mobile.html");
        EXPECT_EQ(platform::Log::contains("did not end in \"/\""), c.logged) << c.given;
    }
    tallybird::Path::setBase("");
    // The address read before the loop is back, so setBase() replaces the built one without losing
    // it.
    EXPECT_EQ(tallybird::Path::base(), built);
    EXPECT_EQ(tallybird::Path::base().back(), '/');
    platform::Log::stopCapture();
    platform::Log::setQuiet(false);
}

TEST(Path, TheNextApplicationStartsFromTheBuildSetting) {
    std::string built;
    {
        testing_support::TestApp first;
        built = tallybird::Path::base();
        tallybird::Path::setBase("http://promo.test/");
        EXPECT_EQ(tallybird::Path::base(), "http://promo.test/");
    }
    // The first application was destroyed at the end of the inner block, so this one starts after
    // it.
    testing_support::TestApp next;
    EXPECT_EQ(tallybird::Path::base(), built);
}
