/*
 * Drawing and shape hit tests share one raster cache, given the same bounds and painter, so a tap
 * is judged against the art as drawn.
 */
#include "platform/display/SvgArt.h"

#include <cairo.h>

namespace platform {

SvgArt::SvgArt(std::shared_ptr<const SvgDocument> document, Point origin)
    : _document(std::move(document)), _origin(origin) {}

Rect SvgArt::contentBounds() const {
    if (!_document) return {};
    // Puts the origin at (0, 0): a 100 x 60 document with origin (50, 30) spans -50 to 50 across
    // and -30 to 30 down.
    return {-_origin.x, -_origin.y, _document->width(), _document->height()};
}

void SvgArt::renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                           bool smoothing) {
    if (_document) _cache.draw(canvas, toCanvas, color, smoothing, contentBounds(), _painter);
}

bool SvgArt::hitTestLocal(Point local, bool shape) const {
    if (!shape) return contentBounds().contains(local);
    return _document && _cache.covers(local, contentBounds(), _painter);
}

void SvgArt::DocumentPainter::paint(cairo_t* cr) const {
    cairo_save(cr);
    cairo_translate(cr, -_origin.x, -_origin.y);
    _document->paint(cr);
    cairo_restore(cr);
}

}  // namespace platform
