#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace platform {

// The native side of one extension, as this system provides it: functions called by name and
// notices sent back. What a mobile runtime would load from the extension's native library is,
// on this system, a small class of ours registered with NativeExtensions.
class NativeExtension {
  public:
    using Notify = std::function<void(const std::string& code, const std::string& level)>;

    virtual ~NativeExtension() = default;

    // The answer of a native function; throws std::runtime_error when the function is unknown
    // or fails, as a native call that raises.
    virtual Value call(const std::string& function, const Value::List& args) = 0;

    // Where notices go; set by the context that owns this side.
    void setNotify(Notify notify) { _notify = std::move(notify); }

  protected:
    void notify(const std::string& code, const std::string& level) {
        if (_notify) _notify(code, level);
    }

  private:
    Notify _notify;
};

}  // namespace platform
