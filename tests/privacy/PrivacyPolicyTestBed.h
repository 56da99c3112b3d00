#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/ads/AdvertisingIdentifier.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/CtrlEU.h"
#include "privacy/PrivacyPolicy.h"
#include "tests/support/HttpFixture.h"
#include "tests/support/TestApp.h"

namespace privacy_testing {

// One start of the game's consent layer on the headless backend: a private storage folder, the
// symbol library, and a loopback consent server standing in for ours. restart() is the next
// run on the same device.
class ConsentBed {
  public:
    ConsentBed() {
        std::random_device random;
        _root = std::filesystem::temp_directory_path() /
                ("hs-consent-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(_root);
        platform::Log::startCapture();
        platform::Log::setQuiet(true);
        start();
    }
    ~ConsentBed() {
        stop();
        platform::Log::setQuiet(false);
        platform::Log::stopCapture();
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    // A reference taken from t() before this call dangles afterwards, because the TestApp behind
    // it is replaced.
    void restart() {
        stop();
        start();
    }

    testing_support::TestApp& t() { return *_app; }
    platform::Application& app() { return _app->app(); }
    platform::KeyValueStore& tbEU() { return app().service<platform::Storage>().store("tbEU"); }
    platform::FileStore& files() {
        return app().service<platform::Storage>().files(platform::Folder::Private);
    }
    std::string cache(const std::string& file) {
        return platform::LengthPrefixedText::read(files(),
                                                  std::string("privacyPolicyQuillmoor/") + file);
    }

    // The interpreter the controller put on the display, or null while there is none.
    privacy::CtrlEU* interpreter() const { return interpreterIn(_app->app().stage()); }

    // Ticks, letting the network move between them, until `done` holds or the ticks run out.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 2000) {
        platform::Web& web = app().service<platform::Web>();
        // The condition is checked before each tick, so nothing runs if it already holds. On
        // success it is evaluated once more by the return: a condition met after 3 ticks is called
        // 5 times, so one that counts its calls must allow for that.
        for (int i = 0; i < maxTicks && !done(); ++i) {
            web.wait(5);
            _app->ticks();
        }
        return done();
    }
    // Requests of one path that reached the server.
    std::vector<testing_support::HttpFixture::Received> requests(const std::string& path) {
        std::vector<testing_support::HttpFixture::Received> out;
        for (auto& r : server.received())
            if (r.path == path) out.push_back(r);
        return out;
    }
    // Script requests and reports share one path; only a script request has a query that begins
    // with "&application_id=".
    static bool isReport(const testing_support::HttpFixture::Received& r) {
        return r.path == "/consent.php" && r.query.rfind("&application_id=", 0) != 0;
    }

    testing_support::HttpFixture server;

  private:
    static privacy::CtrlEU* interpreterIn(platform::DisplayContainer& at) {
        for (const auto& child : at.children()) {
            if (auto* ctrl = dynamic_cast<privacy::CtrlEU*>(child.get())) return ctrl;
            if (auto* inner = dynamic_cast<platform::DisplayContainer*>(child.get()))
                if (privacy::CtrlEU* ctrl = interpreterIn(*inner)) return ctrl;
        }
        return nullptr;
    }

    void start() {
        platform::DeviceInfo device;
        device.storageRoot = _root;
        _app = std::make_unique<testing_support::TestApp>(1280, 768, device);
        privacy::ConsentSettings::setServerBase(server.url("/"));
        _app->app().service<platform::Library>().load();
    }
    void stop() { _app.reset(); }

    std::filesystem::path _root;
    std::unique_ptr<testing_support::TestApp> _app;
};

}  // namespace privacy_testing
