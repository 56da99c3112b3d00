#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/native/NativeExtension.h"

namespace platform {

class Application;

// The desktop side of the maker's native extension "com.tallybird.Plugin".
//   [x] "isSupported", "version", "implementation"
//   [x] "deviceUniqueId" of kind "vendor": a stable identifier made from the machine's
//       identity and the application identifier, so two applications get different ones and
//       the machine's own identifier never leaves it
//   [x] "addEventListener" for "packagemanager:packageremoved"
//   [ ] removed packages: a desktop has no package manager to watch, so none is ever
//       reported, except for the installed list a device names (DeviceInfo::installedPackages)
//       and takes games out of (removePackage)
// The device says whether the context can be made (DeviceInfo::tallybirdPlugin) and where the
// machine's identity is read (DeviceInfo::machineIdentityFile, else the system's own file).
class DesktopTallybirdPlugin : public NativeExtension {
  public:
    static constexpr const char* CONTEXT_ID = "com.tallybird.Plugin";
    static constexpr const char* NATIVE_VERSION = "1.0.0-desktop";
    static constexpr const char* IMPLEMENTATION = "desktop";
    static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";

    explicit DesktopTallybirdPlugin(Application& app);
    ~DesktopTallybirdPlugin() override;

    // Null while the device has no such extension.
    static std::unique_ptr<NativeExtension> make(Application& app);

    Value call(const std::string& function, const Value::List& args) override;

    // The vendor identifier for an application on the machine whose identity file is `file`:
    // upper-case hexadecimal in the 8-4-4-4-12 form. Empty when there is no identity to read.
    static std::string vendorId(const std::filesystem::path& file,
                                const std::string& applicationId);

    // The device took a package off: it leaves the application's installed list, and every
    // side of that application that listens hears of it. False for a package not installed.
    static bool removePackage(Application& app, const std::string& package);

  private:
    Application& _app;
    bool _reportRemovals = false;
};

}  // namespace platform
