#include "platform/render/SoftwareCanvas.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

pixman_format_code_t pixmanFormat(cairo_surface_t* surface) {
    switch (cairo_image_surface_get_format(surface)) {
        case CAIRO_FORMAT_ARGB32:
            return PIXMAN_a8r8g8b8;
        case CAIRO_FORMAT_RGB24:
            return PIXMAN_x8r8g8b8;
        default:
            return pixman_format_code_t(0);
    }
}

pixman_image_t* pixmanImage(cairo_surface_t* surface, pixman_format_code_t format) {
    return pixman_image_create_bits(
        format, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
        reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
        cairo_image_surface_get_stride(surface));
}

bool isWhole(double v) {
    return v == std::floor(v);
}

// Sets how `picture` is sampled when shown through `toPicture` (canvas pixels to picture
// pixels): whole-pixel steps copy; a picture shrunk by less than a third, grown or turned is
// sampled bilinearly; one shrunk further is averaged over the pixels each canvas pixel covers,
// as cairo's good filter does, so fine detail does not shimmer.
void setFilter(pixman_image_t* picture, const Matrix& toPicture, bool smoothing) {
    bool copies = toPicture.a == 1 && toPicture.d == 1 && toPicture.b == 0 && toPicture.c == 0 &&
                  isWhole(toPicture.tx) && isWhole(toPicture.ty);
    if (!smoothing || copies) {
        pixman_image_set_filter(picture, PIXMAN_FILTER_NEAREST, nullptr, 0);
        return;
    }
    double shrinkX = std::hypot(toPicture.a, toPicture.b);
    double shrinkY = std::hypot(toPicture.c, toPicture.d);
    if (shrinkX < 4.0 / 3 && shrinkY < 4.0 / 3) {
        pixman_image_set_filter(picture, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        return;
    }
    auto width = [](double shrink) {
        return pixman_double_to_fixed(shrink < 4.0 / 3 ? 1.0 : std::min(shrink, 16.0));
    };
    int count = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &count, width(shrinkX), width(shrinkY), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
    pixman_image_set_filter(picture, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count);
    std::free(params);
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(BitmapData& target)
    : _target(target), _cr(cairo_create(target.cairoSurface())) {}

// Ending the frame here covers a canvas dropped without endFrame(). The target must therefore
// outlive the canvas.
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
    // SOURCE replaces pixels, so clearing to a transparent colour erases; the default operator
    // would blend and leave the old picture.
    cairo_set_operator(_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(_cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

void SoftwareCanvas::setClip(const PixelBox* box) {
    cairo_reset_clip(_cr);
    _clip = box ? *box : PixelBox{0, 0, width(), height()};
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
    if (composite(source, m, alpha, smoothing)) return;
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

bool SoftwareCanvas::composite(const BitmapData& source, const Matrix& m, double alpha,
                               bool smoothing) {
    cairo_surface_t* from = source.cairoSurface();
    cairo_surface_t* to = _target.cairoSurface();
    pixman_format_code_t fromFormat = pixmanFormat(from), toFormat = pixmanFormat(to);
    if (!fromFormat || !toFormat) return false;
    Matrix toPicture = m.inverted();
    pixman_f_transform ft{{{toPicture.a, toPicture.c, toPicture.tx},
                           {toPicture.b, toPicture.d, toPicture.ty},
                           {0, 0, 1}}};
    pixman_transform_t transform;
    if (!pixman_transform_from_pixman_f_transform(&transform, &ft)) return false;
    // Only the picture's ink adds anything, and only canvas pixels whose samples reach it
    // change: the ink grown by the filter's reach, then by a pixel for the sample straddling
    // its edge.
    PixelBox ink =
        &source == &_target ? PixelBox{0, 0, source.width(), source.height()} : source.inkBounds();
    if (ink.isEmpty()) return true;
    double reach = 1 + std::ceil(std::min(16.0, std::max(std::hypot(toPicture.a, toPicture.b),
                                                         std::hypot(toPicture.c, toPicture.d))));
    Point corners[4] = {
        m.apply({ink.x0 - reach, ink.y0 - reach}), m.apply({ink.x1 + reach, ink.y0 - reach}),
        m.apply({ink.x1 + reach, ink.y1 + reach}), m.apply({ink.x0 - reach, ink.y1 + reach})};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& p : corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    auto clampTo = [](double v, int lo, int hi) {
        return int(std::clamp(v, double(lo), double(hi)));
    };
    PixelBox area{clampTo(std::floor(left) - 1, _clip.x0, _clip.x1),
                  clampTo(std::floor(top) - 1, _clip.y0, _clip.y1),
                  clampTo(std::ceil(right) + 1, _clip.x0, _clip.x1),
                  clampTo(std::ceil(bottom) + 1, _clip.y0, _clip.y1)};
    if (area.isEmpty()) return true;
    cairo_surface_flush(from);
    cairo_surface_flush(to);
    pixman_image_t* src = pixmanImage(from, fromFormat);
    pixman_image_t* dst = pixmanImage(to, toFormat);
    // Every canvas pixel's sample is found from the transform alone, never from where the
    // composited area starts, so a box drawn under any clip gets the pixels a whole frame gets.
    // A picture moved by whole pixels is copied with no transform at all, pixman's quickest
    // path; any other is sampled through it.
    bool copies = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && isWhole(m.tx) && isWhole(m.ty) &&
                  std::fabs(m.tx) < 1e9 && std::fabs(m.ty) < 1e9;
    int shiftX = copies ? int(m.tx) : 0, shiftY = copies ? int(m.ty) : 0;
    if (!copies) {
        pixman_image_set_transform(src, &transform);
        setFilter(src, toPicture, smoothing);
    }
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    pixman_image_t* mask = nullptr;
    if (alpha < 1) {
        pixman_color_t shade{0, 0, 0,
                             std::uint16_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 0xFFFF))};
        mask = pixman_image_create_solid_fill(&shade);
    }
    auto paint = [&](const PixelBox& b) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, b.x0 - shiftX, b.y0 - shiftY, 0, 0,
                                 b.x0, b.y0, b.width(), b.height());
    };
    if (m.b == 0 && m.c == 0) {
        paint(area);
    } else {
        // A turned picture fills little of its upright bounds: composite it band by band, each
        // band only as wide as the picture's outline within it.
        for (int y0 = area.y0; y0 < area.y1; y0 += TURNED_BAND_ROWS) {
            int y1 = std::min(area.y1, y0 + TURNED_BAND_ROWS);
            double minX = INFINITY, maxX = -INFINITY;
            for (int i = 0; i < 4; ++i) {
                Point p = corners[i], q = corners[(i + 1) % 4];
                // The part of edge p-q between the band's top and bottom lines.
                double lo = 0, hi = 1;
                if (p.y == q.y) {
                    if (p.y < y0 || p.y > y1) continue;
                } else {
                    double t0 = (y0 - p.y) / (q.y - p.y), t1 = (y1 - p.y) / (q.y - p.y);
                    lo = std::max(lo, std::min(t0, t1));
                    hi = std::min(hi, std::max(t0, t1));
                    if (lo > hi) continue;
                }
                for (double t : {lo, hi}) {
                    double x = p.x + (q.x - p.x) * t;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                }
            }
            if (minX > maxX) continue;
            PixelBox band{clampTo(std::floor(minX) - 1, area.x0, area.x1), y0,
                          clampTo(std::ceil(maxX) + 1, area.x0, area.x1), y1};
            if (!band.isEmpty()) paint(band);
        }
    }
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(dst);
    pixman_image_unref(src);
    cairo_surface_mark_dirty_rectangle(to, area.x0, area.y0, area.width(), area.height());
    return true;
}

}  // namespace platform
