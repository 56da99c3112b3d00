/*
 * Measures an SVG when it is loaded and parses it afresh with librsvg whenever it is painted.
 * fromFile reads the bytes and hands them to fromData, which parses them, works out a size and
 * builds the document. Both fromData and paint get their handle from parse and release it before
 * they return, so no librsvg object outlives a call.
 */
#include "platform/render/SvgDocument.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fstream>
#include <sstream>

#include "platform/render/RasterCache.h"

namespace platform {

SvgDocument::SvgDocument(std::string data, double width, double height)
    : _data(std::move(data)), _width(width), _height(height), _name(Painter::freshArtName()) {}

// The caller owns the returned handle and must unref it. Null comes with `error` filled in; on
// success `error` is left as it was.
RsvgHandle* SvgDocument::parse(const std::string& data, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()),
                                                   gsize(data.size()), &gerror);
    if (!handle) {
        error = gerror ? gerror->message : "not an SVG document";
        if (gerror) g_error_free(gerror);
    }
    return handle;
}

std::shared_ptr<SvgDocument> SvgDocument::fromData(const std::string& data, std::string& error) {
    RsvgHandle* handle = parse(data, error);
    if (!handle) return nullptr;
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        // Only a viewBox: its size is the document's size in pixels.
        gboolean hasW, hasH, hasBox;
        RsvgLength lw, lh;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
        if (hasBox) w = box.width, h = box.height;
    }
    g_object_unref(handle);
    // Negated so that a NaN size is refused along with zero and negative ones. A viewBox of "0 0
    // 64 32" without width and height passes as 64 by 32.
    if (!(w > 0 && h > 0)) {
        error = "it has no size (give it width and height, or a viewBox)";
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<SvgDocument>(new SvgDocument(data, w, h));
}

std::shared_ptr<SvgDocument> SvgDocument::fromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "it cannot be read";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return fromData(text.str(), error);
}

void SvgDocument::paint(cairo_t* cr) const {
    // The text parsed when the document was made: it parses the same way again.
    std::string error;
    RsvgHandle* handle = parse(_data, error);
    if (!handle) return;
    // The viewport has the document's measured size, which keeps the scale at one.
    RsvgRectangle viewport{0, 0, _width, _height};
    rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    g_object_unref(handle);
}

}  // namespace platform
