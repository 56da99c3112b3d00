// The native bridge: one instance per application, over the extension context.
#include "tallybird/extension/Tallybird.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/StatusEvent.h"
#include "tallybird/extension/PackageManagerEvent.h"

namespace tallybird::extension {
namespace {
// The application owns the instance, so a new application starts without one.
class BridgeHolder : public platform::Service {
  public:
    // The application's service lookup makes this object; the bridge inside stays null until
    // Tallybird::service() fills it.
    explicit BridgeHolder(platform::Application&) {}
    std::unique_ptr<Tallybird> instance;
};

// Looked up on every call and not cached, so the result follows the current application.
BridgeHolder& holder() {
    return platform::Application::instance().service<BridgeHolder>();
}

// Tells the constructor that service() is calling. The constructor has to be public for
// make_unique, so this flag is what guards it.
bool& constructing() {
    static bool flag = false;
    return flag;
}
}  // namespace

// The flag is up only while the constructor runs and is lowered on both ways out. If construction
// throws, the instance stays null, so a later call starts afresh.
Tallybird& Tallybird::service() {
    BridgeHolder& h = holder();
    if (!h.instance) {
        constructing() = true;
        try {
            h.instance = std::make_unique<Tallybird>();
        } catch (...) {
            constructing() = false;
            throw;
        }
        constructing() = false;
    }
    return *h.instance;
}

void Tallybird::init(const std::string&) {
    service();
}

// Asking creates the bridge if there is none yet.
bool Tallybird::isSupported() {
    return service()._context->call("isSupported").asBool();
}

Tallybird::Tallybird() {
    if (!constructing())
        throw std::logic_error(
            "The singleton has already been created. Use Tallybird.service to access the "
            "functionality");
    _context = platform::ExtensionContext::createExtensionContext(EXT_CONTEXT_ID);
    if (!_context) throw std::runtime_error("The native extension context could not be created");
    // The listener captures a bare this, so dispose() removes it by the saved id before the object
    // is destroyed.
    _statusId = _context->addEventListener(platform::StatusEvent::STATUS,
                                           [this](platform::Event& e) { onStatus(e); });
}

Tallybird::~Tallybird() {
    if (_context) _context->dispose();
}

// Both a failed call and an answer that cannot be read as text, if reported as a std::exception,
// end in the default.
std::string Tallybird::nativeVersion() const {
    try {
        return _context->call("version").asText();
    } catch (const std::exception&) {
        return VERSION_DEFAULT;
    }
}

std::string Tallybird::implementation() const {
    try {
        return _context->call("implementation").asText();
    } catch (const std::exception&) {
        return IMPLEMENTATION_DEFAULT;
    }
}

std::string Tallybird::uniqueId(const std::string& type) const {
    return _context->call("deviceUniqueId", {platform::Value(type)}).asText();
}

platform::ListenerId Tallybird::addEventListener(const std::string& type,
                                                 platform::Listener listener, bool useCapture,
                                                 int priority) {
    // The listener is registered before the native side is asked, so the returned id is valid even
    // if that request fails. Each further listener of this type repeats the request.
    platform::ListenerId id =
        EventDispatcher::addEventListener(type, std::move(listener), useCapture, priority);
    if (type == PackageManagerEvent::PACKAGE_REMOVED) {
        try {
            _context->call("addEventListener", {platform::Value(type)});
        } catch (const std::exception&) {
        }
    }
    return id;
}

void Tallybird::dispose() {
    if (_context) {
        _context->removeEventListener(_statusId);
        _context->dispose();
    }
    // The holder is fetched first because it outlives this object. The pointer comparison keeps
    // the reset from destroying another application's bridge. References obtained from service()
    // are dead after this, and the next service() call builds a new instance.
    BridgeHolder& h = holder();
    // Resetting destroys this object: nothing may touch it afterwards.
    if (h.instance.get() == this) h.instance.reset();
}

// A notice that cannot be read is dropped: the native side must never break the game.
void Tallybird::onStatus(platform::Event& event) {
    // The cast relies on this handler being registered for STATUS alone. Codes other than the two
    // below are ignored.
    auto& status = static_cast<platform::StatusEvent&>(event);
    try {
        if (status.code() == "extension:error") {
            ErrorEvent error(status.level());
            dispatchEvent(error);
        } else if (status.code() == PackageManagerEvent::PACKAGE_REMOVED) {
            // Malformed JSON throws and drops the notice, but valid JSON without a string
            // "packageName" still dispatches. So {"packageName":"a.b"} reports "a.b", {} reports a
            // removal with no name, and a lone { reports nothing.
            nlohmann::json level = nlohmann::json::parse(status.level());
            std::optional<std::string> name;
            if (level.is_object() && level.contains("packageName") &&
                level["packageName"].is_string())
                name = level["packageName"].get<std::string>();
            PackageManagerEvent removed(PackageManagerEvent::PACKAGE_REMOVED, false, false, name);
            // Dispatched inside the try, so a std::exception coming out of the dispatch is
            // swallowed as well.
            dispatchEvent(removed);
        }
    } catch (const std::exception&) {
    }
}

}  // namespace tallybird::extension
