#pragma once

namespace tallybird {

// The version of the client library, the same as its native bridge's.
struct Version {
    static constexpr const char* VERSION = "1.1.129";
};

}  // namespace tallybird
