#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/render/RasterCache.h"

namespace platform {

// Vector drawing commands kept as a list and rasterised on demand (through a RasterCache owned by
// the display object that shows them). Colours are 0xRRGGBB with a separate alpha.
class Graphics : public Painter {
  public:
    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    // Linear gradient from the top to the bottom of the next shapes' box.
    void beginVerticalGradient(std::uint32_t topRgb, std::uint32_t bottomRgb, double alpha = 1);
    void endFill();
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1);
    void noLine() { lineStyle(0); }
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);

    bool empty() const { return _ops.empty(); }
    Rect bounds() const;
    void paint(cairo_t* cr) const override;
    // Moves on with every change so the owner knows to rasterise again. A version is never
    // given to other commands, and a copy keeps it: equal versions draw alike, which lets the
    // instances of a symbol share their pictures.
    std::uint64_t version() const { return _version; }
    std::uint64_t artName() const override { return _version; }
    std::shared_ptr<const Painter> keepArt() const override {
        return std::make_shared<Graphics>(*this);
    }

  private:
    enum class Op { Fill, Gradient, EndFill, Line, Move, LineTo, Curve, Rect, RoundRect, Ellipse };
    struct Cmd {
        Op op;
        double v[6];
        std::uint32_t c0 = 0, c1 = 0;
    };
    void add(Cmd c);
    std::vector<Cmd> _ops;
    Rect _bounds;
    double _maxLine = 0;
    std::uint64_t _version = 0;
};

}  // namespace platform
