#pragma once

#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"

namespace privacy {

// The device's advertising identifier, taken once per application from the platform's
// extension. The instance and the class-wide dispatcher belong to the running application (a
// service of it), so a new application starts without either. IDFA_RECEIVED goes out on the
// class-wide dispatcher when it is known: at once, inside init(),
// when the extension is missing, else when the extension answers.
class AdId {
  public:
    static constexpr const char* IDFA_RECEIVED = "IDFA_RECEIVED";

    static AdId& init();
    // Throws std::logic_error "Call init method first" before init().
    static AdId& instance();
    static bool isSupported();

    // Only init() may construct: anything else throws "Instantiate with init() first".
    AdId();
    AdId(const AdId&) = delete;
    AdId& operator=(const AdId&) = delete;

    const std::string& id() const { return _id; }
    // True when the user HAS asked to limit ad tracking (the extension's flag as it is).
    bool trackingEnabled() const { return _trackingEnabled; }

    // The one class-wide dispatcher. Listeners are plain functions, so `useWeakReference` has
    // nothing to weaken and is accepted only for the callers' sake.
    static platform::ListenerId addEventListener(std::string_view type, platform::Listener listener,
                                                 bool useCapture = false, int priority = 0,
                                                 bool useWeakReference = false);
    static void removeEventListener(std::string_view type, platform::ListenerId listener,
                                    bool useCapture = false);
    static bool dispatchEvent(platform::Event& event);
    static bool hasEventListener(std::string_view type);
    static bool willTrigger(std::string_view type);

  private:
    class Owner;
    static Owner& owner();

    std::string _id;
    bool _trackingEnabled = false;
};

}  // namespace privacy
