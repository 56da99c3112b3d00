// Feeds arbitrary text to the consent script interpreter: as a whole script, as commands, and as
// the start, per-tick and press texts of a popup holding every element kind; the popup then
// ticks and every part of it is pressed. The interpreter must neither crash, hang nor throw.
//
// Lean on purpose, so that the interpreter gets the executions: nothing is drawn, no pointer
// crosses the screen (presses go straight to the parts, with no hit testing), and the local
// store cannot reach a disk (its folder lies under a file), so it keeps its values in memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/library/Library.h"
#include "platform/storage/Storage.h"
#include "privacy/CtrlEU.h"

namespace {
// Presses per session: enough for every part of the popup below, bounded for hostile popups.
constexpr std::size_t MAX_PRESSES = 48;

platform::Application& application() {
    static std::unique_ptr<platform::Application> app = [] {
        platform::Log::setQuiet(true);
        std::filesystem::path blocker = std::filesystem::temp_directory_path() / "ctrl-eu-fuzz";
        std::filesystem::remove_all(blocker);
        std::ofstream(blocker) << "not a folder\n";
        platform::DeviceInfo device;
        device.storageRoot = blocker / "storage";
        auto made = std::make_unique<platform::Application>(
            std::make_unique<platform::HeadlessBackend>(1280, 768), device);
        made->service<platform::Library>().load();
        return made;
    }();
    return *app;
}

std::string popupWith(const std::string& text) {
    return "popup_group:{p:{ctrl_a:{onStart:'" + text + "' onEf:'" + text +
           "'} agebtns9_k:{onPress:'" + text + "'} agebtns20_k:{} scroll_s:{y:'-200'} " +
           "prtask_t:{x:'200'} txt_t:{text:'" + text + "'} btn_b:{onPress:'" + text + "'} " +
           "pic_p:{defPic:'BmpBgHoney' color:'" + text + "'} vec_v:{defPic:'VecBgBlue'}} " +
           "popup_parents_flag:{btn_x:{}}}";
}

void collect(platform::DisplayObject& object,
             std::vector<std::weak_ptr<platform::DisplayObject>>& out) {
    if (out.size() >= MAX_PRESSES) return;
    out.push_back(object.weak_from_this());
    if (auto* container = dynamic_cast<platform::DisplayContainer*>(&object))
        for (const platform::DisplayObjectPtr& child : container->children()) collect(*child, out);
}

// A press and a release on every part of the popup as it is now; what a press removes is
// skipped.
void pressEverything(platform::Application& app, privacy::CtrlEU& ctrl) {
    std::vector<std::weak_ptr<platform::DisplayObject>> parts;
    collect(ctrl.curPopUp(), parts);
    for (const auto& weak : parts) {
        auto part = weak.lock();
        if (!part || !part->stage()) continue;
        platform::Rect box = part->getBounds(nullptr);
        platform::Point at{box.x + box.width / 2, box.y + box.height / 2};
        platform::PointerEvent down(platform::PointerEvent::MOUSE_DOWN, true, at, true);
        part->dispatchEvent(down);
        platform::PointerEvent up(platform::PointerEvent::MOUSE_UP, true, at, false);
        app.stage().dispatchEvent(up);
    }
}

void session(platform::Application& app, const std::string& script, const std::string& text) {
    auto ctrl = std::make_shared<privacy::CtrlEU>(false);
    // Nothing a script does may reach the network; a closed port answers at once.
    ctrl->setConsentServer("http://127.0.0.1:9/");
    ctrl->setPosition(640, 384);
    app.stage().addChild(ctrl);
    ctrl->parse(script);
    ctrl->parseCmdList(text);
    app.steps(2);
    pressEverything(app, *ctrl);
    app.step();
    app.stage().removeChild(ctrl.get());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Application& app = application();
    std::string text(reinterpret_cast<const char*>(data), size);
    session(app, text, text);
    session(app, popupWith(text), text);
    return 0;
}
