/*
 * Sends the consent values to the server as a query and passes the outcome on through two
 * callbacks. send() builds the address and loads it; the loader and its listeners are made on the
 * first call and used again later. Success runs `answered`, while a failure is only logged, so
 * sending again is up to the caller.
 */
#include "privacy/ConsentReport.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/web/UrlEncoding.h"
#include "platform/web/WebEvent.h"
#include "platform/web/WebLoader.h"
#include "platform/web/WebRequest.h"
#include "privacy/ScriptValue.h"

namespace privacy {

ConsentReport::ConsentReport(std::function<void()> answered, std::function<bool()> pending)
    : _answered(std::move(answered)), _pending(std::move(pending)) {}

// Defined here because the header only declares WebLoader, and unique_ptr needs the whole type to
// delete it.
ConsentReport::~ConsentReport() = default;

void ConsentReport::send(const std::string& server, const platform::Value::Map& values) {
    std::string url = server + "consent.php?";
    for (const auto& [name, value] : values) {
        if (name == "int_from_menu") continue;
        url += platform::UrlEncoding::encodeComponent(name) + "=" +
               platform::UrlEncoding::encodeComponent(value.isEmpty() ? "null"
                                                                      : ScriptValue::text(value)) +
               "&";
    }
    // Drops the last "&", as in "consent.php?int_age=20&str_country=null&", or the "?" when there
    // was no value to send.
    url.pop_back();
    if (!_request) {
        _request = std::make_unique<platform::WebLoader>();
        _request->addEventListener(platform::WebEvent::COMPLETE, [this](platform::Event&) {
            if (_answered) _answered();
        });
        // The interpreter's tag: the report is its own, only kept apart.
        _request->addEventListener(platform::WebEvent::IO_ERROR, [this](platform::Event& e) {
            auto& web = static_cast<platform::WebEvent&>(e);
            platform::Log::line("[CtrlEU] the consent report failed (" + web.reason() + "); " +
                                (_pending && _pending()
                                     ? "it stays pending"
                                     : "nothing is pending, so it is not sent again"));
        });
    }
    _request->load(platform::WebRequest::get(url));
}

}  // namespace privacy
