// The rule that keeps requests that leave the machine on TLS.
#include "platform/web/AddressPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "platform/web/UrlEncoding.h"

namespace platform {

std::string AddressPolicy::hostOf(std::string_view url) {
    // libcurl's own parser, so the host checked is the host curl will connect to.
    CURLU* parsed = curl_url();
    // An empty host makes refusal() turn the address down, so a parser that cannot be made blocks
    // the request.
    if (!parsed) return {};
    std::string text(url);
    std::string host;
    char* part = nullptr;
    // With no flags set, curl rejects an address that has no scheme instead of guessing one. The
    // host it returns is curl's allocation, hence the copy and curl_free.
    if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    // "[::1]" becomes "::1", the form inet_pton reads in isLoopbackHost.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return host;
}

bool AddressPolicy::isLoopbackHost(std::string_view host) {
    if (host == "localhost") return true;
    std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1)
        return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    return false;
}

std::string AddressPolicy::refusal(std::string_view url) {
    std::string scheme = UrlEncoding::schemeOf(url);
    // An address without a valid scheme gives an empty one and is refused here too.
    if (scheme != "http" && scheme != "https") return "scheme not allowed: '" + scheme + "'";
    std::string host = hostOf(url);
    if (host.empty()) return "no host in the address";
    if (scheme == "http" && !isLoopbackHost(host))
        return "plain http to " + host + ": only https leaves this machine";
    return {};
}

std::string AddressPolicy::redirectRefusal(std::string_view from, std::string_view to) {
    // Tested before the general rules because refusal() accepts plain http to a loopback host,
    // which a redirect from https must not reach.
    if (UrlEncoding::schemeOf(from) == "https" && UrlEncoding::schemeOf(to) != "https")
        return "redirect from https to '" + UrlEncoding::schemeOf(to) + "' refused";
    std::string why = refusal(to);
    return why.empty() ? why : "redirect refused: " + why;
}

}  // namespace platform
