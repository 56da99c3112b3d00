#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Facts about the device the game runs on. The backend fills them from the system; tests set
// them to act out other devices (an Android phone of a given size, say).
struct DeviceInfo {
    // How a device service beyond the runtime's own (the photo album, the wallpaper setter)
    // behaves here. A desktop has neither; tests act out a phone whose service completes each
    // request, reports an error, or never answers at all.
    enum class Reply { Absent, Completes, Fails, Silent };

    // The advertising identifier a phone offers, and whether its user asked to limit ad
    // tracking.
    struct AdvertisingId {
        std::string id;
        bool limitAdTracking = false;
    };

    std::string manufacturer;
    // The first three letters of the runtime's system code: "LNX", "AND", "IOS", "WIN", "MAC".
    std::string osCode = "LNX";
    // Runtime version string, which starts with the system code ("LNX 1,0,0,0").
    std::string version = "LNX 1,0,0,0";
    // Language code as the system gives it ("en", "de", "zh-CN").
    std::string language = "en";
    int screenWidth = 1280;
    int screenHeight = 768;
    double screenDpi = 96;
    std::string applicationId = "com.quillmoor.horsestable";

    // The runtime offers the application services (a file system, application signals), as
    // every installed build does; false acts out a runtime that only has key-value stores.
    bool nativeApplication = true;
    Reply photoAlbum = Reply::Absent;
    Reply wallpaper = Reply::Absent;
    // Which store installed the application, as the system names it ("com.android.vending");
    // empty when no store did (a desktop build from source).
    std::string installerStore;
    // How long one tick may wait, in all, for pictures being decoded that were asked for on an
    // earlier tick (Pictures); what is not ready by then comes on a later tick. Tests that want
    // every small picture on the very next tick raise it.
    double pictureWaitMs = 4;
    // The PEM file of the certificate authorities https trusts; empty: libcurl's own default.
    std::string certificateBundle;

    // Where the application's folders are: the system's own when empty; otherwise "private",
    // "documents" and "home" under it (tests keep away from the real home this way).
    std::filesystem::path storageRoot;
    // Whether the system's network interfaces are watched for changes; without it only the
    // backend's own notices report a change (tests that must not see the machine's network move).
    bool watchesNetwork = true;
    // The advertising identifier of the device; a desktop has none.
    std::optional<AdvertisingId> advertisingId;
    // The maker's native extension: whether its context can be made, the file the machine's
    // identity is read from (the system's own when none is named) and the packages installed
    // beside the game.
    bool tallybirdPlugin = true;
    std::optional<std::filesystem::path> machineIdentityFile;
    std::vector<std::string> installedPackages;

    // Phones and tablets: the systems whose keys, links and windows the game's rules were made
    // for. A desktop differs where a rule only makes sense on a handheld device.
    bool handheld() const { return osCode == "AND" || osCode == "IOS"; }

    // Reads manufacturer, language and screen from the system this process runs on.
    static DeviceInfo fromSystem();
    // "de_DE.UTF-8" -> "de-DE"; "C", "POSIX" and nothing -> "en".
    static std::string languageFromLocale(const std::string& locale);
};

}  // namespace platform
