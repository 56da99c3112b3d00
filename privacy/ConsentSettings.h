#pragma once

#include <string>

#include "platform/app/Application.h"

namespace privacy {

// Where the consent layer's servers are: build settings (HS_CONSENT_SERVER, HS_PRIVACY_PAGE;
// by default the local development server that ./run starts), or the run-time setting that the
// game's options and the tests give. The setting belongs to the application, so the next one
// starts from the build settings again.
class ConsentSettings : public platform::Service {
  public:
    explicit ConsentSettings(platform::Application& app);

    // Ends in a slash: "consent.php" and "cookie.privacy.php" are appended to it.
    static const std::string& serverBase();
    // The privacy page; its path ends in "privacy.mobile.html".
    static const std::string& privacyPageUrl();

    // Both addresses on `base` (the game's run-time setting); a missing final "/" is added and
    // logged. An empty text restores the build settings.
    static void setServerBase(const std::string& base);

  private:
    static ConsentSettings& running();

    std::string _base;
    std::string _page;
};

}  // namespace privacy
