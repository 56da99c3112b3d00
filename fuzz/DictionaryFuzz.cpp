// Feeds arbitrary bytes to the dictionary parser, as main text and as reserve, and looks up a
// few keys; the parser must neither crash, hang nor throw on any input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "localization/LocalizationDictionary.h"
#include "platform/core/Log.h"

namespace {
class FuzzedDictionary : public LocalizationDictionary {
  public:
    void feed(std::span<const std::uint8_t> bytes) {
        setGenerateConstByTrace(!bytes.empty() && (bytes[0] & 1));
        parseAndFillDic(decodeResource(bytes));
        reserveDictionary(bytes.subspan(bytes.size() / 2));
        checkForError({"IDS_TR_PLAY", "IDS_TR_PLAY", ""});
        for (const auto& [key, text] : entries()) (void)getTxt(key);
        (void)getTxt("IDS_TR_PLAY");
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setQuiet(true);
    FuzzedDictionary dictionary;
    dictionary.feed({data, size});
    return 0;
}
