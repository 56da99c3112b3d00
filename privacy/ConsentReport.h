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
// failure is logged and leaves the report pending; a later send replaces one still on its way.
class ConsentReport {
  public:
    // `answered` runs when the server took the report.
    explicit ConsentReport(std::function<void()> answered);
    ~ConsentReport();

    void send(const std::string& server, const platform::Value::Map& values);

  private:
    std::function<void()> _answered;
    std::unique_ptr<platform::WebLoader> _request;
};

}  // namespace privacy
