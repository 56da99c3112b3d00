// Feeds arbitrary bytes to the picture decoder (PNG and JPEG, told apart by their
// signatures): it must refuse or decode them without crashing, within the size limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::ImageCodec;
    platform::Log::setQuiet(true);
    auto picture = ImageCodec::decode(std::span(data, size));
    if (!picture) return 0;
    if (picture->width() > ImageCodec::MAX_SIDE || picture->height() > ImageCodec::MAX_SIDE)
        std::abort();
    // What was decoded encodes again.
    if (picture->width() * picture->height() <= 256 * 256 &&
        ImageCodec::encodePng(*picture).empty())
        std::abort();
    return 0;
}
