// A handle on a native extension: calls go straight through, notices wait for the next tick.
#include "platform/native/ExtensionContext.h"

#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/native/NativeExtensions.h"
#include "platform/native/StatusEvent.h"

namespace platform {

// Makes a native side by identifier, wraps it in a context and turns its notices into events. A
// notice travels from the callback set in the constructor, through the application's
// delayedCall(), to dispatchEvent(). Without a running application or a native side the result is
// null.
std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(std::string_view id) {
    Application* app = Application::current();
    if (!app) return nullptr;
    std::unique_ptr<NativeExtension> native = app->service<NativeExtensions>().make(id);
    if (!native) return nullptr;
    return std::make_shared<ExtensionContext>(std::move(native));
}

ExtensionContext::ExtensionContext(std::unique_ptr<NativeExtension> native)
    : _native(std::move(native)) {
    // The queued lambda can outlive the context, so it holds a weak pointer; the lock fails once
    // _self is destroyed with its owner.
    std::weak_ptr<ExtensionContext*> self = _self;
    _native->setNotify([self](const std::string& code, const std::string& level) {
        Application* app = Application::current();
        if (!app) return;
        app->delayedCall(0, [self, code, level] {
            auto alive = self.lock();
            // dispose() leaves the object alive, so notices queued before it are dropped here.
            if (!alive || (*alive)->disposed()) return;
            StatusEvent event(code, level);
            (*alive)->dispatchEvent(event);
        });
    });
}

ExtensionContext::~ExtensionContext() {
    dispose();
}

Value ExtensionContext::call(const std::string& function, const Value::List& args) {
    if (!_native) throw std::runtime_error("The extension context is disposed");
    return _native->call(function, args);
}

void ExtensionContext::dispose() {
    if (!_native) return;
    // Detached first, so a notice raised while the native side is destroyed goes nowhere.
    _native->setNotify(nullptr);
    _native.reset();
}

}  // namespace platform
