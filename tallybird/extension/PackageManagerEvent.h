#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace tallybird::extension {

// The native side's report that a package left the device.
class PackageManagerEvent : public platform::Event {
  public:
    static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";

    explicit PackageManagerEvent(std::string type, bool bubbles = false, bool cancelable = false,
                                 std::optional<std::string> package = std::nullopt)
        : Event(std::move(type), bubbles, cancelable), packageName(std::move(package)) {}

    // A fresh event with the same type, package name and flags.
    std::unique_ptr<PackageManagerEvent> clone() const {
        return std::make_unique<PackageManagerEvent>(type(), bubbles(), cancelable(), packageName);
    }

    // None when the notice named no package.
    std::optional<std::string> packageName;
};

}  // namespace tallybird::extension
