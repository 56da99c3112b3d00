// The consent values, read from the consent start-up and the privacy controller.
#include "tallybird/TallyBirdConsent.h"

#include <stdexcept>

#include "privacy/BootUp.h"
#include "privacy/PrivacyPolicy.h"

namespace tallybird {

// A std::logic_error from the consent start-up counts as no permission, so the caller gets false
// instead of an exception.
bool TallyBirdConsent::isIBA() const {
    try {
        return privacy::BootUp::instance().isIBA();
    } catch (const std::logic_error&) {
        return false;
    }
}

std::optional<std::string> TallyBirdConsent::advertiserId() const {
    try {
        const std::string& id = privacy::BootUp::instance().advertiserId();
        // An empty identifier becomes none, which leaves callers a single test for absence.
        if (id.empty()) return std::nullopt;
        return id;
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

platform::Value TallyBirdConsent::intAge() const {
    try {
        // Called just to see whether it throws; the value itself comes from PrivacyPolicy.
        privacy::BootUp::instance();
    } catch (const std::logic_error&) {
        return {};
    }
    return privacy::PrivacyPolicy::INS().getGlobalValue("int_age");
}

}  // namespace tallybird
