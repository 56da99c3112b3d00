#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/NativeExtension.h"

namespace platform {

// The desktop side of the maker's native extension "com.tallybird.Plugin".
//   [x] "isSupported", "version", "implementation"
//   [x] "deviceUniqueId" of kind "vendor": a stable identifier made from the machine's
//       identity and the application identifier, so two applications get different ones and
//       the machine's own identifier never leaves it
//   [x] "addEventListener" for "packagemanager:packageremoved"
//   [ ] removed packages: a desktop has no package manager to watch, so none is ever
//       reported, except for the installed list that tests set and take games out of
class DesktopTallybirdPlugin : public NativeExtension {
  public:
    static constexpr const char* CONTEXT_ID = "com.tallybird.Plugin";
    static constexpr const char* NATIVE_VERSION = "1.0.0-desktop";
    static constexpr const char* IMPLEMENTATION = "desktop";
    static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";

    DesktopTallybirdPlugin();
    ~DesktopTallybirdPlugin() override;

    // Null while tests make the context fail.
    static std::unique_ptr<NativeExtension> make();

    Value call(const std::string& function, const Value::List& args) override;

    // The vendor identifier for an application on the machine whose identity file is `file`:
    // upper-case hexadecimal in the 8-4-4-4-12 form. Empty when there is no identity to read.
    static std::string vendorId(const std::filesystem::path& file,
                                const std::string& applicationId);

    // ---- For tests ------------------------------------------------------------------------
    // Contexts made afterwards fail to be created while this is false.
    static void setAvailableForTests(bool available);
    // Where the machine's identity is read; nothing restores the system's files.
    static void setIdentityFileForTests(std::optional<std::filesystem::path> file);
    // The packages that count as installed.
    static void setInstalledPackagesForTests(std::vector<std::string> packages);
    // Takes a package off the installed list and reports it to every side that listens.
    static bool removePackageForTests(const std::string& package);

  private:
    bool _reportRemovals = false;
};

}  // namespace platform
