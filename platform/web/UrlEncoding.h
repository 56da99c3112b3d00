#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Percent-encoding for addresses and form bodies. Query values keep only the RFC 3986
// unreserved characters and write a space as "%20", so a value survives any server's parser;
// form bodies follow what browsers send for application/x-www-form-urlencoded (space as "+").
// Bytes are taken as they are: UTF-8 text comes out as one escape per byte.
class UrlEncoding {
  public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    static std::string encodeComponent(std::string_view text);
    static std::string encodeFormValue(std::string_view text);
    // Undoes either encoding; with `plusIsSpace` a "+" reads as a space (form bodies). A "%"
    // not followed by two hex digits is kept as it stands rather than rejected.
    static std::string decode(std::string_view text, bool plusIsSpace = false);

    // "name=value&name=value", in the order given, names and values encoded as query values.
    static std::string queryString(const Pairs& pairs);
    // The same pairs as a form-encoded request body.
    static std::string formBody(const Pairs& pairs);
    // `url` followed by the query of `pairs`, joined with "?" or "&" as the address needs.
    static std::string withQuery(std::string_view url, const Pairs& pairs);
    // The address's scheme in lower case ("https", "market"), or empty when it has none.
    static std::string schemeOf(std::string_view url);
    // The address as a log line may show it: the values of the parameters that identify a
    // device ("udid", "device_id" and the advertising identifier's names) become "***", in the
    // query or in the "&name=value" pairs some servers take in the path. An empty value and
    // "null" stay, so the line still tells whether an identifier was sent.
    static std::string maskedForLog(std::string_view address);
};

}  // namespace platform
