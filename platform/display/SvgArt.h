#pragma once

#include <memory>

#include "platform/core/Point.h"
#include "platform/display/DisplayObject.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SvgDocument.h"

namespace platform {

// A leaf that shows an SVG document. The document is rasterised at the scale it is shown at on
// the canvas (stage stretch included), so it stays crisp on any window; the picture is kept
// until that scale moves to another step. Taps hit only where the art has ink.
class SvgArt : public DisplayObject {
  public:
    // `origin` is the point of the document that sits at this object's (0, 0); the centre of
    // the document centres the art on its position.
    explicit SvgArt(std::shared_ptr<const SvgDocument> document, Point origin = {});

    const std::shared_ptr<const SvgDocument>& document() const { return _document; }
    Point origin() const { return _origin; }
    // Pixels per unit of the picture last made (0 before the first draw or hit test).
    double rasterScale() const { return _cache.pictureScale(); }

    Rect contentBounds() const override;

  protected:
    void renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                       bool smoothing) final;
    // The document and its origin are fixed when the art is made, and the document never
    // changes: the object (named by the common part of the description) says it all.
    void describeContent(FrameSignature&) const final {}
    bool hitTestLocal(Point local, bool shape) const override;

  private:
    // Paints the document placed by its origin. Every SvgArt of one document and origin paints
    // the same pixels, so their pictures are one (Painter::artName).
    class DocumentPainter : public Painter {
      public:
        DocumentPainter(std::shared_ptr<const SvgDocument> document, Point origin)
            : _document(std::move(document)), _origin(origin) {}
        void paint(cairo_t* cr) const override;
        std::uint64_t artName() const override { return _document->artName(); }
        std::shared_ptr<const Painter> keepArt() const override {
            return std::make_shared<DocumentPainter>(_document, _origin);
        }

      private:
        std::shared_ptr<const SvgDocument> _document;
        Point _origin;
    };

    std::shared_ptr<const SvgDocument> _document;
    Point _origin;
    DocumentPainter _painter{_document, _origin};
    // Hit tests read the cached picture, which a const test may have to make first.
    mutable RasterCache _cache;
};

}  // namespace platform
