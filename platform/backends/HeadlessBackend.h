#pragma once

// Headless backend: the runtime without a window, for tests and screenshots.
//   [x] software rendering of the stage into a picture, on request, drawing again only what
//       changed since the frame before
//   [x] a virtual clock that moves on by exactly one tick per tick, and a calendar that starts
//       at a fixed moment and moves with it
//   [x] scripted pointer (with the wheel) and key input, activate and deactivate
//   [x] a silent audio device that records what was played
//   [ ] a real window, a real cursor, sound output (see the desktop backend)

#include <deque>
#include <memory>

#include "platform/app/Backend.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/display/FrameDrawer.h"
#include "platform/render/BitmapData.h"
#include "platform/render/SoftwareCanvas.h"

namespace platform {

class HeadlessBackend : public Backend {
  public:
    // 2026-01-01 00:00 UTC: where the headless calendar starts, so that what shows a date
    // draws the same on every run.
    static constexpr double CALENDAR_START_MS = 1767225600000.0;

    explicit HeadlessBackend(int windowWidth = 1280, int windowHeight = 768);

    void open(Stage& stage) override;
    void poll(const InputSink& sink) override;
    double now() const override { return _clock; }
    double calendarMs() const override { return _calendarStart + _clock; }
    // Moves the calendar so that it reads `ms` now.
    void setCalendar(double ms) { _calendarStart = ms - _clock; }
    void waitForTick(double) override {}
    void present(Stage& stage) override;
    void setCursor(Cursor cursor) override { _cursor = cursor; }
    void applyDisplayMode(Stage&) override {}
    AudioDevice& audio() override { return _audio; }
    bool interactive() const override { return false; }

    void push(const Input& input) { _queue.push_back(input); }
    // Renders the stage as it is now into the frame picture and returns it.
    const BitmapData& frame();
    // What drew the last frame, to see how much of it was drawn.
    const FrameDrawer& drawer() const { return _drawer; }
    Cursor cursor() const { return _cursor; }
    RecordingAudioDevice& recordingAudio() { return _audio; }

  private:
    Stage* _stage = nullptr;
    int _w, _h;
    double _clock = 0;
    double _calendarStart = CALENDAR_START_MS;
    bool _started = false;
    std::deque<Input> _queue;
    std::unique_ptr<BitmapData> _frame;
    std::unique_ptr<SoftwareCanvas> _canvas;  // kept, so a screenshot of an idle frame is free
    FrameDrawer _drawer;
    Cursor _cursor = Cursor::Arrow;
    RecordingAudioDevice _audio;
};

}  // namespace platform
