// Shared set-up of the cross-promotion screen tests: a headless application with the symbol
// library, storage in a temporary folder, the client's dictionary made afresh, and helpers for
// pictures served by a loopback server.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

    // Runs `writes` in a child process (a copy of this run) that the system kills (SIGXFSZ) the
    // moment a file it writes grows past `bytes`: a run killed in the middle of a write. False
    // when the child was not killed so.
    static bool killedWhileWriting(const std::function<void()>& writes, std::uintmax_t bytes) {
        pid_t child = ::fork();
        if (child < 0) return false;
        if (child == 0) {
            rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = bytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            writes();
            ::_exit(0);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child) return false;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
    }

    std::unique_ptr<testing_support::TestApp> t;

  private:
    std::filesystem::path _storageRoot;
};

}  // namespace tallybird_testing
