/*
 * Keeps the server address and the privacy page address in a service of the running application,
 * filled from the build macros until setServerBase() replaces both together.
 */
#include "privacy/ConsentSettings.h"

#include "platform/core/Log.h"

#ifndef HS_CONSENT_SERVER
#define HS_CONSENT_SERVER "http://127.0.0.1:8765/"
#endif
#ifndef HS_PRIVACY_PAGE
// The two literals are joined by the compiler, so HS_CONSENT_SERVER has to be a string literal,
// and one that ends in "/", as no slash is added here.
#define HS_PRIVACY_PAGE HS_CONSENT_SERVER "privacy.mobile.html"
#endif

namespace privacy {

ConsentSettings::ConsentSettings(platform::Application&)
    : _base(HS_CONSENT_SERVER), _page(HS_PRIVACY_PAGE) {}

ConsentSettings& ConsentSettings::running() {
    return platform::Application::instance().service<ConsentSettings>();
}

const std::string& ConsentSettings::serverBase() {
    return running()._base;
}

const std::string& ConsentSettings::privacyPageUrl() {
    return running()._page;
}

void ConsentSettings::setServerBase(const std::string& base) {
    ConsentSettings& a = running();
    if (base.empty()) {
        a._base = HS_CONSENT_SERVER;
        a._page = HS_PRIVACY_PAGE;
        return;
    }
    a._base = base;
    // back() needs a text that is not empty, which the early return above ensures.
    if (a._base.back() != '/') {
        a._base += '/';
        platform::Log::line("[ConsentSettings] server address " + base +
                            " did not end in \"/\": using " + a._base);
    }
    a._page = a._base + "privacy.mobile.html";
}

}  // namespace privacy
