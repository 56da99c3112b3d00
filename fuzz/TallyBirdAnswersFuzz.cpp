// Feeds arbitrary text to every answer handler of the cross-promotion client, with the client
// started (its more-games screen and house interstitials take what the answers carry). The
// first byte picks the handler. A handler may stop with an error; it must neither crash, hang
// nor leave the client unable to go on, which a few ticks after each answer exercise.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/Storage.h"
#include "platform/web/NetworkMonitor.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/utils/AnswerJson.h"
#include "tallybird/utils/Path.h"

namespace {
platform::Application& application() {
    static std::unique_ptr<platform::Application> app = [] {
        platform::Log::setQuiet(true);
        std::filesystem::path root = std::filesystem::temp_directory_path() / "tallybird-fuzz";
        platform::DeviceInfo device;
        device.storageRoot = root;
        device.watchesNetwork = false;
        auto made = std::make_unique<platform::Application>(
            std::make_unique<platform::HeadlessBackend>(1280, 768), device);
        // Nothing an answer names may reach the network; a closed port answers at once.
        tallybird::Path::setBase("http://127.0.0.1:9/");
        made->service<platform::Library>().load();
        tallybird::TallyBird::init(made->stage(), "0123456789abcdef0123456789abcdef");
        tallybird::TallyBird::initByEvent();
        return made;
    }();
    return *app;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Application& app = application();
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    tallybird::TallyBirdState& s = tallybird::TallyBird::state();
    try {
        switch (data[0] % 6) {
            case 0:
                s.getAuthLoaded = 0;
                tallybird::TallyBird::onAuthAnswer(text);
                break;
            case 1:
                tallybird::TallyBird::onMoreAppsAnswer(text);
                break;
            case 2:
                tallybird::TallyBird::onCampaignAnswer(text);
                break;
            case 3:
                tallybird::TallyBird::onInterstitialImpressionAnswer(text);
                tallybird::TallyBird::interstitialSendImpressions();
                break;
            case 4:
                tallybird::TallyBird::onPackageRemoveAnswer(text);
                break;
            default: {
                nlohmann::json set = tallybird::AnswerJson::parse(text);
                tallybird::TallyBird::impressionBannerV1(set);
                tallybird::TallyBird::interstitialClick(&set);
                break;
            }
        }
    } catch (const std::exception&) {
        // The handler stopped with its error, as the request that delivered it would log.
    }
    if (s.moreGames && s.moreGamesEnable && (data[0] & 0x40)) {
        tallybird::TallyBird::showMoreGamesApp(app.stage());
        app.steps(2);
        tallybird::TallyBird::hide();
    }
    app.steps(1);
    return 0;
}
