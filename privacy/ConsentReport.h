#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"

namespace platform {
class WebLoader;
}  // namespace platform

namespace privacy {

// The report of the global consent values to the consent server: one request on
// "consent.php" with every value but "int_from_menu" in its query, empty ones as "null". A
// failure is logged, saying whether a report is still pending (the interpreter's values decide:
// the fallback sends one with nothing pending); a later send replaces one still on its way.
class ConsentReport {
  public:
    // `answered` runs when the server took the report; `pending` tells, when it failed,
    // whether a report is still due.
    ConsentReport(std::function<void()> answered, std::function<bool()> pending);
    ~ConsentReport();

    void send(const std::string& server, const platform::Value::Map& values);

  private:
    std::function<void()> _answered;
    std::function<bool()> _pending;
    std::unique_ptr<platform::WebLoader> _request;
};

}  // namespace privacy
