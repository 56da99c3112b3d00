#include "platform/render/SoftwareCanvas.h"

#include <cairo.h>

namespace platform {

SoftwareCanvas::SoftwareCanvas(BitmapData& target)
    : _target(target), _cr(cairo_create(target.cairoSurface())) {}

SoftwareCanvas::~SoftwareCanvas() {
    cairo_destroy(_cr);
    endFrame();
}

void SoftwareCanvas::endFrame() {
    cairo_surface_flush(_target.cairoSurface());
    _target.markChanged();
}

void SoftwareCanvas::clear(std::uint32_t argb) {
    cairo_save(_cr);
    cairo_set_operator(_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(_cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

void SoftwareCanvas::setClip(const PixelBox* box) {
    cairo_reset_clip(_cr);
    if (!box) return;
    cairo_rectangle(_cr, box->x0, box->y0, box->width(), box->height());
    cairo_clip(_cr);
}

void SoftwareCanvas::drawBitmap(const BitmapData& picture, const Matrix& m,
                                const ColorTransform& color, bool smoothing) {
    if (picture.width() == 0 || picture.height() == 0 || color.alphaMultiplier <= 0) return;
    // A flattened transform shows nothing, and cairo would refuse every later drawing call.
    if (m.a * m.d - m.b * m.c == 0) return;
    const BitmapData& source = color.isColorIdentity() ? picture : picture.transformed(color);
    double alpha = color.isColorIdentity() ? color.alphaMultiplier : 1.0;
    cairo_surface_t* surface = source.cairoSurface();
    cairo_save(_cr);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(_cr, &cm);
    cairo_set_source_surface(_cr, surface, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(_cr);
    cairo_pattern_set_filter(pattern, smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    cairo_rectangle(_cr, 0, 0, source.width(), source.height());
    cairo_clip(_cr);
    if (alpha >= 1)
        cairo_paint(_cr);
    else
        cairo_paint_with_alpha(_cr, alpha);
    cairo_restore(_cr);
}

}  // namespace platform
