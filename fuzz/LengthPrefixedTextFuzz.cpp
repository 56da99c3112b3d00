// Feeds arbitrary bytes to the length-prefixed text reader, and a text made of them back
// through the writer: reading must never crash, and what is written must read back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/LengthPrefixedText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::LengthPrefixedText;
    platform::Log::setQuiet(true);
    std::string read = LengthPrefixedText::decode(std::span(data, size), "fuzz");
    if (!read.empty() && read.size() + 2 != size) std::abort();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto bytes = LengthPrefixedText::encode(text);
    if (bytes.has_value() != (size <= LengthPrefixedText::MAX_BYTES)) std::abort();
    if (bytes && LengthPrefixedText::decode(*bytes) != text) std::abort();
    return 0;
}
