#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"

namespace platform {
class ExtensionContext;
class Event;
}  // namespace platform

namespace tallybird::extension {

// The script side of the maker's native extension "com.tallybird.Plugin": the device's vendor
// identifier and, once asked, reports of removed packages (as PackageManagerEvent). One
// instance per application, made by service() or init() and kept until dispose(); the native
// side's notices arrive between ticks.
class Tallybird : public platform::EventDispatcher {
  public:
    static constexpr const char* EXT_CONTEXT_ID = "com.tallybird.Plugin";
    static constexpr const char* VERSION = "1.1.129";
    static constexpr const char* VERSION_DEFAULT = "0";
    static constexpr const char* IMPLEMENTATION_DEFAULT = "unknown";
    static constexpr const char* VENDOR = "vendor";
    // Dispatched with an ErrorEvent-like text for the native side's "extension:error".
    static constexpr const char* ERROR = "error";

    // The instance, made on first use. Throws std::runtime_error "The native extension context
    // could not be created" when the native side is missing; the next call tries again.
    static Tallybird& service();
    // Makes the instance; the key is not used.
    static void init(const std::string& gameKey = "");
    // The native answer to "isSupported"; throws as service() does.
    static bool isSupported();

    // Only service() may construct: anything else throws "The singleton has already been
    // created. Use Tallybird.service to access the functionality".
    Tallybird();
    ~Tallybird() override;

    std::string version() const { return VERSION; }
    // "0" when the native call fails.
    std::string nativeVersion() const;
    // "unknown" when the native call fails.
    std::string implementation() const;
    // The native answer to "deviceUniqueId"; throws when the native side fails.
    std::string uniqueId(const std::string& type = VENDOR) const;

    // For "packagemanager:packageremoved" also asks the native side to report removals (a
    // failure there is ignored).
    platform::ListenerId addEventListener(const std::string& type, platform::Listener listener,
                                          bool useCapture = false, int priority = 0);
    // Stops listening to the native side, releases it and forgets the instance.
    void dispose();

    // The text of an "extension:error" notice, on an ERROR event.
    class ErrorEvent;

  private:
    void onStatus(platform::Event& event);

    std::shared_ptr<platform::ExtensionContext> _context;
    platform::ListenerId _statusId = 0;
};

class Tallybird::ErrorEvent : public platform::Event {
  public:
    explicit ErrorEvent(std::string message) : Event(Tallybird::ERROR), text(std::move(message)) {}
    std::string text;
};

}  // namespace tallybird::extension
