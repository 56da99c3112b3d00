#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/RasterCache.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextFormat.h"

namespace platform {

// A box of styled text, shaped and laid out by Pango so every script the game is translated into
// shows right: Arabic joined and right to left, Devanagari and Thai clusters, CJK, and a font
// fallback chain over the Noto families for anything the asked-for font lacks.
//
// Units are design units: a size-24 format is a 24-unit em. The text sits inside a 2-unit
// gutter on every side of the box; textWidth()/textHeight() measure the text alone.
// Character indices count Unicode code points; paragraphs are separated by '\n'.
//
// The layout is made again only when text, formats, box size or wrapping change, and the
// rasterised picture only when the layout or the on-screen scale changes, so an idle frame
// costs one textured quad.
class TextField : public DisplayObject {
  public:
    enum class AutoSize { None, Left, Center, Right };
    using LinkOpener = std::function<void(const std::string& url)>;

    TextField();
    ~TextField() override;

    const std::string& text() const { return _text; }
    // Replaces the text; all of it takes the default format. Invalid UTF-8 is repaired.
    void setText(std::string_view text);
    std::string htmlText() const;
    // Replaces the text with parsed markup (see HtmlText) over the default format.
    void setHtmlText(std::string_view html);
    int length() const { return _length; }

    // The format new text takes. Setting it merges the set properties into the current one
    // and leaves the text shown as it is.
    const TextFormat& defaultTextFormat() const { return _defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the set properties of `format` to characters [begin, end); begin -1 means all of
    // the text, end -1 means the one character at begin. Paragraph properties (align, leading)
    // go to whole paragraphs.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The properties shared by every character of [begin, end) (all of the text by default);
    // those that differ are unset. An empty text reports the default format.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // The colour of all the text, and of text to come.
    std::uint32_t textColor() const;
    void setTextColor(std::uint32_t rgb);

    // The box, in own units (before the field's scale). Setting width()/height() of the field
    // sets the box so that it shows that size in the parent, as text boxes do.
    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }
    void setBoxSize(double width, double height);
    void setWidth(double w) override;
    void setHeight(double h) override;

    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wrap);
    // A single-line field takes no line breaks from markup; text breaks still apply.
    bool multiline() const { return _multiline; }
    void setMultiline(bool multiline);
    // With autoSize the box follows the text (its height always; its width too unless the text
    // wraps), keeping the left edge, the centre or the right edge where it was.
    AutoSize autoSize() const { return _autoSize; }
    void setAutoSize(AutoSize mode);
    // The game shows no editable or selectable text; the flag is kept for the art that sets it.
    bool selectable() const { return _selectable; }
    void setSelectable(bool selectable) { _selectable = selectable; }

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The line's characters without its paragraph break; empty for a line that does not exist.
    std::string getLineText(int line) const;
    // First character index of a line; -1 for a line that does not exist.
    int getLineOffset(int line) const;
    // The box of one character in the field's own space (gutter included); none out of range.
    std::optional<Rect> getCharBoundaries(int index) const;
    // The character under a point of the field's own space, or -1.
    int getCharIndexAtPoint(double x, double y) const;
    // Characters no installed font could show (drawn as boxes); 0 when all is well.
    int unknownGlyphCount() const;
    // Where the glyphs put ink, in the field's own space (gutter included); none for an empty
    // text. The field draws only inside its box, so ink beyond it is cut off on screen.
    std::optional<Rect> inkBounds() const;
    // How many times the text has been laid out: lets tests see that idle frames do no work.
    std::uint64_t layoutCount() const { return _layoutCount; }

    // Where taps on links other than "event:" ones go. Until one is set they are only logged.
    static void setLinkOpener(LinkOpener opener);

    Rect contentBounds() const override { return {0, 0, _boxWidth, _boxHeight}; }
    bool dispatchEvent(Event& event) override;

  protected:
    void renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                       bool smoothing) final;
    void describeContent(FrameSignature& signature) const final;
    bool hitTestLocal(Point local, bool shape) const override;

  private:
    struct Layout;
    // Lays out on demand; the cache is not part of the field's visible state.
    Layout& layout() const;
    // Called after any change to what is laid out.
    void changed();
    void assign(std::string text, std::vector<HtmlText::Run> runs);
    void tapLink(const Point& local);

    std::string _text;
    int _length = 0;
    // Byte offset of each character, plus the end: maps indices to Pango's byte positions.
    std::vector<int> _byteAt;
    std::vector<HtmlText::Run> _runs;
    TextFormat _defaultFormat;
    double _boxWidth = 100;
    double _boxHeight = 100;
    bool _wordWrap = false;
    bool _multiline = false;
    bool _selectable = false;
    AutoSize _autoSize = AutoSize::None;

    // Moves on with every change to what is laid out, as the frame's description of the text.
    std::uint64_t _appearance = 0;
    mutable std::unique_ptr<Layout> _layout;
    mutable bool _layoutValid = false;
    mutable std::uint64_t _layoutCount = 0;
    mutable RasterCache _raster;
    mutable std::uint64_t _rasterLayout = 0;
};

}  // namespace platform
