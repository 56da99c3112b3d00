// The registry of native extension sides, filled with this system's own.
#include "platform/native/NativeExtensions.h"

#include "platform/native/DesktopTallybirdPlugin.h"

namespace platform {

NativeExtensions::NativeExtensions(Application& app) {
    add(DesktopTallybirdPlugin::CONTEXT_ID, [&app] { return DesktopTallybirdPlugin::make(app); });
}

void NativeExtensions::add(const std::string& id, Factory factory) {
    // Calling an empty std::function throws, so none is stored and make() can invoke what it finds
    // unchecked.
    if (!factory) {
        _factories.erase(id);
        return;
    }
    _factories[id] = std::move(factory);
}

std::unique_ptr<NativeExtension> NativeExtensions::make(std::string_view id) const {
    auto it = _factories.find(id);
    if (it == _factories.end()) return nullptr;
    return it->second();
}

}  // namespace platform
