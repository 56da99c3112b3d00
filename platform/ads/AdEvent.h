#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform {

// The signals of the ad objects of an AdNetwork. An error carries the network's code as sent
// (not interpreted); a reward carries the amount and type the network granted.
class AdEvent : public Event {
  public:
    static constexpr const char* LOADED = "adLoaded";
    static constexpr const char* ERROR = "adError";
    static constexpr const char* OPENED = "adOpened";
    static constexpr const char* CLOSED = "adClosed";
    static constexpr const char* LEFT_APPLICATION = "adLeftApplication";
    static constexpr const char* VIDEO_STARTED = "adVideoStarted";
    static constexpr const char* REWARD = "adReward";

    // Codes the networks use for the common failures.
    static constexpr int ERROR_INTERNAL = 0;
    static constexpr int ERROR_INVALID_REQUEST = 1;
    static constexpr int ERROR_NETWORK = 2;
    static constexpr int ERROR_NO_FILL = 3;

    explicit AdEvent(std::string type, int errorCode = 0, double rewardAmount = 0,
                     std::string rewardType = {})
        : Event(std::move(type)),
          _errorCode(errorCode),
          _rewardAmount(rewardAmount),
          _rewardType(std::move(rewardType)) {}

    int errorCode() const { return _errorCode; }
    double rewardAmount() const { return _rewardAmount; }
    const std::string& rewardType() const { return _rewardType; }

  private:
    int _errorCode;
    double _rewardAmount;
    std::string _rewardType;
};

}  // namespace platform
