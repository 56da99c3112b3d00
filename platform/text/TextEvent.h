#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform {

// Raised by a text field when its text asks for something: a tap on an "event:NAME" link
// raises LINK with the text NAME. It bubbles, so a screen can listen for all its fields.
class TextEvent : public Event {
  public:
    static constexpr const char* LINK = "link";

    TextEvent(std::string type, std::string text, bool bubbles = true)
        : Event(std::move(type), bubbles), _text(std::move(text)) {}

    const std::string& text() const { return _text; }

  private:
    std::string _text;
};

}  // namespace platform
