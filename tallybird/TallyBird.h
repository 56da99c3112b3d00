#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"

namespace platform {
class DisplayContainer;
class DisplayObject;
class Event;
}  // namespace platform

namespace tallybird {

class TallyBirdState;
namespace extension {
class PackageManagerEvent;
}

// The client of the maker's cross-promotion service: it identifies the game to the server by
// its game key, fetches banner sets, the more-games list and house interstitials, reports
// impressions and clicks, opens store links, and tells the game through six events on
// DISPACHER() when the player leaves for promotion content or comes back.
//
// Static operations only; its state lives on the running application (state()). Two gates keep
// the server from being flooded, each holding -1 (blocked), 0 (may request) or 1 (answered):
//   authentication (getAuthLoaded): one request, then nothing for 6 s; an answer within the
//     6 s leaves it open again afterwards, a later one closes it for the process;
//   more-games list (moreGameListloaded): opens 1.5 s after start-up, sends at most once per
//     1.5 s and only when the screen is asked for, and closes for good at the first list.
// Answers arrive at the start of later ticks. A handler that meets a bad answer stops with a
// "[TallyBird] " line naming the error; the client goes on.
class TallyBird {
  public:
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";
    static constexpr const char* INTERSTITIAL_CLICKED = "interstitialClicked";
    static constexpr const char* INTERSTITIAL_DISPLAYED = "interstitialDisplayed";
    static constexpr const char* INTERSTITIAL_DISMISSED = "interstitialDismissed";
    // After one of the three clicked events: the system could not open the store link.
    static constexpr const char* LINK_FAILED = "linkFailed";

    static constexpr const char* TAG = "[TallyBird] ";
    static constexpr int AUTH_GATE_MS = 6000;
    static constexpr int LIST_GATE_MS = 1500;
    static constexpr int BANNER_DELAY_MS = 100;
    static constexpr int KEY_PRIORITY = 100;
    // Answers are JSON of a few kilobytes; anything past this is refused by the web layer, so
    // that no answer can hold up a tick. A list a few times longer than any screen shows (about
    // 3,500 more-games entries) still comes through, to be cut to what the screens keep.
    static constexpr std::size_t MAX_ANSWER_BYTES = 1024 * 1024;
    static constexpr const char* DATA_UDID = "UDID";

    TallyBird() = delete;

    // The client of the running application.
    static TallyBirdState& state();
    static platform::EventDispatcher& DISPACHER();

    // ---- Start-up -------------------------------------------------------------------------
    // Stores the root and the three values; sends nothing.
    static void init(platform::DisplayContainer& root, const std::string& gameKey,
                     int bannerVersion = 2, int bannerAlign = 0);
    // Runs initWithData with the values of init the first time; nothing once started. The
    // game calls it on every preloader tick once consent is settled.
    static void initByEvent(platform::Event* event = nullptr);
    static void initWithData(const std::string& gameKey, int bannerVersion = 2,
                             int bannerAlign = 0);

    // ---- Screens --------------------------------------------------------------------------
    // Asks for the list if its gate allows it; shows the more-games screen on the display root
    // of `onScreen` only while moreGamesEnable is set, and reports the impression.
    static void showMoreGamesApp(platform::DisplayObject& onScreen);
    // Nothing before start-up; otherwise the house interstitial after `delayMs` and its
    // impression report.
    static void showInterstitialAds(platform::DisplayObject& onScreen, int delayMs = 100);
    // Places a banner in `holder`; the banner set is asked for 100 ms later.
    static void show(const std::string& type, double x, double y, double width, double height,
                     platform::DisplayContainer& holder, double contX, double contY,
                     double contWidth, double contHeight, int thumbSize = 0);
    // Closes the more-games screen and takes the banner down. Returns false.
    static bool hide();
    static void iconLoadedUpdBanner(const std::shared_ptr<platform::DisplayObject>& icon);

    // ---- Requests and reports (the screens call the reports) -------------------------------
    static void getAuthHnd();
    static void loadListForMoreGamesApp();
    static void getCampaign();
    static void moreAppSendClick(std::int64_t campaignId, std::int64_t gameId,
                                 const std::string& marketUrl);
    static void moreAppSendImpressions();
    // `game` is a record of the interstitial data, or null when there is none.
    static void interstitialClick(const nlohmann::json* game);
    static void interstitialSendImpressions();
    static void impressionBannerV2(std::int64_t campaignId, std::int64_t gameId);
    static void impressionBannerV1(const nlohmann::json& bannerSet);
    static void bannerClick(const std::string& gameId, const std::optional<std::string>& deviceId,
                            std::int64_t campaignId, std::int32_t masterId);
    static void packageRemovedHandler(const extension::PackageManagerEvent& event);
    static void hndNewWork(platform::Event* event = nullptr);
    // Hands a store link of a tap to the system; says LINK_FAILED when it could not.
    static void openLink(const std::string& address);

    // ---- Answers, as the web requests deliver them ---------------------------------------
    // Each raises (throws std::runtime_error or a JSON error) on an answer it cannot use; the
    // request that delivered it catches and logs.
    static void onAuthAnswer(const std::string& text);
    static void onMoreAppsAnswer(const std::string& text);
    static void onCampaignAnswer(const std::string& text);
    static void onInterstitialImpressionAnswer(const std::string& text);
    static void onPackageRemoveAnswer(const std::string& text);

    // ---- Diagnostics ----------------------------------------------------------------------
    // "[TallyBird] " and the text, in the log and in testEventText.
    static void log(const std::string& text);
    static void debugLog(const std::string& text) { log(text); }

  private:
    static int ageFromConsent();
    static bool chooseDeviceId();
    static std::string installedGamesParam();
    static void createControllers(const std::string& gameKey);
    static void listenToSystem();
    static void onKey(platform::Event& event);
    static void send(const std::string& what, const std::string& address,
                     void (*onAnswer)(const std::string&));
    static void sendPost(const std::string& what, const std::string& address,
                         const std::vector<std::pair<std::string, std::string>>& fields);
};

}  // namespace tallybird
