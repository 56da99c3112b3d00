// Feeds arbitrary text to the consent script interpreter: as a whole script, as the start text
// and the text of a popup holding every element kind, and as commands; then lets the popup run
// for a few ticks and taps across it. The interpreter must neither crash, hang nor throw.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/Storage.h"
#include "privacy/CtrlEU.h"

namespace {
platform::Application& application() {
    static std::unique_ptr<platform::Application> app = [] {
        platform::Log::setQuiet(true);
        std::filesystem::path root = std::filesystem::temp_directory_path() / "ctrleu-fuzz";
        platform::DeviceInfo device;
        device.storageRoot = root;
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

void session(platform::Application& app, const std::string& script, const std::string& text) {
    auto ctrl = std::make_shared<privacy::CtrlEU>(false);
    // Nothing a script does may reach the network; a closed port answers at once.
    ctrl->setConsentServer("http://127.0.0.1:9/");
    ctrl->setPosition(640, 384);
    app.stage().addChild(ctrl);
    ctrl->parse(script);
    ctrl->parseCmdList(text);
    for (int i = 0; i < 3; ++i) {
        platform::Point at{160.0 + 320 * i, 200.0 + 180 * i};
        app.stage().pointerMove(at);
        app.stage().pointerDown(at);
        app.step();
        app.stage().pointerUp(at);
        app.step();
    }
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
