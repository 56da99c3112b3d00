#include "platform/backends/GlDriverWarmUp.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

// Mesa's driver file: in the first folder a developer named, else in "dri" beside the library
// every Mesa GL carries; empty without Mesa.
std::string driverFile() {
    std::string folder;
    if (const char* named = std::getenv("LIBGL_DRIVERS_PATH"); named && *named) {
        std::string_view list(named);
        folder = std::string(list.substr(0, list.find(':')));
    } else if (void* glapi = dlopen("libglapi.so.0", RTLD_LAZY)) {
        Dl_info info{};
        void* symbol = dlsym(glapi, "_glapi_get_dispatch");
        if (symbol && dladdr(symbol, &info) != 0 && info.dli_fname) {
            std::string_view path(info.dli_fname);
            size_t slash = path.rfind('/');
            if (slash != std::string_view::npos)
                folder = std::string(path.substr(0, slash)) + "/dri";
        }
        dlclose(glapi);
    }
    return folder.empty() ? folder : folder + "/swrast_dri.so";
}

}  // namespace

GlDriverWarmUp::GlDriverWarmUp() {
    try {
        _loader = std::thread([this] {
            // Mesa loads its driver with these flags; a file that is not there loads nothing.
            std::string file = driverFile();
            if (!file.empty()) _driver = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the renderer loads the driver itself, as it always could.
    }
}

GlDriverWarmUp::~GlDriverWarmUp() {
    if (_loader.joinable()) _loader.join();
    if (_driver) dlclose(_driver);
}

}  // namespace platform
