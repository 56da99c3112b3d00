// Recording a frame's quads, and finding where two recorded frames differ.

#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr std::size_t NONE = ~std::size_t(0);
// Room around a quad's exact corners for the anti-aliased edges of its clip and for filtering.
constexpr double EDGE = 1;
}  // namespace

bool DrawList::Quad::drawsLike(const Quad& o) const {
    return id == o.id && version == o.version && toCanvas == o.toCanvas && color == o.color &&
           smoothing == o.smoothing;
}

void DrawList::begin(int width, int height) {
    _width = width;
    _height = height;
    _background = 0xFFFFFFFF;
    _quads.clear();
}

void DrawList::drawBitmap(const BitmapData& picture, const Matrix& m, const ColorTransform& color,
                          bool smoothing) {
    // What no canvas draws at all: an empty picture or a transform that flattens it.
    if (picture.width() == 0 || picture.height() == 0) return;
    if (m.a * m.d - m.b * m.c == 0) return;
    // A picture without ink (the transparent fill of a hit area) changes no pixel whatever its
    // tint: colour transforms leave fully transparent pixels as they are.
    if (picture.inkBounds().isEmpty()) return;
    Rect r = m.applyToRect(picture.rect());
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        return;
    auto clampTo = [](double v, int hi) { return int(std::clamp(v, 0.0, double(hi))); };
    PixelBox box{clampTo(std::floor(r.x - EDGE), _width), clampTo(std::floor(r.y - EDGE), _height),
                 clampTo(std::ceil(r.right() + EDGE), _width),
                 clampTo(std::ceil(r.bottom() + EDGE), _height)};
    if (box.isEmpty()) return;  // wholly off the canvas
    auto powerOfTwo = [](double v) {
        int exponent = 0;
        return std::fabs(std::frexp(v, &exponent)) == 0.5 && exponent > -8 && exponent < 10;
    };
    bool exact = m.b == 0 && m.c == 0 && powerOfTwo(m.a) && powerOfTwo(m.d);
    _quads.push_back({&picture, picture.id(), picture.version(), m, color, smoothing, box, exact});
}

void DrawList::widenForInexactClip(PixelBox& box) const {
    for (bool grew = true; grew;) {
        grew = false;
        for (const Quad& q : _quads) {
            if (q.placedExactly || !q.box.intersects(box) || box.united(q.box) == box) continue;
            box = box.united(q.box);
            grew = true;
        }
    }
}

void DrawList::playBack(Canvas& canvas, const PixelBox* box) const {
    if (!canvas.copiesExactly() || !canvas.clipsExactly()) {
        canvas.setClip(box);
        canvas.clear(_background);
        for (const Quad& q : _quads)
            if (!box || q.box.intersects(*box))
                canvas.drawBitmap(*q.picture, q.toCanvas, q.color, q.smoothing);
        if (box) canvas.setClip(nullptr);
        return;
    }
    playBackFrom(canvas, box ? *box : PixelBox{0, 0, _width, _height}, 0, OCCLUSION_DEPTH);
    canvas.setClip(nullptr);
}

PixelBox DrawList::solidOnCanvas(const Quad& q) const {
    const Matrix& m = q.toCanvas;
    bool copied = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) &&
                  m.ty == std::floor(m.ty) && std::fabs(m.tx) < 1e6 && std::fabs(m.ty) < 1e6;
    if (!copied || !q.color.isIdentity()) return {};
    PixelBox s = q.picture->solidBounds();
    int dx = int(m.tx), dy = int(m.ty);
    return PixelBox{s.x0 + dx, s.y0 + dy, s.x1 + dx, s.y1 + dy}.intersected(q.box);
}

void DrawList::playBackFrom(Canvas& canvas, const PixelBox& box, std::size_t first,
                            int depth) const {
    // The last quad that hides a good part of the box with opaque pixels: beneath it, in that
    // part, nothing needs drawing, not even the background.
    std::size_t cover = _quads.size();
    PixelBox hidden;
    for (std::size_t i = _quads.size(); depth > 0 && i-- > first;) {
        const Quad& q = _quads[i];
        if (!q.box.intersects(box) || q.picture->width() < MIN_OCCLUDER_SIDE ||
            q.picture->height() < MIN_OCCLUDER_SIDE)
            continue;
        PixelBox h = solidOnCanvas(q).intersected(box);
        if (h.area() * 8 >= box.area() || h.area() >= MIN_OCCLUDED_PIXELS) {
            cover = i;
            hidden = h;
            break;
        }
    }
    if (cover == _quads.size()) {
        canvas.setClip(&box);
        if (first == 0) canvas.clear(_background);
        for (std::size_t i = first; i < _quads.size(); ++i)
            if (_quads[i].box.intersects(box))
                canvas.drawBitmap(*_quads[i].picture, _quads[i].toCanvas, _quads[i].color,
                                  _quads[i].smoothing);
        return;
    }
    // The hidden part from the covering quad on, then what is left of the box around it.
    canvas.setClip(&hidden);
    for (std::size_t i = cover; i < _quads.size(); ++i)
        if (_quads[i].box.intersects(hidden))
            canvas.drawBitmap(*_quads[i].picture, _quads[i].toCanvas, _quads[i].color,
                              _quads[i].smoothing);
    PixelBox around[4] = {{box.x0, box.y0, box.x1, hidden.y0},
                          {box.x0, hidden.y1, box.x1, box.y1},
                          {box.x0, hidden.y0, hidden.x0, hidden.y1},
                          {hidden.x1, hidden.y0, box.x1, hidden.y1}};
    for (const PixelBox& part : around)
        if (!part.isEmpty()) playBackFrom(canvas, part, first, depth - 1);
}

bool DrawList::changesSince(const DrawList& before, std::vector<PixelBox>& out) const {
    if (before._width != _width || before._height != _height || before._background != _background)
        return false;
    const auto& old = before._quads;
    // The k-th draw of a picture in this frame is taken for the k-th draw of it before.
    _byId.resize(old.size());
    for (std::size_t i = 0; i < old.size(); ++i) _byId[i] = {old[i].id, i};
    std::sort(_byId.begin(), _byId.end());
    _taken.assign(old.size(), 0);
    _matched.assign(old.size(), 0);
    auto match = [&](std::uint64_t id) {
        auto run = std::lower_bound(_byId.begin(), _byId.end(), std::pair{id, std::size_t(0)});
        if (run == _byId.end() || run->first != id) return NONE;
        std::size_t start = std::size_t(run - _byId.begin());
        std::size_t at = start + _taken[start];
        if (at >= _byId.size() || _byId[at].first != id) return NONE;
        ++_taken[start];
        return _byId[at].second;
    };
    // The order of matched quads: one drawn before a quad it used to be drawn after is
    // redrawn, which redraws every pixel where the two overlap in their new order.
    std::size_t latestOld = 0;
    bool anyMatched = false;
    for (const Quad& q : _quads) {
        std::size_t i = match(q.id);
        if (i == NONE) {
            out.push_back(q.box);
            continue;
        }
        _matched[i] = 1;
        const Quad& was = old[i];
        bool reordered = anyMatched && i < latestOld;
        if (!q.drawsLike(was) || reordered) {
            out.push_back(q.box);
            if (!(was.box == q.box)) out.push_back(was.box);
        }
        if (!anyMatched || i > latestOld) latestOld = i;
        anyMatched = true;
    }
    for (std::size_t i = 0; i < old.size(); ++i)
        if (!_matched[i]) out.push_back(old[i].box);
    return true;
}

}  // namespace platform
