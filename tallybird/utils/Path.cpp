// The cross-promotion server's addresses.
#include "tallybird/utils/Path.h"

#include "platform/core/Log.h"

#ifndef HS_PROMOTION_SERVER
// Builds server addresses by appending fixed parts to one shared base text, so a change through
// setBase affects each address built afterwards but not those already handed out.
#define HS_PROMOTION_SERVER "http://127.0.0.1:8765/"
#endif

namespace tallybird {
namespace {
std::string& current() {
    static std::string address = HS_PROMOTION_SERVER;
    return address;
}
}  // namespace

const std::string& Path::base() {
    return current();
}

std::string Path::script() {
    return current() + SCRIPT;
}

std::string Path::icon(const std::string& name) {
    return current() + PICTURES + name;
}

void Path::setBase(const std::string& base) {
    if (base.empty()) {
        current() = HS_PROMOTION_SERVER;
        return;
    }
    // The other methods append without adding a separator, so the base must end in a slash.
    current() = base;
    if (base.back() != '/') {
        current() += '/';
        platform::Log::line("[TallyBird] server address " + base + " did not end in \"/\": using " +
                            current());
    }
}

}  // namespace tallybird
