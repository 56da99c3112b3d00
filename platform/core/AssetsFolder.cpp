// Finding the assets from where the running program lies.
#include "platform/core/AssetsFolder.h"

#include <system_error>

namespace platform {

std::filesystem::path AssetsFolder::find() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path folder = exe.parent_path();
        fs::path beside = folder / "assets";
        if (fs::is_directory(beside / "library", ec)) return beside;
#ifdef HS_INSTALLED_ASSETS
        // Wherever the installation was moved to, the assets keep their place beside bin/.
        fs::path installed = (folder / HS_INSTALLED_ASSETS).lexically_normal();
        if (fs::is_directory(installed / "library", ec)) return installed;
#endif
    }
    return fs::path(HS_SOURCE_DIR) / "assets";
}

}  // namespace platform
