#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/ScreenHost.h"
#include "platform/app/Application.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/motion/Transition.h"
#include "platform/motion/Tween.h"

namespace game {

// The dress-up level ("level5"): the player picks a category by its icon, pages through its
// pieces on the panel and drags the piece shown onto the horse, which wears one piece of each
// category. There are no points, lives or time.
//
// One object serves the whole run; enter() sets up each fresh screen from the starting poses.
// The pieces worn stay readable through outfit() after the screen is gone, which is how the
// final screen shows the same horse.
class DressUpLevel {
  public:
    static constexpr int CATEGORIES = 4;
    static constexpr int EMPTY_HAND = 15;

    // The pieces of one category: the horse layer that wears them, the layer's pose when nothing
    // is worn, and where the hand's poses carrying them start (piece P at P + handOffset).
    struct Category {
        const char* layer;
        int pieces;
        int startPose;
        int handOffset;
    };
    static const std::array<Category, CATEGORIES> CATEGORY;

    // Poses of the horse's layers mc1 ... mc5.
    using Outfit = std::array<int, CATEGORIES + 1>;
    // Nothing worn, the first look of the mane.
    static Outfit startingOutfit();

    DressUpLevel(platform::Application& app, ScreenHost& host);
    ~DressUpLevel();
    DressUpLevel(const DressUpLevel&) = delete;
    DressUpLevel& operator=(const DressUpLevel&) = delete;

    // Runs the entry of a fresh level-5 screen; the level ends by itself when the screen leaves
    // the stage.
    void enter(platform::Sprite& screen);

    // The display-wide handlers while the level is up.
    void clickFun05(platform::Event& event);
    void downFun05(platform::Event& event);
    void upFun05(platform::Event& event);

    // What the horse wore as the level was last left (the starting poses before any entry).
    const Outfit& outfit() const { return _outfit; }

    // Puts the layers of a McDressHorse into these poses and holds them there.
    static void wear(platform::DisplayContainer& horse, const Outfit& outfit);

  private:
    void leave();
    void unsubscribe();
    // The category whose piece the hand carries, or 0.
    int carriedCategory() const;
    void followPointer(double stageX, double stageY);
    void showCategory(int category);
    void pageBy(int step);
    void setUpPieceButton();
    void enterPieceButton();
    void transition(platform::DisplayObject& target, platform::Transition::Type type);
    void slideX(platform::DisplayObject& target, double from, double to);
    platform::Sprite* part(const char* path) const;

    platform::Application& _app;
    ScreenHost& _host;
    std::weak_ptr<platform::Sprite> _screen;
    Outfit _outfit;
    std::vector<std::shared_ptr<platform::Transition>> _transitions;
    std::vector<std::shared_ptr<platform::Tween>> _slides;
    platform::ListenerId _click = 0, _down = 0, _up = 0, _move = 0, _left = 0;
};

}  // namespace game
