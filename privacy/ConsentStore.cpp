/*
 * Loads and saves the interpreter's script and consent values in one named store of the
 * application. The store is looked up on each call, so no reference to it is held in between.
 */
#include "privacy/ConsentStore.h"

#include <utility>

#include "platform/app/Application.h"
#include "platform/storage/Storage.h"

namespace privacy {
using platform::Value;

ConsentStore::ConsentStore(platform::Application& app, std::string name)
    : _app(app), _name(std::move(name)) {}

platform::KeyValueStore& ConsentStore::store() const {
    return _app.service<platform::Storage>().store(_name);
}

void ConsentStore::load(std::string& script, Value::Map& values) const {
    platform::KeyValueStore& kv = store();
    const Value& settings = kv.get("defaultSettingsData");
    if (settings.kind() == Value::Kind::Text) script = settings.asText();
    const Value& level = kv.get("level");
    if (level.kind() == Value::Kind::Map) values = level.asMap();
}

void ConsentStore::saveScript(const std::string& script) {
    store().set("defaultSettingsData", Value(script));
}

void ConsentStore::saveValues(const Value::Map& values) {
    // The map is written whole, so a name that is no longer in `values` does not survive in the
    // stored entry.
    store().set("level", Value(values));
}

}  // namespace privacy
