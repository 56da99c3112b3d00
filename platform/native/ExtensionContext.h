#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "platform/native/NativeExtension.h"

namespace platform {

// The script side's handle on one native extension: calls its functions and dispatches its
// notices as StatusEvents ("status"), always on a later tick, between ticks, never from inside
// the native code's own call.
class ExtensionContext : public EventDispatcher {
  public:
    // Null when this system has no native side for `id` or it could not be made.
    static std::shared_ptr<ExtensionContext> createExtensionContext(std::string_view id);

    explicit ExtensionContext(std::unique_ptr<NativeExtension> native);
    ~ExtensionContext() override;

    // Throws std::runtime_error when the function fails or the context is disposed.
    Value call(const std::string& function, const Value::List& args = {});
    // Releases the native side: no call or notice afterwards.
    void dispose();
    bool disposed() const { return !_native; }

  private:
    std::unique_ptr<NativeExtension> _native;
    // Lets a queued notice find out that its context is gone.
    std::shared_ptr<ExtensionContext*> _self = std::make_shared<ExtensionContext*>(this);
};

}  // namespace platform
