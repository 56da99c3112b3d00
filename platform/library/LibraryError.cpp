/*
 * Turns a list of problems into one exception, whose message is a count followed by a line for
 * each, and searches the list by substring.
 */
#include "platform/library/LibraryError.h"

namespace platform {
namespace {
std::string joined(const std::vector<std::string>& errors) {
    std::string text = "the symbol library has " + std::to_string(errors.size()) +
                       (errors.size() == 1 ? " problem:" : " problems:");
    for (const std::string& e : errors) text += "\n  " + e;
    return text;
}
}  // namespace

// The base is initialised before the member, so the message is built while the list is still
// intact.
LibraryError::LibraryError(std::vector<std::string> errors)
    : std::runtime_error(joined(errors)), _errors(std::move(errors)) {}

bool LibraryError::mentions(const std::string& fragment) const {
    for (const std::string& e : _errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace platform
