// Feeds arbitrary bytes to the reader of stored values: it must refuse or read them without
// crashing, and a value it reads must write back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/Log.h"
#include "platform/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setQuiet(true);
    auto value = platform::Value::fromBytes(std::span(data, size));
    if (!value) return 0;
    platform::Value::Bytes again = value->toBytes();
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    auto back = platform::Value::fromBytes(again);
    if (!back || !(*back == *value)) std::abort();
    (void)value->asInt();
    (void)value->asDouble();
    (void)value->asText();
    (void)value->asList().size();
    (void)value->at("key");
    return 0;
}
