// The house interstitial on screen: the template laid out over a 1280 x 960 layer (creative,
// frame, close button, extra pictures and texts with their effects), shown after a delay over a
// dimmed screenshot of the game, sliding in from below and out at the top.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Matrix.h"
#include "platform/display/DisplayContainer.h"

namespace platform {
class Application;
class Bitmap;
class BitmapData;
class Shape;
}  // namespace platform

namespace tallybird {

class InterstitialAds;

namespace interstitialAds {

class FrameOutline;

class View {
  public:
    static constexpr const char* INTERSTITIAL_DISMISSED = "interstitialDismissed";
    static constexpr int FRAME_BORDER = 2;
    // Where the layers wait while hidden, and how far up a closing interstitial goes.
    static constexpr double OFF_SCREEN_X = 5000;
    static constexpr double START_Y = 5000;
    static constexpr double CLOSED_Y = -800;
    // A server template may ask for any number of extra elements; the layer takes this many.
    static constexpr std::size_t MAX_EXTRA_ELEMENTS = 64;

    // Gives `bitmap` the picture of an address (or a built-in name) now or once it arrives, at
    // that size (-1 keeps the picture's own): the picture loader's replaceBmd.
    using ReplaceBmd = std::function<void(const std::shared_ptr<platform::Bitmap>& bitmap,
                                          double width, double height, const std::string& address)>;
    using ClickCallback = std::function<void(const nlohmann::json& game)>;

    View(InterstitialAds& owner, ReplaceBmd replaceBmd, ClickCallback click,
         platform::EventDispatcher& events);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void redraw();
    void show(platform::DisplayObject& displayRoot, int delayMs);
    // Hides at once, without the closing animation. Returns whether the interstitial was on screen.
    bool hide();
    bool redrawed() const { return _redrawed; }
    void markNotRedrawn() { _redrawed = false; }
    bool pending() const { return _pending; }
    bool closing() const { return _closing; }
    // True while the interstitial layer is in the display tree.
    bool onScreen() const;

    // The parts, for tests and screenshots.
    platform::DisplayContainer& layer() { return *_layer; }
    platform::Bitmap& creative() { return *_creative; }
    platform::Bitmap& frame() { return *_frame; }
    platform::Bitmap& closeButton() { return *_close; }
    double dimmingAlpha() const { return _alpha; }
    std::uint32_t dimmingColor() const { return _color; }
    const nlohmann::json& currentGame() const { return _game; }
    const std::string& creativeUrl() const { return _creativeUrl; }
    const std::string& frameName() const { return _frameName; }
    const std::string& closeName() const { return _closeName; }
    int extraElements() const { return int(_extras.size()); }
    platform::DisplayObject* extraElement(int i) const;

    // The entry of `addresses` whose shape (the three characters before a four-character
    // extension) is nearest to `ratio`; the later one on a tie. Empty for an empty list.
    static std::string findNearestRatioJpg(const std::vector<std::string>& addresses, int ratio);

  private:
    void applyTemplate();
    void addElements(const nlohmann::json& records, double frameX, double frameY, double w,
                     double h);
    void hideStage();
    void showStage();
    void onEnterFrame();
    void onCreative();
    void onClose();
    void drawBG();
    void placeClose();
    void fitCreativeToFrame();

    InterstitialAds& _owner;
    ReplaceBmd _replaceBmd;
    ClickCallback _click;
    platform::EventDispatcher& _events;
    platform::Application& _app;

    std::shared_ptr<platform::DisplayContainer> _layer;
    std::shared_ptr<platform::Shape> _dimming;
    std::shared_ptr<platform::Bitmap> _creative, _frame, _close;
    std::vector<platform::DisplayObjectPtr> _extras;
    // The creative as the loader gave it, the picture shown for it (cut to the frame's outline,
    // or the same picture when nothing needed cutting), and what the cut was made for.
    std::shared_ptr<platform::BitmapData> _creativeSource, _creativeShown, _cutFrame;
    platform::Matrix _cutMatrix;
    std::unique_ptr<FrameOutline> _outline;
    std::shared_ptr<platform::BitmapData> _outlineOf;
    std::shared_ptr<platform::BitmapData> _screenshotData;
    std::shared_ptr<platform::Bitmap> _screenshot;
    std::weak_ptr<platform::DisplayObject> _root;
    bool _everShown = false;
    std::vector<std::weak_ptr<platform::DisplayObject>> _hiddenByUs;

    nlohmann::json _game;
    std::string _creativeUrl, _frameName, _closeName;
    // The close button's centre, kept so that a picture arriving later is centred there too.
    double _closeCentreX = 0, _closeCentreY = 0;
    bool _redrawed = false;
    bool _pending = false;
    std::uint64_t _pendingCall = 0;
    bool _closing = false;
    double _alpha = 0, _alphaTarget = 1;
    std::uint32_t _color = 0;
    int _delayMs = 100;
    // Lets a late answer of the parents' gate find out that the view is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace interstitialAds
}  // namespace tallybird
