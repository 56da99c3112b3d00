/*
 * Runs an application on a headless backend and plays the user for it. Points come in design
 * units, are turned into window positions, and are pushed as input events; a tick then lets the
 * application take them in. Gestures on a named object look it up first and aim at the centre of
 * its bounds.
 */
#include "tests/support/TestApp.h"

#include "platform/display/KeyEvent.h"
#include "platform/render/ImageCodec.h"

namespace testing_support {
using namespace platform;
using Kind = Backend::Input::Kind;

TestApp::TestApp(int w, int h, DeviceInfo device) {
    // Tests count ticks: a picture asked for is there on the next tick whatever the machine's
    // load. Tests of slow decoding set their own wait through app().device().
    device.pictureWaitMs = 60000;
    auto backend = std::make_unique<HeadlessBackend>(w, h);
    // Taken before the move: the application owns the backend from then on, and this plain pointer
    // serves for pushing input and reading frames.
    _backend = backend.get();
    _app = std::make_unique<Application>(std::move(backend), std::move(device));
}

TestApp::~TestApp() = default;

DisplayObject* TestApp::find(const std::string& path) const {
    return _app->stage().find(path);
}

Point TestApp::centreOf(const DisplayObject& o) {
    Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

Point TestApp::toWindow(Point design) const {
    return _app->stage().designToWindow().apply(design);
}

void TestApp::moveTo(Point design) {
    _backend->push({Kind::PointerMove, toWindow(design)});
    ticks();
}

void TestApp::leaveWindow() {
    _backend->push({Kind::PointerLeave, {}});
    ticks();
}

void TestApp::wheelAt(Point design, double lines) {
    platform::Backend::Input in{Kind::Wheel, toWindow(design)};
    in.delta = lines;
    // The pointer is moved there first, so that the wheel turns over the object meant.
    _backend->push({Kind::PointerMove, toWindow(design)});
    _backend->push(in);
    ticks();
}

// Press and release each run a tick of their own, so a test can look at the held state between
// them.
void TestApp::pressAt(Point design) {
    _backend->push({Kind::PointerMove, toWindow(design)});
    _backend->push({Kind::PointerDown, toWindow(design)});
    ticks();
}

void TestApp::releaseAt(Point design) {
    _backend->push({Kind::PointerMove, toWindow(design)});
    _backend->push({Kind::PointerUp, toWindow(design)});
    ticks();
}

// Move, down and up all go into the same tick, so no tick passes with the pointer held; use
// pressAt and releaseAt where one must.
void TestApp::tapAt(Point design) {
    _backend->push({Kind::PointerMove, toWindow(design)});
    _backend->push({Kind::PointerDown, toWindow(design)});
    _backend->push({Kind::PointerUp, toWindow(design)});
    ticks();
}

// False means that nothing is at the path and no input was sent. True says only that the tap was
// made, not that the object reacted.
bool TestApp::tap(const std::string& path) {
    DisplayObject* o = find(path);
    if (!o) return false;
    tapAt(centreOf(*o));
    return true;
}

bool TestApp::drag(const std::string& path, Point to, int steps) {
    DisplayObject* o = find(path);
    if (!o) return false;
    // Measured once before the press, so the path stays straight even if the object follows the
    // pointer.
    Point from = centreOf(*o);
    pressAt(from);
    for (int i = 1; i <= steps; ++i) {
        // From x 0 to 100 in 5 steps the pointer stops at 20, 40, 60, 80 and 100. With the press
        // and the release that makes 7 ticks; with 0 steps the pointer goes straight to the
        // release.
        double t = double(i) / steps;
        moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    releaseAt(to);
    return true;
}

// Down and up arrive in the same tick, so the key is not held across ticks.
void TestApp::press(int keyCode) {
    _backend->push({Kind::KeyDown, {}, keyCode});
    _backend->push({Kind::KeyUp, {}, keyCode});
    ticks();
}

// Goes with foreground: each runs one tick, and further ticks between them pass while the
// application is deactivated.
void TestApp::background() {
    _backend->push({Kind::Deactivate});
    ticks();
}

void TestApp::foreground() {
    _backend->push({Kind::Activate});
    ticks();
}

bool TestApp::savePng(const std::string& file) {
    return platform::ImageCodec::savePng(_backend->frame(), file);
}

}  // namespace testing_support
