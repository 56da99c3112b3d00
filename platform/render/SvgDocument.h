#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Rect.h"

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace platform {

// A parsed SVG file, read-only once made, shared by every SvgArt that shows it so the file is
// parsed once however many instances the game makes.
class SvgDocument {
  public:
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Null, with the reason in `error`, when the text is not an SVG with a size (width and
    // height, or a viewBox).
    static std::shared_ptr<SvgDocument> fromData(const std::string& data, std::string& error);
    static std::shared_ptr<SvgDocument> fromFile(const std::string& path, std::string& error);

    double width() const { return _width; }
    double height() const { return _height; }
    // Draws the document with its top-left corner at the origin, one SVG pixel to one unit.
    void paint(cairo_t* cr) const;
    // Names the document's pixels among all art (Painter::artName): the document never changes.
    std::uint64_t artName() const { return _name; }

  private:
    SvgDocument(RsvgHandle* handle, double width, double height);
    RsvgHandle* _handle;
    double _width;
    double _height;
    std::uint64_t _name;
};

}  // namespace platform
