#pragma once

#include <cstddef>
#include <string>

#include "platform/web/UrlEncoding.h"

namespace platform {

// What to ask of a web server: a GET of an address, or a POST of form fields to it. Only
// http and https addresses are fetched; anything else fails as a request would.
struct WebRequest {
    enum class Method { Get, Post };

    static constexpr int DEFAULT_TIMEOUT_MS = 30000;
    static constexpr int DEFAULT_CONNECT_TIMEOUT_MS = 10000;
    // Answers are held in memory whole; one larger than this is a failure, not a crash.
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 32u * 1024u * 1024u;

    std::string url;
    Method method = Method::Get;
    // Sent as the form-encoded body of a POST; ignored by a GET.
    UrlEncoding::Pairs fields;
    // The whole exchange, connecting included, must end within this time.
    int timeoutMs = DEFAULT_TIMEOUT_MS;
    int connectTimeoutMs = DEFAULT_CONNECT_TIMEOUT_MS;
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;

    // A GET of `address` with `query` appended, values encoded, in the order given.
    static WebRequest get(std::string_view address, const UrlEncoding::Pairs& query = {}) {
        WebRequest r;
        r.url = UrlEncoding::withQuery(address, query);
        return r;
    }
    static WebRequest post(std::string address, UrlEncoding::Pairs formFields) {
        WebRequest r;
        r.url = std::move(address);
        r.method = Method::Post;
        r.fields = std::move(formFields);
        return r;
    }
};

}  // namespace platform
