#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// The outcome of a web request. "complete" carries the answer's bytes and HTTP status;
// "ioError" carries a reason for the log ("refused", "timeout", "HTTP 500", "truncated body"...)
// and, when the server answered at all, its status and body.
class WebEvent : public Event {
  public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";

    WebEvent(std::string type, int status, std::shared_ptr<const std::string> body,
             std::string reason)
        : Event(std::move(type)),
          _status(status),
          _body(std::move(body)),
          _reason(std::move(reason)) {}

    // 0 when no HTTP answer came.
    int status() const { return _status; }
    // The bytes as received; they need not be text.
    const std::string& body() const { return *_body; }
    const std::string& reason() const { return _reason; }

  private:
    int _status;
    std::shared_ptr<const std::string> _body;
    std::string _reason;
};

}  // namespace platform
