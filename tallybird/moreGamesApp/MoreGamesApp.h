// The more-games list: the entries of the maker's other games, stored on disk with their
// icons so that the screen shows the last known list at once, merged with each list the
// cross-promotion server sends, and the staggered download of icons that are missing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EventDispatcher.h"
#include "platform/pictures/Pictures.h"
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
    // The screen shows seven rows at a time; a list longer than this many games is a server
    // fault, and only its first entries are taken (a longer stored list is read as far too).
    static constexpr std::size_t MAX_ENTRIES = 200;
    // Rows within this many entries of the row views keep their icon decoded; the others give
    // it back and read it again from the cache when they come near.
    static constexpr int ICON_MARGIN = 4;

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
    // The side, in pixels, icons are kept at: the size their row shows them at.
    int iconSide() const { return _iconSide; }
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
    platform::Pictures::Options iconFit(bool encode) const;
    void writeInfo(const GameInfo& info);
    void redraw();
    void addToDisplay(const std::string& key);
    // Whether the entry's row is on screen or near it, so that its icon is worth holding.
    bool nearView(const GameInfo& entry) const;
    // Gives back the icons of rows far from the view and reads those of rows near it.
    void keepIconsNearView();
    void tooLong(std::size_t entries);

    platform::Application& _app;
    std::string _gameKey;
    ClickCallback _click;
    platform::EventDispatcher& _events;
    bool _useDocuments = false;
    std::map<std::string, Entry> _gameInfoTable;
    std::vector<std::string> _displayList;
    std::unordered_map<std::string, int> _displayIndex;
    int _iconSide = 0;
    int _viewFirst = -1;
    bool _toldTooLong = false;
    std::vector<Entry> _iconLoaderNeed;
    std::map<const GameInfo*, std::unique_ptr<IconLoad>> _iconLoaders;
    // Disk reads of icons being decoded, so that a replaced entry's late picture is dropped.
    std::map<const GameInfo*, std::unique_ptr<platform::PictureLoader>> _diskReads;
    std::unique_ptr<moreGamesApp::View> _view;
    platform::ListenerId _tickListener = 0;
    std::weak_ptr<platform::DisplayObject> _stageAlive;
};

}  // namespace tallybird
