#include "platform/backends/HeadlessBackend.h"

#include "platform/render/SoftwareCanvas.h"

namespace platform {

HeadlessBackend::HeadlessBackend(int w, int h) : _w(w), _h(h) {}

void HeadlessBackend::open(Stage& stage) {
    _stage = &stage;
    stage.setWindowSize(_w, _h);
}

void HeadlessBackend::poll(const InputSink& sink) {
    // The clock moves on by one tick before every tick but the first, so tick N starts at
    // (N - 1) ticks' worth of milliseconds and timers fall due on exact ticks.
    if (_started && _stage) _clock += 1000.0 / _stage->frameRate();
    _started = true;
    _audio.advance(_stage ? 1000.0 / _stage->frameRate() : 0);
    while (!_queue.empty()) {
        Input in = _queue.front();
        _queue.pop_front();
        sink(in);
    }
}

void HeadlessBackend::present(Stage&) {}

const BitmapData& HeadlessBackend::frame() {
    int w = _stage ? _stage->windowWidth() : _w, h = _stage ? _stage->windowHeight() : _h;
    if (!_frame || _frame->width() != w || _frame->height() != h) {
        _canvas.reset();
        _frame = std::make_unique<BitmapData>(w, h, false);
        _canvas = std::make_unique<SoftwareCanvas>(*_frame);
        _drawer.forget();
    }
    if (_stage) _drawer.draw(*_stage, *_canvas, 0xFFFFFFFF);
    return *_frame;
}

}  // namespace platform
