/*
 * Turns a string into its stored bytes and back, checking the length in both directions. Reading
 * passes a file's bytes through decode, and writing passes encode's result to the FileStore, so
 * the form is known only to those two. No state is kept between calls.
 */
#include "platform/storage/LengthPrefixedText.h"

#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"

namespace platform {
namespace {

std::string source(std::string_view what) {
    return what.empty() ? std::string("A length-prefixed text")
                        : "The length-prefixed text \"" + std::string(what) + "\"";
}

}  // namespace

std::optional<std::vector<std::uint8_t>> LengthPrefixedText::encode(std::string_view text) {
    if (text.size() > MAX_BYTES) {
        Log::line("[Platform] A text of " + std::to_string(text.size()) +
                  " bytes is too long for a length-prefixed text (at most " +
                  std::to_string(MAX_BYTES) + "); it was not written");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 + text.size());
    // High byte first: 300 bytes of text give 0x01 0x2C. The size check above keeps the shifted
    // value within one byte.
    bytes.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    bytes.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

std::string LengthPrefixedText::decode(std::span<const std::uint8_t> bytes, std::string_view what) {
    if (bytes.size() < 2) {
        Log::line("[Platform] " + source(what) + " is truncated (" + std::to_string(bytes.size()) +
                  " bytes, no length); reading it as empty");
        return {};
    }
    std::size_t length = (static_cast<std::size_t>(bytes[0]) << 8) | bytes[1];
    std::size_t held = bytes.size() - 2;
    // A length of 5 with 3 bytes held is truncated, with 6 corrupt. Two zero bytes alone match and
    // decode to a valid empty text, without a log line.
    if (held != length) {
        Log::line("[Platform] " + source(what) + (held < length ? " is truncated" : " is corrupt") +
                  " (" + std::to_string(held) + " bytes for a length of " + std::to_string(length) +
                  "); reading it as empty");
        return {};
    }
    return std::string(bytes.begin() + 2, bytes.end());
}

std::string LengthPrefixedText::read(const FileStore& folder, std::string_view name) {
    auto bytes = folder.read(name);
    // Callers cannot tell a missing file from a damaged or an empty one by the result.
    if (!bytes) return {};
    return decode(*bytes, name);
}

bool LengthPrefixedText::write(FileStore& folder, std::string_view name, std::string_view text) {
    auto bytes = encode(text);
    // Returns before the folder is touched, so a refused text replaces nothing.
    if (!bytes) return false;
    return folder.write(name, *bytes);
}

}  // namespace platform
