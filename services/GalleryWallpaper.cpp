// The gallery's set-up, its capture and its three ways of keeping the picture.
//
// Sections: set-up (e_ properties, start) - capture - the steps - album save - desktop save -
// wallpaper change - messages and indicator.
#include "services/GalleryWallpaper.h"

#include <cmath>
#include <cstdlib>

#include "localization/Localization.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/extensions/PhotoAlbum.h"
#include "platform/library/Library.h"
#include "platform/render/ImageCodec.h"
#include "platform/text/TextField.h"
#include "services/StorageManagerAir.h"
#include "services/StorageManagerCookies.h"

namespace services {

using platform::DisplayObject;
using platform::DisplayObjectPtr;
using platform::Log;

namespace {
void log(const std::string& text) {
    Log::line(std::string(GalleryWallpaper::LOG_TAG) + " " + text);
}
}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

GalleryWallpaper::GalleryWallpaper(platform::Application& app) : _app(app), _platform(app) {
    Log::line(LOG_TAG);
    if (_platform.standalone())
        _storageManager = std::make_unique<StorageManagerAir>(app);
    else
        _storageManager = std::make_unique<StorageManagerCookies>(app);
    // The sound service is looked up when the sound plays, not now. e_funSfxOnLoadingComplete()
    // can replace this default, and an empty function there silences it, because callers test
    // _sfxDone first.
    _sfxDone = [&app] { app.service<platform::SoundSystem>().play(SOUND_DONE); };
}

GalleryWallpaper::~GalleryWallpaper() = default;

GalleryWallpaper& GalleryWallpaper::instance() {
    return platform::Application::instance().service<GalleryWallpaper>();
}

// The first stage found is kept for good. An object that yields no stage leaves _stage null, so a
// later object can still supply it.
void GalleryWallpaper::takeStage(DisplayObject* o) {
    if (!_stage && o) _stage = o->stage();
}

// The storage gets the title before the load because the title names its key-value store. The
// current _screenNum is passed as the default, so a missing entry leaves the count unchanged.
// Phones skip the load: only desktopSave() uses the number.
void GalleryWallpaper::e_gameTitle(const std::string& title) {
    _gameTitle = title;
    _storageManager->gameTitle(title);
    if (!_platform.mobile()) _screenNum = _storageManager->loadInt(_screenNum, SCREEN_NUM_FILE);
}

void GalleryWallpaper::e_printMcArr(PrintList list) {
    _printMcArr = std::move(list);
    for (const PrintItem& item : _printMcArr)
        if (item.object && !_stage) takeStage(item.object.get());
}

void GalleryWallpaper::e_hideMcArr(std::vector<DisplayObjectPtr> list) {
    _hideMcArr = std::move(list);
    for (const DisplayObjectPtr& o : _hideMcArr)
        if (o && !_stage) takeStage(o.get());
}

void GalleryWallpaper::e_btnGallary(DisplayObjectPtr button) {
    _btnGallary = std::move(button);
    takeStage(_btnGallary.get());
}

void GalleryWallpaper::e_btnWallpaper(DisplayObjectPtr button) {
    _btnWallpaper = std::move(button);
    takeStage(_btnWallpaper.get());
}

// A null keeps the present indicator. The old one is taken off its parent first, since
// hideIndicator() only reaches the object _loadingMc holds. The new one is centred by the next
// start(), not here.
void GalleryWallpaper::e_loadingMc(DisplayObjectPtr indicator) {
    if (!indicator) return;
    if (_loadingMc && _loadingMc->parent()) _loadingMc->parent()->removeChild(_loadingMc.get());
    _loadingMc = std::move(indicator);
}

void GalleryWallpaper::e_funSfxOnLoadingComplete(std::function<void()> done) {
    _sfxDone = std::move(done);
}

// The caller shares the gallery's one picture buffer: the next capture, from a tap or another
// call, paints over what was returned. Clone it to keep it.
std::shared_ptr<platform::BitmapData> GalleryWallpaper::e_screenShot() {
    capture(Mode::Album);
    return _screenShot;
}

// The message plays before the write, and the storage reports no result. Before start() has made
// the messages the pointer is null and play() returns at once.
void GalleryWallpaper::e_saveArr(const platform::Value::List& list, const std::string& name) {
    play(_mcAnimTextSvd.get());
    _storageManager->saveArr(list, name);
}

// Gives an empty list when nothing is stored, as loadArr() then leaves its target alone.
std::vector<std::int32_t> GalleryWallpaper::e_loadArr(const std::string& name) {
    std::vector<std::int32_t> list;
    _storageManager->loadArr(list, name);
    return list;
}

// Makes repeated start() calls harmless: a button already wired is left alone, so one tap runs
// onTap once. A replaced button loses its listener before the id is overwritten, as the id is
// needed to remove it. The weak pointer lets an old button die; then there is nothing to remove.
// The button must not be null.
void GalleryWallpaper::wire(DisplayObjectPtr& button, std::weak_ptr<DisplayObject>& wired,
                            platform::ListenerId& listener, std::function<void()> onTap) {
    if (wired.lock() == button) return;
    if (auto old = wired.lock()) old->removeEventListener(listener);
    wired = button;
    listener = button->addEventListener(platform::PointerEvent::CLICK,
                                        [onTap = std::move(onTap)](platform::Event&) { onTap(); });
}

// May run several times. The first non-null service and the first stage stay, but _debug is
// overwritten on each call, so a later call without the argument turns debugging off.
void GalleryWallpaper::start(platform::WallpaperService* wallpaperManager, DisplayObject* display,
                             bool debug) {
    if (wallpaperManager && !_wallpaperManager) _wallpaperManager = wallpaperManager;
    takeStage(display);
    _debug = debug;

    if (_btnGallary) {
        if (_platform.mobile()) {
            // The service is fetched only once the album is known to be supported; it must also
            // accept bitmap data, or the button is hidden.
            _cameraRoll = platform::PhotoAlbum::isSupported(_app) &&
                          _app.service<platform::PhotoAlbum>().supportsAddBitmapData();
            if (_cameraRoll)
                wire(_btnGallary, _wiredGallary, _galleryListener, [this] { albumSave(); });
            else
                _btnGallary->setVisible(false);
        } else {
            wire(_btnGallary, _wiredGallary, _galleryListener, [this] { desktopSave(); });
        }
    }
    if (_btnWallpaper) {
        // A later start() does not show a button hidden here, so the service should arrive no
        // later than the button.
        if (_platform.platformOS() == "AND" && _wallpaperManager)
            wire(_btnWallpaper, _wiredWallpaper, _wallpaperListener, [this] { wallpaperChange(); });
        else
            _btnWallpaper->setVisible(false);
    }

    computeSize();

    const double cx = std::trunc(platform::Stage::WIDTH / 2),
                 cy = std::trunc(platform::Stage::HEIGHT / 2);
    // Falls back from the game's own indicator to the library's and then to an empty sprite, so
    // the lines below need no null check.
    if (!_loadingMc) _loadingMc = _app.service<platform::Library>().create(MC_LOADING);
    if (!_loadingMc) _loadingMc = std::make_shared<platform::Sprite>();
    _loadingMc->setPosition(cx, cy);
    _loadingMc->setMouseEnabled(false);

    // Messages are made once, and only when there is a stage to hold them. A start() without a
    // stage leaves this to a later call.
    if (!_messagesMade && _stage) {
        _messagesMade = true;
        _mcAnimTextWp = makeMessage(MC_TEXT_WALLPAPER);
        _mcAnimTextAlb = makeMessage(MC_TEXT_ALBUM);
        _mcAnimTextSvd = makeMessage(MC_TEXT_SAVED);
        _mcAnimTextErr = makeMessage(MC_TEXT_ERROR);
        for (const platform::SpritePtr& m :
             {_mcAnimTextWp, _mcAnimTextAlb, _mcAnimTextSvd, _mcAnimTextErr}) {
            m->setPosition(cx, cy);
            _stage->addChild(m);
        }
    }
}

// Phones get a picture of the screen's size, others one of the stage's size. The scales turn stage
// units into picture pixels: a screen 1600 wide over a stage 800 wide would give _scaleX 2.
void GalleryWallpaper::computeSize() {
    if (_platform.mobile()) {
        _stageWidth = _app.device().screenWidth;
        _stageHeight = _app.device().screenHeight;
    } else {
        _stageWidth = int(platform::Stage::WIDTH);
        _stageHeight = int(platform::Stage::HEIGHT);
    }
    _scaleX = _stageWidth / platform::Stage::WIDTH;
    _scaleY = _stageHeight / platform::Stage::HEIGHT;
}

// ---- capture ---------------------------------------------------------------------------------

void GalleryWallpaper::capture(Mode mode) {
    // Set again at each capture, because start() has put the normal size back through
    // computeSize().
    if (_debug) {
        _stageWidth = DEBUG_WIDTH;
        _stageHeight = DEBUG_HEIGHT;
        _scaleX = _stageWidth / platform::Stage::WIDTH;
        _scaleY = _stageHeight / platform::Stage::HEIGHT;
    }
    // Lets e_screenShot() work before start() has computed a size.
    if (_stageWidth <= 0 || _stageHeight <= 0) computeSize();
    // Allocated at the first capture and reused afterwards, so the size at that moment is the one
    // the buffer keeps.
    if (!_screenShot)
        _screenShot =
            std::make_shared<platform::BitmapData>(_stageWidth, _stageHeight, false, 0xFF000000);
    _screenShot->fillRect(_screenShot->rect(), 0xFF000000);

    // Each object comes back as it was: a button the set-up hid stays hidden.
    std::vector<bool> wasVisible;
    for (const DisplayObjectPtr& o : _hideMcArr) {
        // Null entries are recorded too, so that wasVisible keeps the same indexes as _hideMcArr
        // for the restoring loop.
        wasVisible.push_back(o && o->visible());
        if (o) o->setVisible(false);
    }

    // Points into _printMcArr, which must not change during the loop. A parameter list serves only
    // the entry right after it; each object clears it.
    const std::vector<double>* held = nullptr;
    for (const PrintItem& item : _printMcArr) {
        if (item.isParameters) {
            // {80, 10, 0} counts for a wallpaper only, {80, 10, 0, 1} for album and file pictures
            // too. A list that does not count is dropped, and its object is drawn at 100 percent
            // without offset.
            const bool counts =
                mode == Mode::Wallpaper || (item.parameters.size() >= 4 && item.parameters[3] == 1);
            held = counts ? &item.parameters : nullptr;
            continue;
        }
        // A part the screen lacks is left out; it still uses up the parameter list before it.
        if (!item.object) {
            held = nullptr;
            continue;
        }
        // A missing or non-finite number takes the default: {80} means 80 percent and no offset.
        auto param = [held](std::size_t i, double fallback) {
            return held && held->size() > i && std::isfinite((*held)[i]) ? (*held)[i] : fallback;
        };
        const double percent = param(0, 100);
        const double dx = std::trunc(param(1, 0)), dy = std::trunc(param(2, 0));
        DisplayObject& o = *item.object;
        // One scale for both axes keeps the object's proportions, while its position follows each
        // axis. With _scaleX 2, _scaleY 1.5 and {80, 10, 0}, an object at (100, 40) is drawn at
        // scale 1.2 at (220, 60). Only x and y are read from the object for this matrix.
        const double scale = _scaleY * percent / 100;
        platform::Matrix m = platform::Matrix::compose((o.x() + dx) * _scaleX,
                                                       (o.y() + dy) * _scaleY, scale, scale, 0);
        // The object itself is drawn even while hidden; of its children only the visible ones.
        const bool visible = o.visible();
        o.setVisible(true);
        _screenShot->draw(o, m, {}, true);
        o.setVisible(visible);
        held = nullptr;
    }

    // Restoring waits until the whole print list is drawn, since a hidden object may be a child of
    // a printed one.
    for (std::size_t i = 0; i < _hideMcArr.size(); ++i)
        if (_hideMcArr[i]) _hideMcArr[i]->setVisible(wasVisible[i]);

    if (_debug && _stage) {
        if (_debugCopy && _debugCopy->parent()) _debugCopy->parent()->removeChild(_debugCopy.get());
        // The preview shows a clone, so a later capture does not alter it while it is on the
        // stage.
        _debugCopy = std::make_shared<platform::Bitmap>(
            std::shared_ptr<platform::BitmapData>(_screenShot->clone()));
        _debugCopy->setPosition(50, 0);
        _debugCopy->setScale(0.3);
        _stage->addChild(_debugCopy);
    }
}

// ---- the steps -------------------------------------------------------------------------------

void GalleryWallpaper::schedule(int ticks, std::function<void()> step) {
    _timer = ticks;
    _resultFun = std::move(step);
}

void GalleryWallpaper::pump() {
    if (_timer > 0 && --_timer == 0 && _resultFun) {
        // The step is moved out and the slot cleared before the call, because the step may itself
        // schedule the next one; clearing afterwards would erase it.
        std::function<void()> step = std::move(_resultFun);
        _resultFun = nullptr;
        step();
    }
    // Runs after the step above, so a wait of 100 set by that step is already 99 at the end of the
    // same tick and runs out 99 ticks later.
    if (_errorExpect > 0 && --_errorExpect == 0) albumFailed();
    if (_waitingWallpaper && _wallpaperWait > 0 && --_wallpaperWait == 0) {
        _waitingWallpaper = false;
        // The new number makes a late answer from the service fail its comparison in
        // wallpaperAnswered().
        ++_request;
        log("ERROR!!! the wallpaper service did not answer");
        hideIndicator();
        playError(platform::SaveDialog::Failure::Other);
    }
}

// ---- album save (mobile) ---------------------------------------------------------------------

void GalleryWallpaper::albumSave() {
    // Raising the number and clearing both waits cuts off any earlier album or wallpaper request.
    // The capture then runs on the second tick and the hand-over to the album on the fourth, with
    // the indicator up meanwhile.
    ++_request;
    _errorExpect = 0;
    _waitingWallpaper = false;
    showIndicator();
    schedule(STEP_TICKS, [this] {
        capture(Mode::Album);
        schedule(STEP_TICKS, [this] {
            const std::uint64_t request = _request;
            // Set before the call, since albumAnswered() ignores an answer when no wait is
            // running, even one given during the call itself.
            _errorExpect = ALBUM_WAIT_TICKS;
            _app.service<platform::PhotoAlbum>().addBitmapData(
                *_screenShot,
                [this, request](const std::string& error) { albumAnswered(request, error); });
        });
    });
}

void GalleryWallpaper::albumAnswered(std::uint64_t request, const std::string& error) {
    // An answer after the wait ran out, or for an earlier tap, changes nothing any more.
    if (request != _request || _errorExpect == 0) return;
    _errorExpect = 0;
    hideIndicator();
    if (error.empty()) {
        if (_sfxDone) _sfxDone();
        play(_mcAnimTextAlb.get());
    } else {
        log("ERROR!!! NOT ENOUGH SPACE ON DISK:" + error);
        playError(platform::SaveDialog::Failure::Other);
    }
}

// Called by pump() when the wait reaches zero. The number is raised so that a late answer cannot
// match.
void GalleryWallpaper::albumFailed() {
    ++_request;
    hideIndicator();
    playError(platform::SaveDialog::Failure::Other);
}

// ---- desktop save ----------------------------------------------------------------------------

void GalleryWallpaper::desktopSave() {
    platform::SaveDialog& dialog = _app.service<platform::SaveDialog>();
    // A second tap while the dialog is open would only count a picture nobody can save.
    if (dialog.busy()) return;
    capture(Mode::Album);
    // Raised before the name is built: after a stored 4 the file is offered as title_5.jpg. The
    // number is stored below whether the save succeeds, fails or is cancelled, so it is not
    // offered again.
    ++_screenNum;
    std::vector<std::uint8_t> jpeg = platform::ImageCodec::encodeJpeg(*_screenShot, JPEG_QUALITY);
    const std::string name = _gameTitle + "_" + std::to_string(_screenNum) + ".jpg";
    if (jpeg.empty()) {
        log("ERROR!!! the picture could not be encoded");
        playError(platform::SaveDialog::Failure::Other);
    } else {
        dialog.save(std::move(jpeg), name, _gameTitle,
                    [this](const platform::SaveDialog::Result& r) { desktopSaved(r); });
    }
    _storageManager->saveInt(_screenNum, SCREEN_NUM_FILE);
}

void GalleryWallpaper::desktopSaved(const platform::SaveDialog::Result& result) {
    using Outcome = platform::SaveDialog::Outcome;
    switch (result.outcome) {
        case Outcome::Cancelled:
            return;
        case Outcome::Failed:
            log("ERROR!!! the picture could not be saved");
            playError(result.failure);
            return;
        case Outcome::Saved:
            if (_sfxDone) _sfxDone();
            play(_mcAnimTextSvd.get());
            return;
        case Outcome::SavedToPictures: {
            // Nobody was asked where to put it, so the message tells where it went.
            std::string place = result.file.string();
            const std::string home = _app.service<platform::SaveDialog>().homeFolder().string();
            // The slash in the comparison keeps sibling folders apart: with home /home/user,
            // /home/user/Pictures/a_3.jpg becomes ~/Pictures/a_3.jpg, while /home/user2/a_3.jpg
            // stays whole.
            if (!home.empty() && place.rfind(home + "/", 0) == 0)
                place = "~" + place.substr(home.size());
            log("saved " + result.file.string());
            if (_sfxDone) _sfxDone();
            play(_mcAnimTextSvd.get(), place);
            return;
        }
    }
}

// ---- wallpaper change (Android) --------------------------------------------------------------

void GalleryWallpaper::wallpaperChange() {
    ++_request;
    _errorExpect = 0;
    _waitingWallpaper = false;
    showIndicator();
    schedule(STEP_TICKS, [this] {
        capture(Mode::Wallpaper);
        // Empty when the storage could not write a file or has none to offer; wallpaperStep()
        // turns that into the error message one tick later.
        _file = _storageManager->saveBmd(*_screenShot, WALLPAPER_FILE);
        schedule(1, [this] { wallpaperStep(); });
    });
}

void GalleryWallpaper::wallpaperStep() {
    if (!_file || !_storageManager->fileExist(WALLPAPER_FILE) || !_wallpaperManager) {
        log("ERROR!!! NOT ENOUGH SPACE ON DISK: [setWallpaperStepError]");
        hideIndicator();
        playError(platform::SaveDialog::Failure::Other);
        return;
    }
    const std::uint64_t request = _request;
    // The flag and the wait are set before the service is called, so an answer given during the
    // call is accepted.
    _waitingWallpaper = true;
    _wallpaperWait = ALBUM_WAIT_TICKS;
    _wallpaperManager->setWallpaper(
        *_file, [this, request](const std::string& error) { wallpaperAnswered(request, error); });
}

// Clearing the flag also stops the countdown in pump(), which runs only while the flag is set.
void GalleryWallpaper::wallpaperAnswered(std::uint64_t request, const std::string& error) {
    if (request != _request || !_waitingWallpaper) return;
    _waitingWallpaper = false;
    hideIndicator();
    if (error.empty()) {
        if (_sfxDone) _sfxDone();
        play(_mcAnimTextWp.get());
    } else {
        log("ERROR!!! the wallpaper could not be set: " + error);
        playError(platform::SaveDialog::Failure::Other);
    }
}

// ---- messages and indicator ------------------------------------------------------------------

platform::SpritePtr GalleryWallpaper::makeMessage(const char* className) {
    platform::SpritePtr m = _app.service<platform::Library>().createSprite(className);
    if (!m) m = std::make_shared<platform::Sprite>();
    m->setName(className);
    // A message at rest is empty, and a message never takes a tap from the game beneath it.
    m->setMouseEnabled(false);
    m->setMouseChildren(false);
    const int last = m->totalFrames();
    // The script stops the message at its end, so gotoAndPlay(1) plays it once. It holds a raw
    // pointer because the sprite keeps the script; a shared one would keep the sprite alive for
    // ever.
    m->addFrameScript(last, [raw = m.get()] { raw->stop(); });
    m->gotoAndStop(last);
    return m;
}

void GalleryWallpaper::play(platform::Sprite* message, const std::string& line) {
    if (!message) return;
    // A message may lack either field. An empty line is written too, which clears the text of an
    // earlier showing.
    for (const char* name : {PLACE_TEXT, REASON_TEXT})
        if (auto* text = dynamic_cast<platform::TextField*>(message->find(name)))
            text->setText(line);
    // Objects added to the stage since start() may lie over the message.
    if (message->parent()) message->parent()->bringToFront(message);
    _lastMessage = message;
    message->gotoAndPlay(1);
}

void GalleryWallpaper::playError(platform::SaveDialog::Failure why) {
    using Failure = platform::SaveDialog::Failure;
    using L = LocalizationGAMETITLE;
    // The general reason stands for any failure not named below. Without a dictionary, or without
    // an entry for the key, the reason is empty and the message still plays.
    std::string_view key = L::IDS_TR_SOMETHING_WENT_WRONG;
    if (why == Failure::NoRoom) key = L::IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK;
    if (why == Failure::NotWritable) key = L::IDS_TR_FOLDER_CANNOT_BE_WRITTEN;
    if (why == Failure::NoFolder) key = L::IDS_TR_FOLDER_NOT_FOUND;
    std::string reason = _dictionary ? _dictionary->getTxt(key).value_or("") : "";
    // The reason is written in the dictionary's language, whose rules of case apply.
    const auto* language = dynamic_cast<const Localization*>(_dictionary);
    play(_mcAnimTextErr.get(),
         Localization::convertCase(reason, Localization::CASE_UP_FIRST,
                                   language ? language->locale() : std::string_view()));
}

void GalleryWallpaper::showIndicator() {
    if (_stage && _loadingMc) _stage->addChild(_loadingMc);
}

// Does nothing when the indicator is not on display, so every ending can call it unchecked.
void GalleryWallpaper::hideIndicator() {
    if (_loadingMc && _loadingMc->parent()) _loadingMc->parent()->removeChild(_loadingMc.get());
}

}  // namespace services
