#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileStore;

// The form of every small text file of the game: an unsigned 16-bit big-endian byte count, then
// that many bytes of UTF-8. The count is the whole file's promise: a file shorter or longer than
// it promises is damaged and reads as the empty text, never as a part of a text.
class LengthPrefixedText {
  public:
    static constexpr std::size_t MAX_BYTES = 65535;

    // Nothing (and a log line) for a text longer than MAX_BYTES: it is refused, not cut short.
    static std::optional<std::vector<std::uint8_t>> encode(std::string_view text);
    // `what` names the source in the log line when the bytes are damaged.
    static std::string decode(std::span<const std::uint8_t> bytes, std::string_view what = {});

    // A missing file reads as the empty text, silently.
    static std::string read(const FileStore& folder, std::string_view name);
    // The old file stays as it was when the text is refused or the write fails.
    static bool write(FileStore& folder, std::string_view name, std::string_view text);
};

}  // namespace platform
