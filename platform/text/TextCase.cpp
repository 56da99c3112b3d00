// Case conversion over GLib's Unicode tables.
#include "platform/text/TextCase.h"

#include <glib.h>

namespace platform {

namespace {

// Takes ownership of a GLib-allocated string: copies it, then releases it with g_free, the
// allocator's own counterpart. A null pointer comes back as empty text.
std::string taken(gchar* converted) {
    std::string out(converted ? converted : "");
    g_free(converted);
    return out;
}

}  // namespace

std::string TextCase::upper(std::string_view text) {
    return taken(g_utf8_strup(text.data(), gssize(text.size())));
}

std::string TextCase::lower(std::string_view text) {
    return taken(g_utf8_strdown(text.data(), gssize(text.size())));
}

}  // namespace platform
