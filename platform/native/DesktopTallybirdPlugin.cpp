// The maker's native extension as a desktop can offer it.
#include "platform/native/DesktopTallybirdPlugin.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/app/Application.h"

namespace platform {
namespace {
// The sides alive now, of whichever application, so that a removal reaches its own.
std::vector<DesktopTallybirdPlugin*>& liveSides() {
    static std::vector<DesktopTallybirdPlugin*> live;
    return live;
}

std::string trimmed(std::string text) {
    // std::isspace is undefined for negative values, hence the unsigned char parameter.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() of the reverse iterator points just past the last character to keep. Text of spaces
    // only is already empty by now, and this erases nothing.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// The first candidate that is a regular file wins. With neither present the path is empty,
// vendorId() cannot open it, and call() ends in an exception.
std::filesystem::path systemIdentityFile() {
    for (const char* candidate : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}
}  // namespace

DesktopTallybirdPlugin::DesktopTallybirdPlugin(Application& app) : _app(app) {
    liveSides().push_back(this);
}

DesktopTallybirdPlugin::~DesktopTallybirdPlugin() {
    auto& live = liveSides();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::unique_ptr<NativeExtension> DesktopTallybirdPlugin::make(Application& app) {
    if (!app.device().tallybirdPlugin) return nullptr;
    return std::make_unique<DesktopTallybirdPlugin>(app);
}

// Only the first line of the file counts, without its surrounding spaces. The application
// identifier is the HMAC key and the machine identity the message, so the same pair gives the same
// result each time. Changing the key, the hash or the cut below would change the identifiers
// applications get.
std::string DesktopTallybirdPlugin::vendorId(const std::filesystem::path& file,
                                             const std::string& applicationId) {
    std::ifstream in(file);
    std::string identity;
    if (!in || !std::getline(in, identity)) return {};
    identity = trimmed(identity);
    if (identity.empty()) return {};
    // Keyed by the application, as the system's own advice for machine identifiers asks.
    gchar* mac = g_compute_hmac_for_string(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(applicationId.data()),
        applicationId.size(), identity.c_str(), gssize(identity.size()));
    std::string hex = mac ? mac : "";
    g_free(mac);
    // SHA-256 gives 64 hexadecimal digits. The pieces start at 0, 8, 12, 16 and 20 and take 8 + 4
    // + 4 + 4 + 12 = 32 of them; the rest is dropped.
    if (hex.size() < 32) return {};
    for (char& c : hex) c = char(std::toupper(static_cast<unsigned char>(c)));
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20, 12);
}

Value DesktopTallybirdPlugin::call(const std::string& function, const Value::List& args) {
    if (function == "isSupported") return true;
    if (function == "version") return NATIVE_VERSION;
    if (function == "implementation") return IMPLEMENTATION;
    if (function == "deviceUniqueId") {
        std::string kind = args.empty() ? "" : args.front().asText();
        if (kind != "vendor") throw std::runtime_error("deviceUniqueId: unknown kind " + kind);
        const DeviceInfo& device = _app.device();
        std::filesystem::path file = device.machineIdentityFile.value_or(systemIdentityFile());
        std::string id = vendorId(file, device.applicationId);
        if (id.empty()) throw std::runtime_error("deviceUniqueId: the machine has no identity");
        return id;
    }
    if (function == "addEventListener") {
        std::string name = args.empty() ? "" : args.front().asText();
        if (name != PACKAGE_REMOVED) throw std::runtime_error("addEventListener: " + name);
        _reportRemovals = true;
        return {};
    }
    throw std::runtime_error("no native function " + function);
}

bool DesktopTallybirdPlugin::removePackage(Application& app, const std::string& package) {
    auto& installed = app.device().installedPackages;
    auto it = std::find(installed.begin(), installed.end(), package);
    if (it == installed.end()) return false;
    installed.erase(it);
    std::string level = nlohmann::json{{"packageName", package}}.dump();
    for (DesktopTallybirdPlugin* plugin : liveSides())
        if (&plugin->_app == &app && plugin->_reportRemovals)
            plugin->notify(PACKAGE_REMOVED, level);
    return true;
}

}  // namespace platform
