/*
 * Asks the platform for the advertising identifier once per application and tells listeners when
 * the answer is in. The state sits in a service of the application: init() builds the object
 * there, and the constructor asks the extension and stores the answer before IDFA_RECEIVED goes
 * out. The event functions are static and work on the service's dispatcher, so a listener can be
 * added before init(), and must be if it is to hear an answer that comes inside init().
 */
#include "privacy/AdId.h"

#include <memory>
#include <stdexcept>

#include "platform/ads/AdvertisingIdentifier.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace privacy {
using namespace platform;

// The application's one identifier and the dispatcher its listeners wait on, which is there
// before the identifier is.
class AdId::Owner : public Service {
  public:
    explicit Owner(Application&) {}
    std::unique_ptr<AdId> made;
    AdId* ins = nullptr;  // set by the constructor, so that a synchronous answer can reach it
    // Set by init() and cleared by the constructor, which is public and has no other way to tell
    // init()'s call from a stray one.
    bool constructing = false;
    EventDispatcher dispatcher;
};

AdId::Owner& AdId::owner() {
    return Application::instance().service<Owner>();
}

AdId& AdId::init() {
    Owner& s = owner();
    if (!s.ins) {
        s.constructing = true;
        try {
            s.made.reset(new AdId());
        } catch (...) {
            s.constructing = false;
            // The constructor may have set `ins` before it threw; left in place, it would point at
            // a freed object and the next init() would return it.
            s.ins = nullptr;
            throw;
        }
    }
    return *s.ins;
}

AdId& AdId::instance() {
    if (!owner().ins) throw std::logic_error("Call init method first");
    return *owner().ins;
}

bool AdId::isSupported() {
    return Application::instance().service<AdvertisingIdentifier>().isSupported();
}

AdId::AdId() {
    Owner& s = owner();
    if (!s.constructing) throw std::logic_error("Instantiate with init() first");
    s.constructing = false;
    s.ins = this;

    AdvertisingIdentifier& extension = Application::instance().service<AdvertisingIdentifier>();
    extension.init("");
    if (extension.isSupported()) {
        Log::line("IDFA is supported true " + extension.version());
        // Listeners of an earlier attempt go first: one left by a constructor that threw would
        // hold a dead `this`.
        extension.removeEventListeners(AdvertisingIdentifier::COMPLETE);
        extension.addEventListener(AdvertisingIdentifier::COMPLETE, [this](Event& e) {
            auto& answer = static_cast<AdvertisingIdentifier::Completed&>(e);
            Log::line(std::string("identifier: ") + (answer.id().empty() ? "none" : "present"));
            Log::line(std::string("limit ad tracking: ") +
                      (answer.limitAdTracking() ? "true" : "false"));
            // Both values are stored before the event goes out, since listeners read them back
            // through instance().
            _id = answer.id();
            _trackingEnabled = answer.limitAdTracking();
            Event received{IDFA_RECEIVED};
            AdId::dispatchEvent(received);
        });
        extension.requestIdentifier();
    } else {
        Log::line("IDFA not supported");
        Event received{IDFA_RECEIVED};
        AdId::dispatchEvent(received);
    }
}

ListenerId AdId::addEventListener(std::string_view type, Listener listener, bool useCapture,
                                  int priority, bool) {
    return owner().dispatcher.addEventListener(type, std::move(listener), useCapture, priority);
}

// The id alone names the listener; the type and the capture flag are not looked at.
void AdId::removeEventListener(std::string_view, ListenerId listener, bool) {
    owner().dispatcher.removeEventListener(listener);
}

bool AdId::dispatchEvent(Event& event) {
    return owner().dispatcher.dispatchEvent(event);
}

bool AdId::hasEventListener(std::string_view type) {
    return owner().dispatcher.hasEventListener(type);
}

bool AdId::willTrigger(std::string_view type) {
    return hasEventListener(type);
}

}  // namespace privacy
