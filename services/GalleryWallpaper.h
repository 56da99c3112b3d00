// The wallpaper gallery: turns the game's final scene into a picture and puts it where the
// player wants it: into the photo album (phones and tablets), into a file chosen in a save
// dialog (desktop computers), or onto the home screen as wallpaper (Android, when the game
// found a wallpaper service). It composes the picture from a print list of display objects
// with optional scale and offset, hides chosen objects while it draws, shows a waiting
// indicator while it works and one of four animated messages when it is done.
//
// One gallery for the whole run: a service of the application, reached through instance().
// Its steps count ticks from pump(), so the indicator shows before the capture starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/LocalizationDictionary.h"
#include "platform/app/Application.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "platform/extensions/SaveDialog.h"
#include "platform/extensions/WallpaperService.h"
#include "platform/render/BitmapData.h"
#include "services/IStorageManager.h"
#include "services/Platform.h"

namespace services {

class GalleryWallpaper : public platform::Service {
  public:
    static constexpr const char* LOG_TAG = "[GalleryWallpaper v1.04]:";
    static constexpr const char* WALLPAPER_FILE = "bg1.png";
    static constexpr const char* SCREEN_NUM_FILE = "screenNum.svf";
    static constexpr const char* SAVE_FILE = "saveFile.svf";
    static constexpr const char* SOUND_DONE = "Sfx_alarm";
    // The art: the waiting indicator and the four messages (wallpaper set, saved to the photo
    // album, saved, error). The saved message shows where the picture went in its
    // "msg.place_txt" when nobody could be asked; the error message says why in its
    // "msg.reason_txt", in the player's language when the game gave a dictionary.
    static constexpr const char* MC_LOADING = "McLoading";
    static constexpr const char* MC_TEXT_WALLPAPER = "McAnimTextWp";
    static constexpr const char* MC_TEXT_ALBUM = "McAnimTextAlb";
    static constexpr const char* MC_TEXT_SAVED = "McAnimTextSvd";
    static constexpr const char* MC_TEXT_ERROR = "McAnimTextErr";
    static constexpr const char* PLACE_TEXT = "msg.place_txt";
    static constexpr const char* REASON_TEXT = "msg.reason_txt";

    static constexpr int STEP_TICKS = 2;
    static constexpr int ALBUM_WAIT_TICKS = 100;
    static constexpr int JPEG_QUALITY = 90;
    static constexpr int DEBUG_WIDTH = 1366;
    static constexpr int DEBUG_HEIGHT = 768;

    // One entry of the print list: a display object, or a parameter list for the object that
    // follows it (scale in percent, x offset, y offset, and a 1 that makes it count for album
    // and file pictures too; without it, for wallpaper pictures only).
    struct PrintItem {
        platform::DisplayObjectPtr object;
        std::vector<double> parameters;
        bool isParameters = false;
        PrintItem(platform::DisplayObjectPtr o) : object(std::move(o)) {}
        PrintItem(std::initializer_list<double> p) : parameters(p), isParameters(true) {}
    };
    using PrintList = std::vector<PrintItem>;
    enum class Mode { Album, Wallpaper };

    explicit GalleryWallpaper(platform::Application& app);
    ~GalleryWallpaper() override;

    static GalleryWallpaper& instance();

    void e_gameTitle(const std::string& title);
    void e_printMcArr(PrintList list);
    void e_hideMcArr(std::vector<platform::DisplayObjectPtr> list);
    void e_btnGallary(platform::DisplayObjectPtr button);
    void e_btnWallpaper(platform::DisplayObjectPtr button);
    void e_loadingMc(platform::DisplayObjectPtr indicator);
    void e_funSfxOnLoadingComplete(std::function<void()> done);
    // Where the error message's second line comes from; without one it stays empty.
    void e_dictionary(const LocalizationDictionary* dictionary) { _dictionary = dictionary; }
    // Captures an album picture and returns it.
    std::shared_ptr<platform::BitmapData> e_screenShot();
    void e_saveArr(const platform::Value::List& list, const std::string& name = SAVE_FILE);
    std::vector<std::int32_t> e_loadArr(const std::string& name = SAVE_FILE);

    // Wires the buttons and prepares the display; called once with a display object to learn
    // the stage, then again with the wallpaper service once the e_ properties are set.
    void start(platform::WallpaperService* wallpaperManager = nullptr,
               platform::DisplayObject* display = nullptr, bool debug = false);

    void pump() override;

    // For the host and its tests.
    const Platform& platformInfo() const { return _platform; }
    IStorageManager& storageManager() { return *_storageManager; }
    int screenNum() const { return _screenNum; }
    const std::shared_ptr<platform::BitmapData>& screenShot() const { return _screenShot; }
    int pictureWidth() const { return _stageWidth; }
    int pictureHeight() const { return _stageHeight; }
    platform::DisplayObject* loadingMc() const { return _loadingMc.get(); }
    // The message shown last (null before any), and whether a step is still waiting.
    platform::Sprite* lastMessage() const { return _lastMessage; }
    bool working() const { return _resultFun != nullptr || _errorExpect > 0 || _waitingWallpaper; }

  private:
    void takeStage(platform::DisplayObject* o);
    void wire(platform::DisplayObjectPtr& button, std::weak_ptr<platform::DisplayObject>& wired,
              platform::ListenerId& listener, std::function<void()> onTap);
    void computeSize();
    void capture(Mode mode);
    void schedule(int ticks, std::function<void()> step);
    void showIndicator();
    void hideIndicator();
    // Plays a message with its second line (where the picture went, why it failed).
    void play(platform::Sprite* message, const std::string& line = {});
    void playError(platform::SaveDialog::Failure why);
    platform::SpritePtr makeMessage(const char* className);

    void albumSave();
    void albumAnswered(std::uint64_t request, const std::string& error);
    void albumFailed();
    void desktopSave();
    void desktopSaved(const platform::SaveDialog::Result& result);
    void wallpaperChange();
    void wallpaperStep();
    void wallpaperAnswered(std::uint64_t request, const std::string& error);

    platform::Application& _app;
    Platform _platform;
    std::unique_ptr<IStorageManager> _storageManager;
    platform::WallpaperService* _wallpaperManager = nullptr;
    bool _cameraRoll = false;
    platform::Stage* _stage = nullptr;
    int _stageWidth = 0, _stageHeight = 0;
    double _scaleX = 1, _scaleY = 1;
    std::shared_ptr<platform::BitmapData> _screenShot;
    PrintList _printMcArr;
    std::vector<platform::DisplayObjectPtr> _hideMcArr;
    platform::DisplayObjectPtr _btnGallary, _btnWallpaper;
    std::weak_ptr<platform::DisplayObject> _wiredGallary, _wiredWallpaper;
    platform::ListenerId _galleryListener = 0, _wallpaperListener = 0;
    platform::DisplayObjectPtr _loadingMc;
    platform::SpritePtr _mcAnimTextWp, _mcAnimTextAlb, _mcAnimTextSvd, _mcAnimTextErr;
    platform::Sprite* _lastMessage = nullptr;
    bool _messagesMade = false;
    std::string _gameTitle;
    int _screenNum = 0;
    int _timer = 0;
    std::function<void()> _resultFun;
    int _errorExpect = 0;
    std::optional<std::filesystem::path> _file;
    std::function<void()> _sfxDone;
    const LocalizationDictionary* _dictionary = nullptr;
    bool _debug = false;
    platform::DisplayObjectPtr _debugCopy;
    // Answers to requests that a newer tap or a timeout has overtaken are dropped.
    std::uint64_t _request = 0;
    bool _waitingWallpaper = false;
    int _wallpaperWait = 0;
};

}  // namespace services
