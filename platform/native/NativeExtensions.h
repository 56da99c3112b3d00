#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/native/NativeExtension.h"

namespace platform {

// The native extensions this system has, by context identifier. Reach it with
// app.service<NativeExtensions>(); it starts with the desktop sides of ours
// ("com.tallybird.Plugin", DesktopTallybirdPlugin).
class NativeExtensions : public Service {
  public:
    // Null when the native side cannot be made (the context fails to be created).
    using Factory = std::function<std::unique_ptr<NativeExtension>()>;

    explicit NativeExtensions(Application& app);

    // Replaces the side registered under `id`; an empty factory removes it.
    void add(const std::string& id, Factory factory);
    // A new native side, or null when there is none for `id` or it could not be made.
    std::unique_ptr<NativeExtension> make(std::string_view id) const;

  private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace platform
