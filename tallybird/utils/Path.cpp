// The cross-promotion server's addresses.
#include "tallybird/utils/Path.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "tallybird/TallyBirdState.h"

#ifndef HS_PROMOTION_SERVER
// Builds the server's script and picture addresses from one base. That base is the build setting
// unless the application's state holds a non-empty replacement, and it is looked up again on each
// call, so setBase() affects addresses built afterwards.
#define HS_PROMOTION_SERVER "http://127.0.0.1:8765/"
#endif

namespace tallybird {
namespace {
const std::string BUILD_SETTING = HS_PROMOTION_SERVER;

// Empty while the application keeps the build setting.
std::string& replaced() {
    return platform::Application::instance().service<TallyBirdState>().serverBase;
}
}  // namespace

const std::string& Path::base() {
    const std::string& address = replaced();
    return address.empty() ? BUILD_SETTING : address;
}

std::string Path::script() {
    return base() + SCRIPT;
}

std::string Path::icon(const std::string& name) {
    return base() + PICTURES + name;
}

void Path::setBase(const std::string& base) {
    std::string& current = replaced();
    current = base;
    // An empty text has already cleared the replacement; back() below needs at least one
    // character.
    if (base.empty()) return;
    if (base.back() != '/') {
        current += '/';
        platform::Log::line("[TallyBird] server address " + base + " did not end in \"/\": using " +
                            current);
    }
}

}  // namespace tallybird
