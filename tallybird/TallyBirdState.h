#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Timer.h"
#include "platform/core/EventDispatcher.h"
#include "platform/web/WebLoader.h"
#include "tallybird/BannerPlacement.h"
#include "tallybird/StorageInstalledGames.h"
#include "tallybird/TallyBirdConsent.h"
#include "tallybird/interstitialAds/InterstitialAds.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"
#include "tallybird/utils/PicLoader.h"

namespace platform {
class DisplayContainer;
class Sprite;
}  // namespace platform

namespace privacy {
class TbParentsTask;
}

namespace tallybird {

// Everything the cross-promotion client holds, one copy per application: TallyBird's operations
// are static and reach it through TallyBird::state(). Keeping it on the application means a new
// application (the next run, the next test) starts with a client that has never run.
//
// The fields carry the client's own names; the gates hold −1 (blocked), 0 and 1 as described
// at TallyBird.
class TallyBirdState : public platform::Service {
  public:
    // The banner placement of the last TallyBird::show, after the game key.
    struct Params {
        std::string key;
        bool placed = false;
        std::string type;
        double x = 0, y = 0, width = 0, height = 0;
        double cont_x = 0, cont_y = 0, cont_width = 0, cont_height = 0;
        int thumb_size = 0;
    };
    struct InitData {
        std::string key;
        int bannerVersion = 2;
        int bannerAlign = 0;
    };
    // The maker of the banner that start-up creates.
    using BannerMaker = std::function<std::unique_ptr<BannerPlacement>()>;

    explicit TallyBirdState(platform::Application& app);
    ~TallyBirdState() override;

    platform::Application& app;
    platform::EventDispatcher DISPACHER;
    // The display root given to init; it lives as long as the application.
    platform::DisplayContainer* STAGE = nullptr;
    InitData _initData;
    bool initDataGiven = false;
    bool inited = false;
    Params params;
    std::optional<std::string> udid;
    std::int32_t master_id = 0;
    std::int32_t age = -1;
    std::int32_t getAuthLoaded = 0;
    std::int32_t moreGameListloaded = -1;
    bool moreGamesEnable = false;
    std::string moreGamesAppList;
    std::int32_t bannerVersion = 2;
    std::int32_t bannerAlign = 0;
    bool appDeactivatedNow = false;
    std::unique_ptr<StorageInstalledGames> storageInstalledGames;
    std::string testEventText;
    // The promotion server's address when the game replaced the build setting (Path).
    std::string serverBase;
    // The last authentication answer that was handled (its version-1 background names).
    nlohmann::json authAnswer;

    std::unique_ptr<TallyBirdConsent> consent = std::make_unique<TallyBirdConsent>();
    BannerMaker makeBanner;
    // The pictures of the house interstitials; made before them and dropped after them.
    std::unique_ptr<PicLoader> PIC;
    std::unique_ptr<InterstitialAds> interstitials;
    std::unique_ptr<MoreGamesApp> moreGames;
    std::unique_ptr<BannerPlacement> banner;

    platform::Timer authTimer;
    platform::Timer listTimer;

    // Requests on their way; each leaves the list when its outcome has been handled.
    struct Request {
        platform::WebLoader loader;
        bool done = false;
    };
    std::vector<std::unique_ptr<Request>> requests;

    // The parents' gate: whether links wait behind it, and the task on show.
    struct Gate {
        bool enabled = false;
        std::shared_ptr<platform::DisplayContainer> layer;
        std::shared_ptr<platform::Sprite> panel;
        std::shared_ptr<privacy::TbParentsTask> task;
        std::function<void()> leave;
    };
    Gate gate;
};

}  // namespace tallybird
