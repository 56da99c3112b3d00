// The native bridge over the desktop side of "com.tallybird.Plugin".
#include "tallybird/extension/Tallybird.h"

#include <gtest/gtest.h>

#include "platform/native/DesktopTallybirdPlugin.h"
#include "tallybird/extension/PackageManagerEvent.h"
#include "tests/tallybird/TallyBirdBed.h"

using tallybird::extension::PackageManagerEvent;
using tallybird::extension::Tallybird;
using tallybird_testing::TallyBirdBed;

// Drives the native bridge against a test device whose plugin switch and package list are set
// directly. The bridge is one shared object, obtained through service() rather than built by
// callers, and a missing native side shows up as an exception. Package removals start in the
// desktop plugin and reach the bridge's listeners on a later tick. Vendor identifiers are derived
// from a machine file and an application id.
TEST(TallybirdBridge, OneInstanceAnsweringForTheNativeSide) {
    TallyBirdBed bed;
    Tallybird::init("ignored");
    Tallybird& bridge = Tallybird::service();
    EXPECT_EQ(&bridge, &Tallybird::service());
    EXPECT_TRUE(Tallybird::isSupported());
    EXPECT_EQ(bridge.version(), "1.1.129");
    EXPECT_EQ(bridge.nativeVersion(), "1.0.0-desktop");
    EXPECT_EQ(bridge.implementation(), "desktop");
    std::string id = bridge.uniqueId();
    EXPECT_EQ(id.size(), 36u);
    // Asking for "vendor" by name gives the same id as passing no argument, while the kind
    // "serial" throws.
    EXPECT_EQ(id, bridge.uniqueId("vendor"));
    EXPECT_THROW(bridge.uniqueId("serial"), std::runtime_error);
    try {
        // service() has already made the instance, so this constructor must throw
        // std::logic_error; FAIL() would leave the test at once.
        Tallybird other;
        FAIL() << "a second instance was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "The singleton has already been created. Use Tallybird.service to access "
                     "the functionality");
    }
    bridge.dispose();
    EXPECT_NE(&Tallybird::service(), nullptr);
}

TEST(TallybirdBridge, AMissingNativeSideRaisesAndTheNextUseTriesAgain) {
    TallyBirdBed bed;
    bed.app().device().tallybirdPlugin = false;
    try {
        Tallybird::service();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The native extension context could not be created");
    }
    // The failure above must not be remembered: once the plugin is back, the bridge counts as
    // supported again without a restart.
    bed.app().device().tallybirdPlugin = true;
    EXPECT_TRUE(Tallybird::isSupported());
}

// Removals are reported only once asked for, between ticks; unreadable notices are dropped.
TEST(TallybirdBridge, RemovedPackagesArriveAsPackageManagerEvents) {
    TallyBirdBed bed;
    bed.app().device().installedPackages = {"p", "q"};
    std::vector<std::optional<std::string>> removed;
    EXPECT_TRUE(platform::DesktopTallybirdPlugin::removePackage(bed.app(), "q"));  // nobody asked
    Tallybird::service().addEventListener(PackageManagerEvent::PACKAGE_REMOVED,
                                          [&](platform::Event& e) {
                                              // The downcast relies on PACKAGE_REMOVED being
                                              // dispatched as a PackageManagerEvent.
                                              auto& p = static_cast<PackageManagerEvent&>(e);
                                              removed.push_back(p.packageName);
                                              auto copy = p.clone();
                                              EXPECT_EQ(copy->type(), p.type());
                                              EXPECT_EQ(copy->packageName, p.packageName);
                                          });
    bed.t().ticks(2);
    EXPECT_TRUE(platform::DesktopTallybirdPlugin::removePackage(bed.app(), "p"));
    // "p" has just been removed, so this second removal returns false and must add no second
    // event.
    EXPECT_FALSE(platform::DesktopTallybirdPlugin::removePackage(bed.app(), "p"));
    EXPECT_TRUE(removed.empty());  // not inside the call
    bed.t().ticks(1);
    // Comparing the whole list shows that "q", removed before anyone listened, is not replayed and
    // that "p" arrives exactly once.
    EXPECT_EQ(removed, (std::vector<std::optional<std::string>>{"p"}));
}

TEST(TallybirdBridge, VendorIdentifiersDifferByApplicationAndNeedAnIdentity) {
    TallyBirdBed bed;
    std::filesystem::path file = bed.root() / "machine-id";
    std::string a = platform::DesktopTallybirdPlugin::vendorId(file, "com.quillmoor.one");
    std::string b = platform::DesktopTallybirdPlugin::vendorId(file, "com.quillmoor.two");
    EXPECT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, platform::DesktopTallybirdPlugin::vendorId(file, "com.quillmoor.one"));
    EXPECT_EQ(a.find("5F1C0FFEE"), std::string::npos);  // the machine's own id stays inside
    EXPECT_EQ(platform::DesktopTallybirdPlugin::vendorId(bed.root() / "none", "x"), "");
    { std::ofstream empty(bed.root() / "blank"); }
    // A file without content is treated like the absent one: both calls return the same value and
    // neither throws.
    EXPECT_EQ(platform::DesktopTallybirdPlugin::vendorId(bed.root() / "blank", "x"), "");
}
