#pragma once

#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"

namespace testing_support {

// Drives an application on the headless backend: ticks, taps and drags on display objects named
// by their path of instance names, keys, trips to the background, and screenshots.
class TestApp {
  public:
    explicit TestApp(int windowWidth = 1280, int windowHeight = 768,
                     platform::DeviceInfo device = {});
    ~TestApp();

    platform::Application& app() { return *_app; }
    platform::Stage& stage() { return _app->stage(); }
    platform::HeadlessBackend& backend() { return *_backend; }

    void ticks(int n = 1) { _app->steps(n); }
    // The object at a dot-separated path from the stage, or null.
    platform::DisplayObject* find(const std::string& path) const;
    // Pointer down and up at the centre of the object's bounds (or at a design-space point);
    // the input is taken in by the next tick, which this runs.
    bool tap(const std::string& path);
    void tapAt(platform::Point design);
    void moveTo(platform::Point design);
    void pressAt(platform::Point design);
    void releaseAt(platform::Point design);
    // The pointer goes out of the window.
    void leaveWindow();
    // Turns the wheel by `lines` (positive: away from the player) with the pointer there.
    void wheelAt(platform::Point design, double lines);
    // Presses on the object, moves to `to` in `steps` ticks, and releases there.
    bool drag(const std::string& path, platform::Point to, int steps = 5);
    void press(int keyCode);
    void background();
    void foreground();
    // Renders the stage and writes it as a PNG file; false when it could not be written.
    bool savePng(const std::string& file);

    static platform::Point centreOf(const platform::DisplayObject& o);

  private:
    platform::Point toWindow(platform::Point design) const;
    platform::HeadlessBackend* _backend;
    std::unique_ptr<platform::Application> _app;
};

}  // namespace testing_support
