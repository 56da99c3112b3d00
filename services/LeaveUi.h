#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "services/LeaveHost.h"

namespace services {

// The full-screen dialog that answers the device's back and menu keys with a question whether to
// leave, and that covers the game while the application is in the background so that the player
// taps to come back. While it is on the display the advertising banner is hidden.
//
// The game makes one at start-up (owned by a shared_ptr: the dialog puts itself on the stage) and
// keeps it for the whole run. It reacts to the application's key, deactivate, activate and
// exiting signals by itself; the game only reads resumeOn and backgroundMode, and its start-up
// waits while either is true. The panels are the library classes "McLeaveResume" and
// "McLeaveQuestion" (with the buttons "leaveui_yes" and "leaveui_no"), drawn 800 x 480.
class LeaveUi : public platform::DisplayContainer {
  public:
    static constexpr const char* EVENT_RESUME_OPEN = "LEAVEUI_RESUME_OPEN";
    static constexpr const char* EVENT_LEAVE_OPEN = "LEAVEUI_LEAVE_OPEN";
    static constexpr const char* EVENT_RESUME_CLOSE = "LEAVEUI_RESUME_CLOSE";
    // Declared beside the others for listeners that want it; the dialog never sends it.
    static constexpr const char* EVENT_LEAVE_CLOSE = "LEAVEUI_LEAVE_CLOSE";

    static constexpr int DESIGN_WIDTH = 800;
    static constexpr int DESIGN_HEIGHT = 480;

    // Where the cross-promotion client is asked to put its strip of games inside the dialog, in
    // the dialog's own space, scaled with the dialog.
    struct TallyBirdBanner {
        std::string type;
        platform::DisplayContainer* container = nullptr;
        double x = 0, y = 0, width = 0, height = 0;
        double containerX = 0, containerY = 0, containerWidth = 0, containerHeight = 0;
        double thumbnailSize = 0;
    };
    using TallyBirdShow = std::function<void(const TallyBirdBanner&)>;

    // A width or height of 0 (or less) is "not given": with neither, the dialog takes 95 % of
    // the stage's width; a missing side follows the other at 800 x 480 proportions.
    LeaveUi(platform::Stage& stage, LeaveHost& root, int width = 0, int height = 0);
    ~LeaveUi() override;

    bool resumeOn() const { return _resumeOn; }
    bool backgroundMode() const { return _backgroundMode; }
    int uiWidth() const { return _uiWidth; }
    int uiHeight() const { return _uiHeight; }
    double widthRatio() const { return _widthRatio; }
    double heightRatio() const { return _heightRatio; }

    // The seam for the cross-promotion client: called each time the dialog comes on the display.
    // Without one, the dialog shows no banner.
    void setTallyBirdShow(TallyBirdShow show) { _tallyBirdShow = std::move(show); }
    const TallyBirdBanner& tallyBirdBanner() const { return _banner; }

  private:
    void onKeyDown(platform::Event& event);
    void onDeactivate();
    void onAddedToStage();
    void onRemovedFromStage();
    void putOnTop();
    void takeOff();
    void showLeaveUI();
    void displayResumeUI();
    void onResumeTap();
    void onYes();
    void onNo();
    void setAdVisibility(bool visible);
    platform::SpritePtr makePanel(const std::string& className, const std::string& name);

    platform::Application& _app;
    platform::Stage& _stage;
    std::weak_ptr<platform::DisplayObject> _stageAlive;
    LeaveHost& _root;
    int _uiWidth = DESIGN_WIDTH, _uiHeight = DESIGN_HEIGHT;
    double _widthRatio = 1, _heightRatio = 1;
    int _stageWidth = 0, _stageHeight = 0;
    bool _resumeOn = false;
    bool _backgroundMode = false;

    platform::SpritePtr _resumeUi;
    platform::SpritePtr _leaveUi;
    bool _leaveButtonsSubscribed = false;
    bool _resumeTapSubscribed = false;

    TallyBirdBanner _banner;
    TallyBirdShow _tallyBirdShow;

    platform::ListenerId _keyListener = 0;
    platform::ListenerId _deactivateListener = 0;
    platform::ListenerId _activateListener = 0;
    platform::ListenerId _exitingListener = 0;
};

}  // namespace services
