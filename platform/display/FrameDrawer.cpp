// Recording a frame, comparing it with the one drawn before and drawing the difference.

#include "platform/display/FrameDrawer.h"

#include <utility>

#include "platform/display/Stage.h"
#include "platform/render/RasterCache.h"

namespace platform {

void FrameDrawer::prepare(Stage& stage) {
    DrawList scratch;
    scratch.begin(stage.windowWidth(), stage.windowHeight());
    stage.render(scratch);
}

bool FrameDrawer::draw(Stage& stage, Canvas& canvas, std::uint32_t background) {
    int w = canvas.width(), h = canvas.height();
    _next.begin(w, h);
    stage.render(_next, background);
    RasterCache::frameComposed();
    _region.clear();
    _raw.clear();
    bool whole = !_known || !_next.changesSince(_last, _raw);
    if (!whole) {
        _region.build(_raw);
        // Merging widened boxes can make a box that cuts through another quad: widen until
        // merging changes nothing (a few rounds at most; failing that, the frame is drawn whole).
        for (int round = 0; !canvas.clipsExactly() && !_region.isEmpty(); ++round) {
            if (round == MAX_WIDENING_ROUNDS) {
                whole = true;
                break;
            }
            _raw = _region.boxes();
            bool grew = false;
            for (PixelBox& box : _raw) {
                PixelBox before = box;
                _next.widenForInexactClip(box);
                grew = grew || !(box == before);
            }
            if (!grew) break;
            _region.build(_raw);
        }
        if (_region.isEmpty()) {
            _whole = false;
            _pixels = 0;
            std::swap(_last, _next);
            return false;
        }
        whole = whole || double(_region.area()) > WHOLE_FRAME_SHARE * double(w) * double(h);
    }
    canvas.beginFrame();
    if (whole) {
        _region.clear();
        _next.playBack(canvas);
        _pixels = (long long)w * h;
    } else {
        for (const PixelBox& box : _region.boxes()) _next.playBack(canvas, &box);
        _pixels = _region.area();
    }
    canvas.endFrame();
    _whole = whole;
    _known = true;
    std::swap(_last, _next);
    return true;
}

}  // namespace platform
