// Which addresses a web request may go to, on its first hop and after a redirect.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Requests leave the machine over TLS only: plain http is for the loopback addresses (the
// local servers of development and tests), https for everything. A redirect may not turn an
// https request into a plain one, and is held to the same rules as a first request.
class AddressPolicy {
  public:
    // Why a request to `url` is refused; empty when it may go.
    static std::string refusal(std::string_view url);
    // Why a redirect from `from` to `to` is refused; empty when it may be followed.
    static std::string redirectRefusal(std::string_view from, std::string_view to);
    // "localhost", 127.0.0.0/8 as four decimal numbers, and ::1.
    static bool isLoopbackHost(std::string_view host);
    // The host of an absolute http or https address as libcurl reads it (numeric IPv4
    // addresses in their four-number form), lower case, IPv6 without brackets; empty when
    // there is none.
    static std::string hostOf(std::string_view url);
};

}  // namespace platform
