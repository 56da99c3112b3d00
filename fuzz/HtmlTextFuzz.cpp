// Feeds arbitrary markup to the text fields' reader and the privacy page's clean-up: neither
// may crash, and what the writer makes of a text must read back as the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/text/HtmlText.h"
#include "privacy/PolicyText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::HtmlText;
    platform::Log::setQuiet(true);
    std::string html(reinterpret_cast<const char*>(data), size);
    platform::TextFormat base = platform::TextFormat::defaults();
    bool multiline = size > 0 && (data[0] & 1);
    HtmlText::Parsed parsed = HtmlText::parse(html, base, multiline);
    std::string written = HtmlText::write(parsed.text, parsed.runs);
    HtmlText::Parsed again = HtmlText::parse(written, base, true);
    // A single-line field reads no breaks from markup, and a written text has its breaks as
    // paragraphs; in a multiline one the text itself must come back whole.
    if (multiline && again.text != parsed.text) std::abort();
    std::string cleaned = privacy::PolicyText::cleaned(html);
    if (cleaned.size() > html.size()) std::abort();
    (void)privacy::PolicyText::pages(parsed, 300);
    return 0;
}
