// Shared set-up of the cross-promotion screen tests: a headless application with the symbol
// library, storage in a temporary folder, the client's dictionary made afresh, and helpers for
// pictures served by a loopback server.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "localization/LocTALLYBIRD.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "platform/web/Web.h"
#include "privacy/elements/TbParentsTask.h"
#include "tallybird/ParentsGate.h"
#include "tests/support/TestApp.h"

namespace tallybird_testing {

class TallyBirdFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        _storageRoot = std::filesystem::temp_directory_path() /
                       ("hs-tallybird-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_storageRoot);
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
        makeApp();
    }
    void TearDown() override {
        dropApp();
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
        std::filesystem::remove_all(_storageRoot);
    }

    // Subclasses drop what they made over the application first.
    virtual void dropApp() { t.reset(); }
    void makeApp(int windowWidth = 1280, int windowHeight = 768, platform::DeviceInfo device = {}) {
        device.storageRoot = _storageRoot;
        t = std::make_unique<testing_support::TestApp>(windowWidth, windowHeight, device);
        t->app().service<platform::Library>().load();
    }

    // Ticks until `done` holds, letting loopback answers arrive; false after `maxTicks`.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 600) {
        for (int i = 0; i < maxTicks; ++i) {
            if (done()) return true;
            t->app().service<platform::Web>().wait(5);
            t->ticks(1);
        }
        return done();
    }

    static std::string pngOf(int width, int height, std::uint32_t argb) {
        platform::BitmapData picture(width, height, true, argb);
        std::vector<std::uint8_t> bytes = platform::ImageCodec::encodePng(picture);
        return std::string(bytes.begin(), bytes.end());
    }

    // Taps the parents' task's key that shows `answer`, or one that does not when `right` is
    // false. False when the gate has no such key.
    bool answerGate(bool right) {
        privacy::TbParentsTask* task = tallybird::ParentsGate::task();
        if (!task || !task->mc()) return false;
        for (int k = 0; k < 6; ++k) {
            auto* key = dynamic_cast<platform::DisplayContainer*>(
                task->mc()->getChildByName("b" + std::to_string(k)));
            auto* txt =
                key ? dynamic_cast<platform::TextField*>(key->getChildByName("txt")) : nullptr;
            if (!txt) continue;
            if ((txt->text() == std::to_string(task->result())) == right) {
                t->tapAt(testing_support::TestApp::centreOf(*key));
                t->ticks(1);
                return true;
            }
        }
        return false;
    }

    std::filesystem::path documents() const { return _storageRoot / "documents"; }

    std::unique_ptr<testing_support::TestApp> t;

  private:
    std::filesystem::path _storageRoot;
};

}  // namespace tallybird_testing
