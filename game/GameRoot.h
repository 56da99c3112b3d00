#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/DressUpLevel.h"
#include "game/FinalScreen.h"
#include "game/GameLeaveHost.h"
#include "game/GameServices.h"
#include "game/Hover.h"
#include "game/Preloader.h"
#include "game/PropsHost.h"
#include "game/ScreenHost.h"
#include "game/SoundBoard.h"
#include "platform/app/Application.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Sprite.h"
#include "platform/motion/Transition.h"
#include "platform/render/ColorAdjust.h"
#include "platform/render/ColorMatrixFilter.h"

namespace game {

class CareLevel;

// The game: one object that shows one screen at a time by label and holds the state of the
// run. A screen is a library sprite made fresh on every entry and dropped on leaving, so a
// screen's controls live and die with it; the two sound toggles are children of the root above
// every screen and keep their state for the whole run.
//
// Screens by label: "preloader" (screen 1), "title", "playgame" (the instructions),
// "Levelselect", "level1" ... "level4", "gameover1" ... "gameover4", "congrats1" ...
// "congrats4", "level5" (dress-up), "final". The final screen's again button goes to
// "playgame", so a player who has been through every level gets the instructions before
// starting over; the fourth hand-over clip sits on the level select, where it changes
// nothing, so the instructions stay up as long as the child needs to read them.
//
// Fields carry the names the services around the game use to reach them. The levels and
// screens see the root only as their ScreenHost, the library's animated props as their
// PropsHost, and the leave dialog as its leave host.
class GameRoot : public platform::DisplayContainer, public ScreenHost, public PropsHost {
  public:
    static constexpr const char* LOG_TAG = "[Game] ";
    // The key the cross-promotion service knows this game by: a build setting
    // (HS_PROMOTION_GAME_KEY), so a changed key needs no change of code.
    static constexpr const char* GAME_KEY = HS_PROMOTION_GAME_KEY;
    static const Advertising::AdMobSettings AD_UNITS;

    // Loads the symbol library if it is not loaded yet (throws platform::LibraryError when the
    // art is broken), becomes the host of the animated props and shows screen 1. Call start()
    // once the root hangs on the stage. Throws std::invalid_argument when a seam of `services`
    // is empty.
    GameRoot(platform::Application& app, GameServices services);
    ~GameRoot() override;

    // Screen 1's script: creates the services in their fixed order and runs the preloader.
    void start();

    // Shows the screen of that label and runs its entry. Going to the screen already shown
    // does nothing; an unknown label is logged and ignored.
    void gotoAndStop(const std::string& label) override;
    const std::string& currentLabel() const { return _label; }
    platform::Sprite* screen() const override { return _screen.get(); }
    GameServices& services() { return _services; }
    SoundBoard& soundBoard() override { return *_soundBoard; }
    // The preloader bar, while screen 1 shows.
    platform::Sprite* bar_content() const;

    // ---- Start-up and preloader ---------------------------------------------------------
    // Screen 1's bar, timers and hand-over.
    Preloader& preloader() { return *_preloader; }
    void btnLinkHandler(platform::Event* event = nullptr);
    void moreFun(platform::Event& event) override;
    void tbMoreAppsClicked(platform::Event& event);
    void tbBannerClicked(platform::Event& event) { tbMoreAppsClicked(event); }
    void tbInterstitialsClicked(platform::Event& event) { tbMoreAppsClicked(event); }
    void tbInterstitialsDisplayed(platform::Event& event);
    void tbInterstitialsDismissed(platform::Event& event);
    void tbMoreAppsDismissed(platform::Event& event);
    void tallybirdOnActivate(platform::Event& event);
    // The store link of a tap could not be opened: the player never left.
    void tbLinkFailed(platform::Event& event);
    // Does nothing while the preloader shows.
    void activateSound(bool on);

    // ---- Screen flow --------------------------------------------------------------------
    void playFun(platform::Event& event);
    void playHd(platform::Event& event);
    void instFun01(platform::Event& event);
    void levSelectFun() override;
    void instFun02(platform::Event& event);
    void adDimissed(platform::Event& event);
    void againFun(int level);
    void nextFun01(platform::Event& event);
    void menuFun_01(platform::Event& event) override;
    void replayFun(platform::Event& event) override;
    // The controls' hover effect.
    Hover& hover() { return *_hover; }
    void addHover(platform::DisplayObject& control) override { _hover->addHover(control); }
    // The consent start-up's settings button inside `holder`.
    void addConfigBtn(platform::DisplayContainer& holder) override;

    // ---- Care levels 1 to 4 (rules in CareLevel) ---------------------------------------
    // The level whose play screen shows, or null.
    CareLevel* careLevel() const override;
    // Win and lose routines: each acts only while its own level's play screen shows, so the
    // first end that fires decides the level.
    void scoreCheckFun01() { endCareLevel(1, true); }
    void scoreCheckFun02() { endCareLevel(2, true); }
    void scoreCheckFun03() { endCareLevel(3, true); }
    void scoreCheckFun04() { endCareLevel(4, true); }
    void gameoverFun01() { endCareLevel(1, false); }
    void gameoverFun02() { endCareLevel(2, false); }
    void gameoverFun03() { endCareLevel(3, false); }
    void gameoverFun04() { endCareLevel(4, false); }
    // The end of a horse's wash (its towel step done).
    void hor1_fun() { horFun(1); }
    void hor2_fun() { horFun(2); }
    void hor3_fun() { horFun(3); }
    void hor4_fun() { horFun(4); }
    void horFun(int horse) override;
    // Display-wide pointer handlers of each level, subscribed while its play screen shows.
    void clickFun01(platform::Event& e) { careClick(1, e); }
    void clickFun02(platform::Event& e) { careClick(2, e); }
    void clickFun03(platform::Event& e) { careClick(3, e); }
    void clickFun04(platform::Event& e) { careClick(4, e); }
    void downFun01(platform::Event& e) { careDown(1, e); }
    void downFun02(platform::Event& e) { careDown(2, e); }
    void downFun03(platform::Event& e) { careDown(3, e); }
    void downFun04(platform::Event& e) { careDown(4, e); }
    void upFun01(platform::Event& e) { careUp(1, e); }
    void upFun02(platform::Event& e) { careUp(2, e); }
    void upFun03(platform::Event& e) { careUp(3, e); }
    void upFun04(platform::Event& e) { careUp(4, e); }
    void moveFun01(platform::Event& e) { careMove(1, e); }
    void moveFun02(platform::Event& e) { careMove(2, e); }
    void moveFun03(platform::Event& e) { careMove(3, e); }
    void moveFun04(platform::Event& e) { careMove(4, e); }
    void pauseFun();
    void resumeFun();

    // ---- The rest of what the levels and screens ask of their host ----------------------
    double currentScore() const override { return score; }
    void addScore(double points) override { score += points; }
    platform::EventDispatcher& pointerEvents() override { return *this; }
    void endLevel(int level, bool won) override;
    // The leave dialog, the more-games screen or a house interstitial is over the game.
    bool dialogUp() override;

    // Ticks after a tap on promotion content within which a desktop's window must lose its
    // activation for the player to count as gone (the browser opening in front of the game).
    static constexpr int LINK_LEAVE_TICKS = 60;

    // ---- Fields of the run --------------------------------------------------------------
    Dictionary* LOC = nullptr;
    std::function<std::string(const std::string&)> locTx;
    Advertising* adMob = nullptr;
    RatingPrompt* rateBox = nullptr;
    LeaveDialog* leaveui = nullptr;
    bool tallybirdInterstitial = false;
    bool TallyBirdOutClick = false;
    int preloaderActive = 1;

    double score = 0;
    double LevNum1 = 0, LevNum2 = 0, LevNum3 = 0, LevNum4 = 0;
    std::string levelNum;
    int levelNumN = 0;
    platform::ColorAdjust colourFilter;
    std::shared_ptr<platform::ColorMatrixFilter> mColourMatrix;

  private:
    void enterScreen();
    void enterTitle();
    void enterInstructions();
    void enterLevelSelect();
    void enterCareLevel(int level);
    void enterWin(int level);
    void enterLose(int level);
    void enterDressUp();
    void enterFinal();
    void whiteBurst();
    void startTransition(platform::DisplayObject& target, platform::Transition::Type type,
                         platform::Transition::Direction direction);
    // Ends the entrance effects of the screen being left: they would run on art nobody sees.
    void stopTransitions();
    // Button behaviour, hover and a click handler on a named control of the current screen.
    platform::DisplayObject* wire(const std::string& path,
                                  std::function<void(platform::Event&)> onClick);
    void unlisten(platform::ListenerId& id);
    // The waits for the end of a full-screen ad, on the wrapper's events.
    void listenForAd(platform::ListenerId& dismissed, platform::ListenerId& failed,
                     void (GameRoot::*handler)(platform::Event&));
    void unlistenAd(platform::ListenerId& dismissed, platform::ListenerId& failed);
    double& levelFlag(int level);
    void endCareLevel(int level, bool won);
    void careClick(int level, platform::Event& e);
    void careDown(int level, platform::Event& e);
    void careUp(int level, platform::Event& e);
    void careMove(int level, platform::Event& e);
    CareLevel* careLevel(int level) const;
    void removeCareListeners();
    // After a tap on promotion content: the sound comes back as on a return, for a player who
    // stayed in the game.
    void cameBackFromLink();
    void watchLink();
    void onLinkWatchTick();

    platform::Application& _app;
    // Before the services: the leave dialog talks to it until the dialog is gone.
    GameLeaveHost _leaveHost;
    GameServices _services;
    std::unique_ptr<SoundBoard> _soundBoard;
    std::unique_ptr<Preloader> _preloader;
    std::unique_ptr<Hover> _hover;
    std::unique_ptr<DressUpLevel> _dressUp;
    std::unique_ptr<FinalScreen> _final;
    platform::SpritePtr _screen;
    std::vector<std::shared_ptr<platform::Transition>> _transitions;
    std::string _label;
    platform::ListenerId _onActivate = 0;
    // The ticks left before a player who tapped a link and is still here counts as staying.
    int _linkTicksLeft = 0;
    platform::ListenerId _linkWatch = 0;
    // The client's interstitial is up (between its displayed and dismissed events).
    bool _interstitialUp = false;
    platform::ListenerId _playDismissed = 0, _playFailed = 0;
    platform::ListenerId _adDismissed = 0, _adFailed = 0;
    platform::ListenerId _instTaps = 0, _levelTaps = 0;
    platform::ListenerId _musicDown = 0, _effectsDown = 0;
    // Kept until the next care level starts: the level's own scripts may still be on the call
    // stack when its end moves the game to another screen.
    std::unique_ptr<CareLevel> _care;
    platform::ListenerId _careClick = 0, _careDown = 0, _careUp = 0, _careMove = 0;
};

}  // namespace game
