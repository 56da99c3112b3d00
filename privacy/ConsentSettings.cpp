#include "privacy/ConsentSettings.h"

#include "platform/core/Log.h"

#ifndef HS_CONSENT_SERVER
#define HS_CONSENT_SERVER "http://127.0.0.1:8765/"
#endif
#ifndef HS_PRIVACY_PAGE
#define HS_PRIVACY_PAGE HS_CONSENT_SERVER "privacy.mobile.html"
#endif

namespace privacy {
namespace {
struct Addresses {
    std::string base = HS_CONSENT_SERVER;
    std::string page = HS_PRIVACY_PAGE;
};
Addresses& addresses() {
    static Addresses a;
    return a;
}
}  // namespace

const std::string& ConsentSettings::serverBase() {
    return addresses().base;
}

const std::string& ConsentSettings::privacyPageUrl() {
    return addresses().page;
}

void ConsentSettings::setServerBase(const std::string& base) {
    Addresses& a = addresses();
    if (base.empty()) {
        a = Addresses();
        return;
    }
    a.base = base;
    if (a.base.back() != '/') {
        a.base += '/';
        platform::Log::line("[ConsentSettings] server address " + base +
                            " did not end in \"/\": using " + a.base);
    }
    a.page = a.base + "privacy.mobile.html";
}

}  // namespace privacy
