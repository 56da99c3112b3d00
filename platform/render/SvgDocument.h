#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Rect.h"

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace platform {

// An SVG file checked and measured once, read-only once made, shared by every SvgArt that shows
// it so the file is read once however many instances the game makes. It keeps the file's text,
// not the parsed tree (some thirty times larger): a picture is painted from it seldom (when a
// raster is made or made again), and parsing costs about a tenth of the painting.
class SvgDocument {
  public:
    ~SvgDocument() = default;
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
    SvgDocument(std::string data, double width, double height);
    static RsvgHandle* parse(const std::string& data, std::string& error);
    std::string _data;
    double _width;
    double _height;
    std::uint64_t _name;
};

}  // namespace platform
