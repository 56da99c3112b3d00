// The client's local store.
#include "tallybird/utils/Data.h"

#include "platform/storage/Storage.h"

namespace tallybird {
namespace {
// Passes saves, loads and clears to one named key-value store. The store is fetched from the
// running application at each call and not held here, so every call needs an Application instance.
platform::KeyValueStore& store() {
    return platform::Application::instance().service<platform::Storage>().store(Data::STORE);
}
}  // namespace

void Data::save(const std::string& name, const platform::Value& value) {
    store().set(name, value);
}

std::optional<platform::Value> Data::load(const std::string& name) {
    platform::KeyValueStore& s = store();
    if (!s.contains(name)) return std::nullopt;
    return s.get(name);
}

void Data::clear() {
    store().clear();
}

}  // namespace tallybird
