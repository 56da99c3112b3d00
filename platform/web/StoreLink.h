// Store links of the promotion screens ("market:", "itms-apps:" or web addresses), opened
// through the runtime's link opener. A phone hands a store link to its store app; a desktop has
// none, so it opens the store's web page for the same game instead.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/DeviceInfo.h"
#include "platform/web/ExternalOpener.h"

namespace platform {

class StoreLink {
  public:
    // The web page of a store link: "market://details?id=X" becomes the Play Store page of X and
    // "itms-apps://host/path" becomes "https://host/path"; any other address is returned as it is.
    static std::string webPageFor(std::string_view address);
    // True for the systems that have a store app to take store links.
    static bool hasStoreApp(const DeviceInfo& device);
    // Opens the link outside the game (web and store schemes only, never through a shell).
    // False at once when it was refused; `done` hears later whether it opened (ExternalOpener).
    static bool open(std::string_view address, const DeviceInfo& device,
                     ExternalOpener::Done done = {});
};

}  // namespace platform
