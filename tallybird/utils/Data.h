#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace tallybird {

// The client's one local store, "TallyBird_data", on the running application's storage.
class Data {
  public:
    static constexpr const char* STORE = "TallyBird_data";

    // Writes `value` under `name` (an empty Value is the explicit none) and flushes; a failed
    // flush is ignored, the value stays for this run.
    static void save(const std::string& name, const platform::Value& value);
    // Nothing for a name never written; an empty Value for one written as none.
    static std::optional<platform::Value> load(const std::string& name);
    static void clear();
};

}  // namespace tallybird
