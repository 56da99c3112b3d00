// Feeds arbitrary bytes to every file the cross-promotion client reads back at start: the
// more-games list, an entry's info file and the house interstitials' "data.jst", each as the
// whole file (length prefix included). The input holds the three in turn (libFuzzer's
// length-prefixed strings: a backslash ends one, a doubled backslash is one). The entry file is
// put under the folder of the first key the list names, so that every key reaches its reader.
// Both controllers are then made (each reads its files and lays out what it read) and the
// more-games screen is shown for a few ticks: a damaged file must leave the entry out or the
// data unread, never crash or stop the client.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "tallybird/interstitialAds/InterstitialAds.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"

namespace {
constexpr const char* KEY = "0123456789abcdef0123456789abcdef";

platform::Application& application() {
    static std::unique_ptr<platform::Application> app = [] {
        platform::Log::setQuiet(true);
        std::filesystem::path root = std::filesystem::temp_directory_path() / "stored-files-fuzz";
        std::filesystem::remove_all(root);
        // The documents folder is a file: the controllers' test write fails at once (no file
        // synced to disk for each input) and they read from the private folder, where the
        // input's files are put without syncing.
        std::filesystem::create_directories(root);
        std::ofstream(root / "documents") << "not a folder\n";
        platform::DeviceInfo device;
        device.storageRoot = root;
        auto made = std::make_unique<platform::Application>(
            std::make_unique<platform::HeadlessBackend>(1280, 768), device);
        made->service<platform::Library>().load();
        return made;
    }();
    return *app;
}

// The folder of the first key of a list, when it is one a file name can hold: digits and minus
// signs around one "_", as a damaged list may have them.
std::string firstKeyFolder(const std::string& listFile) {
    std::string list = platform::LengthPrefixedText::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(listFile.data()), listFile.size()));
    std::string key = list.substr(0, list.find(','));
    std::size_t bar = key.find('_');
    if (bar == std::string::npos || bar == 0 || bar + 1 == key.size() || key.size() > 40) return {};
    for (std::size_t i = 0; i < key.size(); ++i)
        if (i != bar && key[i] != '-' && (key[i] < '0' || key[i] > '9')) return {};
    return key.substr(0, bar) + "/" + key.substr(bar + 1);
}
void put(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary) << bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Application& app = application();
    FuzzedDataProvider input(data, size);
    std::string list = input.ConsumeRandomLengthString();
    std::string info = input.ConsumeRandomLengthString();
    std::string stored = input.ConsumeRemainingBytesAsString();

    const std::filesystem::path folder =
        app.service<platform::Storage>().folder(platform::Folder::Private);
    for (const char* client : {tallybird::MoreGamesApp::FOLDER, "tallybird"}) {
        std::error_code ignored;
        std::filesystem::remove_all(folder / client, ignored);
    }
    const std::string more = tallybird::MoreGamesApp::FOLDER;
    put(folder / more / ("list_" + std::string(KEY) + ".jsn"), list);
    put(folder / more / "1/2/info.jsn", info);
    if (std::string entry = firstKeyFolder(list); !entry.empty())
        put(folder / more / entry / "info.jsn", info);
    put(folder / tallybird::InterstitialAds::DIRECTORY / tallybird::InterstitialAds::DATA_FILE,
        stored);

    platform::EventDispatcher events;
    {
        tallybird::MoreGamesApp moreGames(KEY, nullptr, events);
        tallybird::InterstitialAds interstitials(KEY, nullptr, events, nullptr);
        for (int i = 0; i < moreGames.count() && i < 16; ++i) moreGames.getGameInfo(i);
        // The stored data is laid out at once; showing it would only draw the screen.
        interstitials.canShow();
        moreGames.show(app.stage());
        app.steps(3);
        moreGames.hide();
    }
    app.step();
    return 0;
}
