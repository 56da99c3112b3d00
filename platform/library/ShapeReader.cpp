// Vector shapes of a sprite's "graphics" list, drawn straight into its Graphics.
#include "platform/library/ShapeReader.h"

#include <algorithm>
#include <sstream>

namespace platform {

using Json = SymbolFields::Json;

// Walks the path as blank-separated tokens, a command followed by its numbers, and stops at the
// first fault. Commands and numbers need a blank or comma between them: "M 5,5" reads, while
// "M5,5" is one unknown token. L, Q and Z are refused until an M has set a start point.
void ShapeReader::readPath(SymbolFields& f, const std::string& path, Graphics& g) {
    std::string spaced = path;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    std::string token;
    double startX = 0, startY = 0;
    bool started = false;
    auto read = [&](int count, double* out) {
        for (int i = 0; i < count; ++i) {
            std::string n;
            if (!(in >> n)) return false;
            try {
                // stod stops quietly at the first character it cannot use, so the whole token must
                // have been consumed: "12px" uses 2 of its 4 characters and is refused.
                size_t used = 0;
                out[i] = std::stod(n, &used);
                if (used != n.size()) return false;
            } catch (const std::exception&) {
                return false;
            }
        }
        return true;
    };
    while (in >> token) {
        double v[4];
        if (token == "M" && read(2, v)) {
            g.moveTo(v[0], v[1]);
            startX = v[0], startY = v[1];
            started = true;
        } else if (token == "L" && started && read(2, v)) {
            g.lineTo(v[0], v[1]);
        } else if (token == "Q" && started && read(4, v)) {
            g.curveTo(v[0], v[1], v[2], v[3]);
        } else if (token == "Z" && started) {
            // Closing draws a line to the point of the latest M, so each subpath returns to its
            // own start.
            g.lineTo(startX, startY);
        } else {
            f.fail("\"path\" must be M x y, then L x y, Q cx cy x y or Z; " +
                   SymbolFields::quoted(token) + " is out of place");
            return;
        }
    }
}

void ShapeReader::read(SymbolFields& f, Graphics& g) {
    static const char* const KINDS[] = {"rect", "roundRect", "circle", "ellipse", "path"};
    int kinds = 0;
    // Each has() adds 0 or 1, so the sum tells a missing kind from several at once.
    for (const char* k : KINDS) kinds += f.has(k);
    if (kinds != 1) {
        f.fail("give exactly one of \"rect\", \"roundRect\", \"circle\", \"ellipse\", \"path\"");
        return;
    }
    const bool fill = f.has("fill"), gradient = f.has("gradient");
    if (fill && gradient) f.fail("give \"fill\" or \"gradient\", not both");
    std::uint32_t fillRgb = f.color("fill", 0);
    double fillAlpha = f.number("fillAlpha", 1);
    std::uint32_t top = 0, bottom = 0;
    if (const Json* grad = f.get("gradient")) {
        if (!grad->is_array() || grad->size() != 2 || !(*grad)[0].is_string() ||
            !(*grad)[1].is_string() ||
            !SymbolFields::parseColor((*grad)[0].get<std::string>(), top) ||
            !SymbolFields::parseColor((*grad)[1].get<std::string>(), bottom))
            f.fail("\"gradient\" must be two colours, top and bottom");
    }
    // Without "line" the width stays 0, while a "line" object that leaves out "width" gets 1.
    double lineWidth = 0, lineAlpha = 1;
    std::uint32_t lineRgb = 0;
    if (const Json* line = f.get("line")) {
        if (!line->is_object()) {
            f.fail("\"line\" must be an object with \"width\" and \"color\"");
        } else {
            SymbolFields l = f.inner(*line, "line");
            lineWidth = l.number("width", 1);
            lineRgb = l.color("color", 0);
            lineAlpha = l.number("alpha", 1);
            l.finish();
        }
    }
    if (gradient)
        g.beginVerticalGradient(top, bottom, fillAlpha);
    else if (fill)
        g.beginFill(fillRgb, fillAlpha);
    g.lineStyle(lineWidth, lineRgb, lineAlpha);
    // Sized for the longest list, the five numbers of "roundRect".
    double v[5];
    if (const Json* r = f.get("rect"); r && f.numbers(*r, "rect", 4, v))
        g.drawRect(v[0], v[1], v[2], v[3]);
    if (const Json* r = f.get("roundRect"); r && f.numbers(*r, "roundRect", 5, v))
        g.drawRoundRect(v[0], v[1], v[2], v[3], v[4]);
    if (const Json* c = f.get("circle"); c && f.numbers(*c, "circle", 3, v))
        g.drawCircle(v[0], v[1], v[2]);
    if (const Json* e = f.get("ellipse"); e && f.numbers(*e, "ellipse", 4, v))
        g.drawEllipse(v[0], v[1], v[2], v[3]);
    if (f.has("path")) readPath(f, f.text("path", ""), g);
    // The shapes of a sprite share one Graphics, so fill and line are ended here to keep them out
    // of the next shape.
    g.endFill();
    g.noLine();
    // Must follow every read above, since a field that was not fetched by then is reported as
    // unknown.
    f.finish();
}

}  // namespace platform
