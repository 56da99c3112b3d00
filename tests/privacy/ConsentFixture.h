/*
 * Gives each test of the consent controller a headless app, a storage folder and a controller of
 * its own. SetUp picks the folder and calls makeApp, which builds the app on it and has makeCtrl
 * put a controller on the stage. Tests then drive the controller through popups and run, and read
 * it back through val and el. Calling a maker again within a test starts over on the same folder,
 * so what was stored before is still there.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/Storage.h"
#include "privacy/CtrlEU.h"
#include "privacy/ScriptValue.h"
#include "tests/support/TestApp.h"

namespace consent_tests {

// An interpreter on the stage of a headless app, centred as the controller places it, with its
// storage in a fresh temporary folder and the library loaded.
class ConsentFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep the folders of tests running side by side apart.
        _root = std::filesystem::temp_directory_path() /
                ("consent-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
        makeApp({});
    }

    void TearDown() override {
        // The controller is released before the app it was built on, the same order makeApp keeps.
        ctrl.reset();
        app.reset();
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
        std::filesystem::remove_all(_root);
    }

    void makeApp(platform::DeviceInfo device) {
        ctrl.reset();
        device.storageRoot = _root;
        app = std::make_unique<testing_support::TestApp>(1280, 768, device);
        app->app().service<platform::Library>().load();
        ctrl = makeCtrl(true);
    }

    std::shared_ptr<privacy::CtrlEU> makeCtrl(bool loadPrev) {
        // Takes the current controller off the stage first. The new one is returned but not kept
        // in ctrl, so the caller has to store it.
        if (ctrl && ctrl->parent()) ctrl->parent()->removeChild(ctrl.get());
        auto made = std::make_shared<privacy::CtrlEU>(loadPrev);
        made->setName("eu");
        made->setPosition(640, 384);
        made->setAspectStageWH(1280.0 / 768.0);
        made->setController({[this] { ++shows; }, [this] { ++closes; }, nullptr});
        app->stage().addChild(made);
        return made;
    }

    // Parses a script made of a popup table only, showing its first popup.
    void popups(const std::string& table) { ctrl->parse("popup_group:{" + table + "}"); }
    void run(const std::string& commands) { ctrl->parseCmdList(commands); }
    std::string val(const std::string& name) const {
        // An unset value and one set to null both read as "<empty>"; dicVal tells them apart.
        platform::Value v = ctrl->getVal(name);
        return v.isEmpty() ? "<empty>" : privacy::ScriptValue::text(v);
    }
    template <class T>
    T* el(const std::string& name) const {
        // Null means either that no such element exists or that it is of another type.
        return dynamic_cast<T*>(ctrl->element(name));
    }

    std::filesystem::path _root;
    std::unique_ptr<testing_support::TestApp> app;
    std::shared_ptr<privacy::CtrlEU> ctrl;
    int shows = 0;
    int closes = 0;
};

}  // namespace consent_tests
