// The house interstitials: the data the cross-promotion server sends (a game, its creatives and
// a layout template), kept in "data.jst" so that one can show before the first answer of a run,
// and the view that shows it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/EventDispatcher.h"
#include "tallybird/interstitialAds/View.h"

namespace platform {
class Application;
class DisplayObject;
class FileStore;
}  // namespace platform

namespace tallybird {

class InterstitialAds {
  public:
    static constexpr const char* DIRECTORY = "tallybird/interstitialAds";
    static constexpr const char* DATA_FILE = "data.jst";
    static constexpr int DEFAULT_MC_WIDTH = 1280;
    static constexpr int DEFAULT_MC_HEIGHT = 960;

    using ClickCallback = interstitialAds::View::ClickCallback;

    // `events` receives "interstitialDismissed"; `pictures` is the picture loader's replaceBmd.
    InterstitialAds(std::string gameKey, ClickCallback click, platform::EventDispatcher& events,
                    interstitialAds::View::ReplaceBmd pictures);
    ~InterstitialAds();
    InterstitialAds(const InterstitialAds&) = delete;
    InterstitialAds& operator=(const InterstitialAds&) = delete;

    // New interstitial data; a null or game-less one is logged and the old data stays. With
    // `redraw` false (an impression answer) the shown interstitial keeps its look until hidden.
    void newGamesListFromServer(const nlohmann::json& data, bool redraw = true);
    void show(platform::DisplayObject& onScreen, int delayMs);
    bool hide();

    const std::optional<nlohmann::json>& DATA() const { return _data; }
    // Data whose template can be laid out (a template and a first game with creatives): data
    // without one would cover the screen with no way to close it, so it is never shown.
    bool canShow() const;
    int screenRatio() const { return _screenRatio; }
    // Whether the shared documents folder took the test file; the picture cache follows it.
    bool documentsWritable() const { return _useDocuments; }
    interstitialAds::View& view() { return *_view; }

    // 100 x the screen's shape against the 1280 x 960 design shape, cut to an integer.
    static int computeScreenRatio(double stageWidth, double stageHeight, double screenWidth,
                                  double screenHeight);

  private:
    platform::FileStore& files();

    platform::Application& _app;
    std::string _gameKey;
    bool _useDocuments = false;
    int _screenRatio = 100;
    std::optional<nlohmann::json> _data;
    std::unique_ptr<interstitialAds::View> _view;
};

}  // namespace tallybird
