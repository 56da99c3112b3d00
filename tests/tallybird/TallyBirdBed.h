#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "localization/LocTALLYBIRD.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/native/DesktopTallybirdPlugin.h"
#include "platform/storage/Storage.h"
#include "platform/web/ExternalOpener.h"
#include "platform/web/NetworkMonitor.h"
#include "platform/web/UrlEncoding.h"
#include "platform/web/Web.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/utils/Path.h"
#include "tests/support/HttpFixture.h"
#include "tests/support/TestApp.h"

namespace tallybird_testing {

// Consent answers a test chooses; they outlive the runs of the bed.
struct ConsentValues {
    bool layer = true;
    bool iba = false;
    std::optional<std::string> id;
    platform::Value ageValue;
};
struct ScriptedConsent : tallybird::TallyBirdConsent {
    explicit ScriptedConsent(const ConsentValues& values) : v(values) {}
    // A reference, not a copy: what a test changes through consent() after the run was made is
    // what the client reads next.
    const ConsentValues& v;
    bool hasConsentLayer() const override { return v.layer; }
    bool isIBA() const override { return v.iba; }
    std::optional<std::string> advertiserId() const override { return v.id; }
    platform::Value intAge() const override { return v.ageValue; }
};

// One run of the client on the headless backend: a private storage folder, the library, a
// loopback promotion server and consent answers.
// restart() is the next run on the same device.
class TallyBirdBed {
  public:
    static constexpr const char* KEY = "0123456789abcdef0123456789abcdef";

    TallyBirdBed() {
        std::random_device random;
        _root = std::filesystem::temp_directory_path() /
                ("hs-tally-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(_root);
        {
            std::ofstream id(_root / "machine-id");
            id << "5f1c0ffee5f1c0ffee5f1c0ffee5f1c0\n";
        }
        platform::ExternalOpener::setLauncher([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        platform::Log::startCapture();
        platform::Log::setQuiet(true);
        start();
    }
    ~TallyBirdBed() {
        _app.reset();
        platform::ExternalOpener::setLauncher(nullptr);
        platform::Log::setQuiet(false);
        platform::Log::stopCapture();
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    void restart() {
        // Reset before start(): assigning over a live _app would build the new application while
        // the old one still existed. The folder, server, consent answers, events and opened stay.
        _app.reset();
        start();
    }

    testing_support::TestApp& t() { return *_app; }
    platform::Application& app() { return _app->app(); }
    tallybird::TallyBirdState& state() { return tallybird::TallyBird::state(); }
    ConsentValues& consent() { return _consent; }
    tallybird::MoreGamesApp& moreGames() { return *state().moreGames; }
    tallybird::InterstitialAds& interstitials() { return *state().interstitials; }
    const std::filesystem::path& root() const { return _root; }

    // init and the first preloader tick, as the game does them.
    void startClient() {
        // Consent has to be set before this call, because the start already reads the age and the
        // identifier.
        tallybird::TallyBird::init(app().stage(), KEY);
        tallybird::TallyBird::initByEvent();
    }

    // Ticks, letting the network move between them, until `done` holds or the ticks run out.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 3000) {
        platform::Web& web = app().service<platform::Web>();
        for (int i = 0; i < maxTicks && !done(); ++i) {
            web.wait(5);
            _app->ticks();
        }
        // Asked once more, so a condition met by the very last tick still counts.
        return done();
    }
    // Ticks until nothing of the client is on its way.
    void settle(int maxTicks = 3000) {
        // Running out of ticks is not reported here; the checks that follow have to notice it.
        tickUntil([this] { return state().requests.empty(); }, maxTicks);
    }

    // The requests of one route ("getAuth/index", "sendData/click") that reached the server.
    std::vector<testing_support::HttpFixture::Received> requests(const std::string& route) {
        std::vector<testing_support::HttpFixture::Received> out;
        // The closing "&" keeps "campaign/view" from also matching "campaign/viewMoreapps". A
        // query without further fields is matched whole instead.
        std::string prefix = "r=" + route + "&";
        for (auto& r : server.received())
            if (r.path == "/index.php" &&
                (r.query.rfind(prefix, 0) == 0 || r.query == "r=" + route))
                out.push_back(r);
        return out;
    }
    // The query after "r=<route>&", decoded.
    static std::string queryOf(const testing_support::HttpFixture::Received& r) {
        // Decoding hides how a value was escaped: "udid=ad-id%201" comes back as "udid=ad-id 1".
        // Tests of the escaping compare r.query itself.
        std::size_t amp = r.query.find('&');
        return amp == std::string::npos ? ""
                                        : platform::UrlEncoding::decode(r.query.substr(amp + 1));
    }
    void answer(const std::string& route, const std::string& body, int status = 200) {
        server.route("/index.php?r=" + route, {status, body, "application/json"});
    }

    std::vector<std::string> events;
    std::vector<std::string> opened;
    testing_support::HttpFixture server;

  private:
    void start() {
        platform::DeviceInfo device;
        device.storageRoot = _root / "storage";
        device.watchesNetwork = false;
        device.machineIdentityFile = _root / "machine-id";
        _app = std::make_unique<testing_support::TestApp>(1280, 768, device);
        _app->app().service<platform::Library>().load();
        tallybird::Path::setBase(server.url("/"));
        tallybird::TallyBirdState& s = tallybird::TallyBird::state();
        s.consent = std::make_unique<ScriptedConsent>(_consent);
        for (const char* name :
             {tallybird::TallyBird::MOREAPPS_CLICKED, tallybird::TallyBird::MOREAPPS_DISMISSED,
              tallybird::TallyBird::BANNER_CLICKED, tallybird::TallyBird::INTERSTITIAL_CLICKED,
              tallybird::TallyBird::INTERSTITIAL_DISPLAYED,
              tallybird::TallyBird::INTERSTITIAL_DISMISSED})
            s.DISPACHER.addEventListener(
                name, [this, name](platform::Event&) { events.push_back(name); }, false, 10);
    }

    std::filesystem::path _root;
    std::unique_ptr<testing_support::TestApp> _app;
    // Declared after _app and so destroyed before it would be; the explicit reset in the
    // destructor ends the run while these values still exist.
    ConsentValues _consent;
};

}  // namespace tallybird_testing
