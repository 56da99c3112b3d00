/*
 * Runs the ad wrapper against a scripted ad network and hand-set consent values, and writes down
 * the events it sends. A test first changes network.settings() and consent, then calls make(),
 * because the wrapper looks at them while it is being built and sends its first request there.
 * From then on the test moves time on with ticks or runUntilMs() and compares names(), tickOf()
 * and countOf() with what it expects. The heard list keeps growing until a test clears it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/TestAdNetwork.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "services/AdMobAsV3.h"
#include "services/ConsentSource.h"
#include "tests/support/TestApp.h"

namespace admob_test {

// Consent values as a test wants them; acquire() plays the consent start-up finishing.
class ConsentDouble : public services::ConsentSource, public platform::EventDispatcher {
  public:
    // True from the start, so make() initialises the wrapper at once; a test of the waiting state
    // sets it to false before make().
    bool init = true;
    bool iba = false;
    bool coppa = false;
    bool coppaEU = false;
    std::string rating;

    bool isInit() const override { return init; }
    bool isIBA() const override { return iba; }
    bool isCoppa() const override { return coppa; }
    bool isCoppaEU() const override { return coppaEU; }
    std::string getContentRating() const override { return rating; }
    // The double is its own dispatcher, so what acquire() dispatches reaches the listeners added
    // through this call.
    platform::EventDispatcher& consentEvents() override { return *this; }

    // As the consent start-up does: the flag turns true only after the event.
    void acquire() {
        // A listener that asks isInit() during this dispatch still gets the old value, so it has
        // to act on the event itself.
        dispatch(CONSENT_ACQUIRE);
        init = true;
    }
};

struct Heard {
    std::string name;
    std::uint64_t tick;
};

inline const std::vector<const char*> ALL_EVENTS = {
    services::AdMobAsV3::DESTROY_BANNER,    services::AdMobAsV3::FAILED_LOAD,
    services::AdMobAsV3::SCREEN_DISMISSED,  services::AdMobAsV3::LEAVE_APPLICATION,
    services::AdMobAsV3::TIMER_ENDED,       services::AdMobAsV3::SCREEN_PRESENTED,
    services::AdMobAsV3::REWARDED_OPENED,   services::AdMobAsV3::REWARDED_STARTED,
    services::AdMobAsV3::REWARDED_REWARDED, services::AdMobAsV3::REWARDED_CLOSED};

// A game stage on the headless backend with the desktop test-ad network, the symbol library
// loaded, and every event of the wrapper written down with the tick it came in.
class AdMobFixture : public ::testing::Test {
  public:
    static constexpr const char* BANNER_ID = "ca-app-pub-1234567890123456/1111111111";
    static constexpr const char* INTERSTITIAL_ID = "ca-app-pub-1234567890123456/2222222222";
    static constexpr const char* IOS_BANNER_ID = "ca-app-pub-1234567890123456/3333333333";
    static constexpr const char* IOS_INTERSTITIAL_ID = "ca-app-pub-1234567890123456/4444444444";

  protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
        if (loadLibrary) t.app().service<platform::Library>().load();
    }
    void TearDown() override {
        // The wrapper goes first, while the log is still captured and while consent and the stage
        // it was given are alive.
        ad.reset();
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
    }

    void make(bool testEnabled = false, const std::string& rewardId = "") {
        ad = std::make_unique<services::AdMobAsV3>(
            t.stage(), BANNER_ID, INTERSTITIAL_ID, IOS_BANNER_ID, IOS_INTERSTITIAL_ID, 1280, 768,
            false, testEnabled, true, "", rewardId, "", &consent);
        // The listeners join after the constructor has run, so events sent from inside it are
        // missing from heard.
        for (const char* name : ALL_EVENTS)
            ad->addEventListener(name, [this, name](platform::Event&) {
                heard.push_back({name, t.app().tickCount()});
            });
    }

    // Ticks until the clock has passed `ms` since start.
    void runUntilMs(double ms) {
        while (t.app().millisecondsSinceStart() < ms) t.ticks();
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.name);
        return out;
    }
    // The tick an event first came at, or -1.
    long long tickOf(const std::string& name) const {
        for (const auto& h : heard)
            if (h.name == name) return (long long)h.tick;
        return -1;
    }
    int countOf(const std::string& name) const {
        int n = 0;
        for (const auto& h : heard) n += h.name == name;
        return n;
    }
    // Counts the requests sent since the start, answered or not; clearing heard leaves this figure
    // alone.
    size_t interstitialRequests() const {
        size_t n = 0;
        for (const auto& r : network.requests()) n += r.kind == "interstitial";
        return n;
    }
    platform::DisplayObject* curtain() { return t.find(services::AdMobAsV3::LOADING_NAME); }
    platform::DisplayObject* testCard() { return t.find("testAdInterstitial"); }

    // SetUp() reads this, so a derived fixture has to change it before calling the base.
    bool loadLibrary = true;
    testing_support::TestApp t;
    // Bound to a service of t, so it has to be declared after t.
    platform::TestAdNetwork& network = t.app().service<platform::TestAdNetwork>();
    ConsentDouble consent;
    std::vector<Heard> heard;
    std::unique_ptr<services::AdMobAsV3> ad;
};

}  // namespace admob_test
