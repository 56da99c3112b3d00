#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform {

// A notice from the native side of an extension: a code naming what happened and a level
// text whose meaning the code decides (an error text, a JSON object).
class StatusEvent : public Event {
  public:
    static constexpr const char* STATUS = "status";

    StatusEvent(std::string code, std::string level)
        : Event(STATUS), _code(std::move(code)), _level(std::move(level)) {}
    const std::string& code() const { return _code; }
    const std::string& level() const { return _level; }

  private:
    std::string _code;
    std::string _level;
};

}  // namespace platform
