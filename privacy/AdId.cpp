/*
 * Asks the platform's extension for the advertising identifier, keeps the answer in a single AdId
 * and announces it on a dispatcher shared by the whole class. The dispatcher lives beside the
 * instance, not in it, so listeners can be added before init(), and must be if they are to hear an
 * announcement made inside it.
 */
#include "privacy/AdId.h"

#include <memory>
#include <stdexcept>

#include "platform/ads/AdvertisingIdentifier.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace privacy {
using namespace platform;

namespace {
struct Singleton {
    std::unique_ptr<AdId> owner;
    AdId* ins = nullptr;  // set by the constructor, so that a synchronous answer can reach it
    bool constructing = false;
    EventDispatcher dispatcher;
};
// Never taken down at exit: the start-up and the identifier are reached from each other and
// from the application until the very end, in no order that static destruction would keep.
Singleton& singleton() {
    static Singleton& s = *new Singleton;
    return s;
}
}  // namespace

AdId& AdId::init() {
    Singleton& s = singleton();
    if (!s.ins) {
        s.constructing = true;
        try {
            // The owner is filled only once the constructor has returned; until then a listener
            // called from inside it reaches the object through ins.
            s.owner.reset(new AdId());
        } catch (...) {
            s.constructing = false;
            // The constructor may have published itself in ins before throwing. Clearing it avoids
            // a dangling pointer and lets a later init() try again.
            s.ins = nullptr;
            throw;
        }
    }
    return *s.ins;
}

AdId& AdId::instance() {
    if (!singleton().ins) throw std::logic_error("Call init method first");
    return *singleton().ins;
}

bool AdId::isSupported() {
    return Application::instance().service<AdvertisingIdentifier>().isSupported();
}

void AdId::resetForTests() {
    singleton().owner.reset();
    singleton().ins = nullptr;
    singleton().dispatcher.removeEventListeners(IDFA_RECEIVED);
}

AdId::AdId() {
    Singleton& s = singleton();
    if (!s.constructing) throw std::logic_error("Instantiate with init() first");
    // Lowered at once, so the permission covers this one construction and a direct one later still
    // throws.
    s.constructing = false;
    s.ins = this;

    AdvertisingIdentifier& extension = Application::instance().service<AdvertisingIdentifier>();
    extension.init("");
    if (extension.isSupported()) {
        Log::line("IDFA is supported true " + extension.version());
        // An instance dropped by resetForTests() may have left a handler here that captured its
        // this pointer; it must go before the new one is added.
        extension.removeEventListeners(AdvertisingIdentifier::COMPLETE);
        extension.addEventListener(AdvertisingIdentifier::COMPLETE, [this](Event& e) {
            auto& answer = static_cast<AdvertisingIdentifier::Completed&>(e);
            Log::line("identifier: " + answer.id());
            Log::line(std::string("limit ad tracking: ") +
                      (answer.limitAdTracking() ? "true" : "false"));
            // Both values are stored before the dispatch, because listeners read them back through
            // instance().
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
    return singleton().dispatcher.addEventListener(type, std::move(listener), useCapture, priority);
}

void AdId::removeEventListener(std::string_view, ListenerId listener, bool) {
    singleton().dispatcher.removeEventListener(listener);
}

bool AdId::dispatchEvent(Event& event) {
    return singleton().dispatcher.dispatchEvent(event);
}

bool AdId::hasEventListener(std::string_view type) {
    return singleton().dispatcher.hasEventListener(type);
}

bool AdId::willTrigger(std::string_view type) {
    return hasEventListener(type);
}

}  // namespace privacy
