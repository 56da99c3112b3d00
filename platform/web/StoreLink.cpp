// Turning store links into their web pages where no store app exists.
#include "platform/web/StoreLink.h"

#include "platform/core/Log.h"
#include "platform/web/ExternalOpener.h"
#include "platform/web/UrlEncoding.h"

namespace platform {
namespace {

constexpr std::string_view PLAY_STORE = "https://play.google.com/store/";

// Only `text` is folded to lower case, so `prefix` has to be given in lower case: "MARKET:x"
// matches "market:". A text shorter than the prefix does not match.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

}  // namespace

std::string StoreLink::webPageFor(std::string_view address) {
    if (startsWithNoCase(address, "market:")) {
        std::string_view rest = address.substr(7);
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        // market://details?id=X and market://search?q=Y have the same paths on the web store,
        // under "apps/" for details.
        if (startsWithNoCase(rest, "details"))
            return std::string(PLAY_STORE) + "apps/" + std::string(rest);
        return std::string(PLAY_STORE) + std::string(rest);
    }
    if (startsWithNoCase(address, "itms-apps:")) {
        std::string_view rest = address.substr(10);
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        return "https://" + std::string(rest);
    }
    return std::string(address);
}

bool StoreLink::hasStoreApp(const DeviceInfo& device) {
    // The codes are compared exactly; any other value, an empty one included, counts as a system
    // without a store app.
    return device.osCode == "AND" || device.osCode == "IOS";
}

bool StoreLink::open(std::string_view address, const DeviceInfo& device,
                     ExternalOpener::Done done) {
    // Without a store app the link is rewritten before the opener sees it, so the opener judges
    // the address that is really opened.
    std::string target = hasStoreApp(device) ? std::string(address) : webPageFor(address);
    return ExternalOpener::open(target, std::move(done));
}

}  // namespace platform
