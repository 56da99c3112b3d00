#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"

namespace platform {

// The device's advertising identifier, as the mobile systems offer it. A desktop has none, so
// here the service reports itself unsupported; a device that names one (DeviceInfo::advertisingId,
// as tests act out a phone) has it answered.
//   [x] init with an application key, support flag and version (for the log)
//   [x] one asynchronous request, answered on a later tick by a Completed event
//   [ ] any real system identifier (there is none on desktop)
class AdvertisingIdentifier : public Service, public EventDispatcher {
  public:
    static constexpr const char* COMPLETE = "advertisingIdentifierComplete";

    // The answer: the identifier and whether the user asked to limit ad tracking.
    class Completed : public Event {
      public:
        Completed(std::string id, bool limitAdTracking)
            : Event(AdvertisingIdentifier::COMPLETE),
              _id(std::move(id)),
              _limitAdTracking(limitAdTracking) {}
        const std::string& id() const { return _id; }
        bool limitAdTracking() const { return _limitAdTracking; }

      private:
        std::string _id;
        bool _limitAdTracking;
    };

    using Device = DeviceInfo::AdvertisingId;

    explicit AdvertisingIdentifier(Application& app);

    void init(std::string_view applicationKey);
    bool isSupported() const { return _device.has_value(); }
    std::string version() const;
    // Answers with a Completed event during the next tick; nothing when unsupported.
    void requestIdentifier();

  private:
    Application& _app;
    std::optional<Device> _device;
    std::string _key;
};

}  // namespace platform
