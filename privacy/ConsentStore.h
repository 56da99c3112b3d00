#pragma once

#include <string>

#include "platform/core/Value.h"

namespace platform {
class Application;
class KeyValueStore;
}  // namespace platform

namespace privacy {

// Where the interpreter keeps what outlasts a run, in the application's local store of the
// given name: the script of the last start ("defaultSettingsData") and the global consent
// values ("level").
class ConsentStore {
  public:
    ConsentStore(platform::Application& app, std::string name);

    // Fills in what is stored; leaves alone what is missing or of the wrong kind.
    void load(std::string& script, platform::Value::Map& values) const;
    void saveScript(const std::string& script);
    void saveValues(const platform::Value::Map& values);

  private:
    platform::KeyValueStore& store() const;

    platform::Application& _app;
    std::string _name;
};

}  // namespace privacy
