/*
 * Checks how a locale name becomes a language tag, what the running system reports, and that a
 * made-up device can stand in for it.
 */
#include <gtest/gtest.h>

#include "platform/core/DeviceInfo.h"
#include "tests/support/TestApp.h"

using platform::DeviceInfo;

TEST(DeviceInfo, LanguageFromLocale) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "de-DE"},
                 {"pt_BR", "pt-BR"},
                 {"fr", "fr"},
                 {"sr_RS@latin", "sr-RS"},
                 {"C", "en"},
                 {"POSIX", "en"},
                 {"", "en"},
                 {"C.UTF-8", "en"}};
    // The encoding after a dot and the modifier after an @ are dropped, and the underscore becomes
    // a hyphen. C, POSIX and an empty name carry no language and fall back to en.
    for (const Case& c : cases) EXPECT_EQ(DeviceInfo::languageFromLocale(c.locale), c.language);
}

TEST(DeviceInfo, TheSystemIsLinuxAndTestsCanActOutAPhone) {
    DeviceInfo here = DeviceInfo::fromSystem();
    EXPECT_EQ(here.osCode, "LNX");
    EXPECT_EQ(here.version.substr(0, 3), "LNX");
    EXPECT_FALSE(here.language.empty());
    EXPECT_FALSE(here.manufacturer.empty());

    DeviceInfo phone;
    phone.manufacturer = "Samsung";
    phone.osCode = "AND";
    phone.version = "AND 33,0,0,0";
    phone.screenWidth = 2400;
    phone.screenHeight = 1080;
    // The window takes the phone's size, while the stage keeps its width of 1280.
    testing_support::TestApp app(2400, 1080, phone);
    EXPECT_EQ(app.app().device().osCode, "AND");
    EXPECT_EQ(app.stage().windowWidth(), 2400);
    EXPECT_EQ(app.stage().stageWidth(), 1280);  // the design area stays the same
}
