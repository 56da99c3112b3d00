/*
 * Records vector drawing calls as a list of commands and replays that list into cairo when a
 * picture is needed. Each drawing call packs its arguments into a command for add(), which also
 * grows the bounds and takes a new version. paint() reads the list in order, carrying the current
 * fill, line and open path from one command to the next, so the order of the calls decides how a
 * shape looks.
 */
#include "platform/display/Graphics.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace platform {
namespace {
void setRgb(cairo_t* cr, std::uint32_t rgb, double a) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0, a);
}
}  // namespace

// The box grows here and shrinks only in clear(), so bounds() need not walk the list. The version
// changes with the list, because owners go by it to know when to rasterise again.
void Graphics::add(Cmd c) {
    auto grow = [&](Rect r) { _bounds = _bounds.united(r); };
    switch (c.op) {
        case Op::Move:
        case Op::LineTo:
            // A lone point gets a box one unit wide centred on it, so that the bounds are not
            // empty: moveTo(10, 20) covers 9.5 to 10.5 across and 19.5 to 20.5 down.
            grow({c.v[0] - 0.5, c.v[1] - 0.5, 1, 1});
            break;
        case Op::Curve:
            // The control point counts too: a quadratic curve stays inside the triangle of its
            // start, control and end points, so a box around those holds it without solving for
            // its extremes.
            grow({c.v[0] - 0.5, c.v[1] - 0.5, 1, 1});
            grow({c.v[2] - 0.5, c.v[3] - 0.5, 1, 1});
            break;
        case Op::Rect:
        case Op::RoundRect:
        case Op::Ellipse:
            grow({c.v[0], c.v[1], c.v[2], c.v[3]});
            break;
        case Op::Line:
            // Only the widest line of the list is kept; bounds() pads every side by half of it,
            // even for shapes drawn without a line.
            _maxLine = std::max(_maxLine, c.v[0]);
            break;
        default:
            break;
    }
    _ops.push_back(c);
    _version = freshArtName();
}

void Graphics::clear() {
    _ops.clear();
    _bounds = {};
    _maxLine = 0;
    _version = freshArtName();
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    add({Op::Fill, {alpha}, rgb});
}
void Graphics::beginVerticalGradient(std::uint32_t top, std::uint32_t bottom, double alpha) {
    add({Op::Gradient, {alpha}, top, bottom});
}
void Graphics::endFill() {
    add({Op::EndFill, {}});
}
void Graphics::lineStyle(double t, std::uint32_t rgb, double alpha) {
    add({Op::Line, {t, alpha}, rgb});
}
void Graphics::moveTo(double x, double y) {
    add({Op::Move, {x, y}});
}
void Graphics::lineTo(double x, double y) {
    add({Op::LineTo, {x, y}});
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
    add({Op::Curve, {cx, cy, x, y}});
}
void Graphics::drawRect(double x, double y, double w, double h) {
    add({Op::Rect, {x, y, w, h}});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double r) {
    add({Op::RoundRect, {x, y, w, h, r}});
}
void Graphics::drawCircle(double x, double y, double r) {
    add({Op::Ellipse, {x - r, y - r, 2 * r, 2 * r}});
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
    add({Op::Ellipse, {x, y, w, h}});
}

Rect Graphics::bounds() const {
    if (_bounds.isEmpty()) return {};
    // A stroke lies half inside and half outside its path: a 100 by 50 rectangle at 0, 0 with a
    // line of 4 gives -2, -2, 104, 54.
    double m = _maxLine / 2;
    return {_bounds.x - m, _bounds.y - m, _bounds.width + 2 * m, _bounds.height + 2 * m};
}

// Shapes are filled and stroked one by one as they are drawn, like a pen on paper: a shape
// uses the fill and line in force when it was drawn. Open paths (moveTo/lineTo) are painted when
// the next fill starts, at endFill, or at the end.
void Graphics::paint(cairo_t* cr) const {
    bool fill = false, gradient = false, line = false;
    std::uint32_t fillRgb = 0, gradTop = 0, gradBottom = 0, lineRgb = 0;
    double fillAlpha = 1, lineAlpha = 1, lineWidth = 0;
    bool pathOpen = false;
    Rect pathBox;
    // Fills first and strokes over the fill, so the inner half of the line stays visible. The
    // preserve calls keep the path for the stroke; cairo_new_path then drops it, or it would be
    // painted again with the next shape.
    auto paintPath = [&]() {
        if (fill) {
            if (gradient) {
                cairo_pattern_t* p =
                    cairo_pattern_create_linear(0, pathBox.top(), 0, pathBox.bottom());
                auto stop = [&](double at, std::uint32_t c) {
                    cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0,
                                                      ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                                      fillAlpha);
                };
                stop(0, gradTop);
                stop(1, gradBottom);
                cairo_set_source(cr, p);
                cairo_pattern_destroy(p);
            } else {
                setRgb(cr, fillRgb, fillAlpha);
            }
            cairo_fill_preserve(cr);
        }
        if (line && lineWidth > 0) {
            setRgb(cr, lineRgb, lineAlpha);
            cairo_set_line_width(cr, lineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
        pathOpen = false;
        pathBox = {};
    };
    for (const Cmd& c : _ops) {
        switch (c.op) {
            case Op::Fill:
            case Op::Gradient:
                // The pending path belongs to the style in force until now, so it is painted
                // before the new one is stored.
                if (pathOpen) paintPath();
                fill = true;
                gradient = c.op == Op::Gradient;
                fillRgb = gradTop = c.c0;
                gradBottom = c.c1;
                fillAlpha = c.v[0];
                break;
            case Op::EndFill:
                if (pathOpen) paintPath();
                fill = false;
                break;
            case Op::Line:
                if (pathOpen) paintPath();
                line = c.v[0] > 0;
                lineWidth = c.v[0];
                lineAlpha = c.v[1];
                lineRgb = c.c0;
                break;
            case Op::Move:
                cairo_move_to(cr, c.v[0], c.v[1]);
                pathOpen = true;
                pathBox = pathBox.united({c.v[0], c.v[1], 1e-6, 1e-6});
                break;
            case Op::LineTo:
                if (!pathOpen) cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, c.v[0], c.v[1]);
                pathOpen = true;
                pathBox = pathBox.united({c.v[0], c.v[1], 1e-6, 1e-6});
                break;
            case Op::Curve: {
                double x0 = 0, y0 = 0;
                if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &x0, &y0);
                // Quadratic control point raised to the cubic that cairo draws.
                double cx = c.v[0], cy = c.v[1], x = c.v[2], y = c.v[3];
                // Along one axis, start 0, control 30 and end 60 give cubic controls 20 and 40:
                // each lies two thirds of the way from an end to the quadratic control.
                cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0),
                               x + 2.0 / 3 * (cx - x), y + 2.0 / 3 * (cy - y), x, y);
                pathOpen = true;
                pathBox = pathBox.united({x, y, 1e-6, 1e-6}).united({cx, cy, 1e-6, 1e-6});
                break;
            }
            case Op::Rect:
            case Op::RoundRect:
            case Op::Ellipse: {
                if (pathOpen) paintPath();
                double x = c.v[0], y = c.v[1], w = c.v[2], h = c.v[3];
                if (c.op == Op::Rect) {
                    cairo_rectangle(cr, x, y, w, h);
                } else if (c.op == Op::RoundRect) {
                    // Corners may not overlap, so the radius stops at half the shorter side: a 40
                    // by 20 box with radius 15 gets 10.
                    double r = std::min({c.v[4], w / 2, h / 2});
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
                    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
                    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
                    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
                    cairo_close_path(cr);
                } else if (w > 0 && h > 0) {
                    // A unit circle is stretched to the box. Restoring the scale before painting
                    // keeps the line evenly thick, and the path survives the restore. Zero sizes
                    // are kept out because cairo cannot work with a scale of zero.
                    cairo_save(cr);
                    cairo_translate(cr, x + w / 2, y + h / 2);
                    cairo_scale(cr, w / 2, h / 2);
                    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
                    cairo_restore(cr);
                }
                pathBox = {x, y, w, h};
                pathOpen = true;
                paintPath();
                break;
            }
        }
    }
    if (pathOpen) paintPath();
}

}  // namespace platform
