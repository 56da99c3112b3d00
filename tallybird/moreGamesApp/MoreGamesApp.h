// The more-games list: the entries of the maker's other games, stored on disk with their
// icons so that the screen shows the last known list at once, merged with each list the
// cross-promotion server sends, and the staggered download of icons that are missing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EventDispatcher.h"
#include "tallybird/moreGamesApp/GameInfo.h"

namespace platform {
class Application;
class DisplayObject;
class FileStore;
class PictureLoader;
class WebLoader;
}  // namespace platform

namespace tallybird {

namespace moreGamesApp {
class View;
}

class MoreGamesApp {
  public:
    static constexpr const char* FOLDER = "tallybirdmoreApps";
    static constexpr int ICON_LOADER_DELAY = 30;
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    // Icons are small pictures; an answer larger than this is refused rather than kept.
    static constexpr std::size_t MAX_ICON_BYTES = 4u * 1024u * 1024u;

    using ClickCallback = std::function<void(const GameInfo&)>;
    // Receives whether the list has any entry, once the stored list is read.
    using EnableCallback = std::function<void(bool)>;

    // `events` is where "moreAppsDismissed" goes (the client's dispatcher).
    MoreGamesApp(std::string gameKey, ClickCallback click, platform::EventDispatcher& events,
                 EnableCallback setEnabled = {});
    ~MoreGamesApp();
    MoreGamesApp(const MoreGamesApp&) = delete;
    MoreGamesApp& operator=(const MoreGamesApp&) = delete;

    // A more-games list of the server: `total` and `games`. Anything else is logged and left.
    void newGamesListFromServer(const nlohmann::json& list);
    // The entry at that place of the screen's order, or null.
    const GameInfo* getGameInfo(int index) const;
    int count() const { return int(_displayList.size()); }
    void show(platform::DisplayObject& onScreen);
    // Returns whether the screen was shown.
    bool hide();
    bool shown() const;

    // Whether `newer` names a later icon than `older`, digit by digit.
    static bool isNewVersion(const std::string& newer, const std::string& older);

    // For tests and the screenshots: the screen, and the entries waiting for their icon.
    moreGamesApp::View& view() { return *_view; }
    int queuedIcons() const { return int(_iconLoaderNeed.size()); }
    bool usesDocuments() const { return _useDocuments; }

  private:
    struct IconLoad;
    using Entry = std::shared_ptr<GameInfo>;

    platform::FileStore& files();
    std::string entryFolder(const GameInfo& info) const;
    void loadListFromDisk();
    void loadIconFromDisk(const Entry& entry);
    void toIconLoaderNeedArr(const Entry& entry);
    void dropFromQueue(const GameInfo* entry);
    void iconLoaderTick();
    void startIconDownload(const Entry& entry);
    void iconLoadedFromServer(const Entry& entry, std::shared_ptr<platform::BitmapData> picture,
                              const std::vector<std::uint8_t>& png);
    void writeInfo(const GameInfo& info);
    void redraw();

    platform::Application& _app;
    std::string _gameKey;
    ClickCallback _click;
    platform::EventDispatcher& _events;
    bool _useDocuments = false;
    std::map<std::string, Entry> _gameInfoTable;
    std::vector<std::string> _displayList;
    std::vector<Entry> _iconLoaderNeed;
    std::map<const GameInfo*, std::unique_ptr<IconLoad>> _iconLoaders;
    // Disk reads of icons being decoded, so that a replaced entry's late picture is dropped.
    std::map<const GameInfo*, std::unique_ptr<platform::PictureLoader>> _diskReads;
    std::unique_ptr<moreGamesApp::View> _view;
    platform::ListenerId _tickListener = 0;
    std::weak_ptr<platform::DisplayObject> _stageAlive;
};

}  // namespace tallybird
