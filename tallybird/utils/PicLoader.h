#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/render/BitmapData.h"
#include "platform/web/WebLoader.h"

namespace platform {
class Application;
class FileStore;
}  // namespace platform

namespace tallybird {

// Loads the pictures of the house interstitials by address and hands each to every bitmap that
// waits for it, at the size each asked for. Decoded pictures stay in memory for the process;
// downloaded ones are cached on disk as JPEG (so the cache keeps no transparency) and read back
// from there on later runs. A download that fails is tried again at growing delays, five times
// in all; a later request for the same address starts a new series.
//
// Built-in pictures ("frame_default_150" and the like) are drawn from the library's art when
// asked for and never touch the disk or the network.
class PicLoader {
  public:
    static constexpr int LOADER_DELAY = 60;  // ticks (2 s at 30 a second)
    static constexpr int LOADER_MAX_TRY = 5;
    static constexpr const char* FOLDER = "tallybird/interstitialAds/images";
    // The quality the cache is written at: high enough that a creative reads as itself.
    static constexpr int JPEG_QUALITY = 90;
    // Longer file names are refused by common file systems; such a picture is not cached.
    static constexpr std::size_t MAX_FILE_NAME = 255;
    // Downloads are pictures of a few hundred kilobytes; anything past this is a failure.
    static constexpr std::size_t MAX_PICTURE_BYTES = 8u * 1024u * 1024u;
    // Creatives are laid out on a 1280 x 960 design screen: a picture is kept (and cached) no
    // larger than that screen's long side, stretched over the device's screen when it is larger.
    static constexpr int DESIGN_SIDE = 1280;

    // The built-in names and the art classes they are drawn from.
    static const std::vector<std::pair<std::string, std::string>>& builtIns();

    // `documents`: whether the shared documents folder can be written (the cache goes there,
    // else into the private folder). Starts the per-tick download loop.
    explicit PicLoader(bool documents);
    ~PicLoader();
    PicLoader(const PicLoader&) = delete;
    PicLoader& operator=(const PicLoader&) = delete;

    // Gives `bitmap` the picture of `address`, now or when it arrives, sized `width` x `height`
    // (-1 keeps the picture's own for that side). A bitmap waits at most once per address; the
    // size it asked for last is applied at the first delivery.
    void replaceBmd(const std::shared_ptr<platform::Bitmap>& bitmap, double width, double height,
                    const std::string& address);

    // ":" to "@", "/" to "#", "." to "$": the cache file name of an address.
    static std::string convertUrl2File(const std::string& address);

    // ---- What tests and the screens look at -------------------------------------------------
    // The decoded picture of an address or built-in name, or null.
    std::shared_ptr<platform::BitmapData> picture(const std::string& address) const;
    // Whether `address` has a record in the download list, and its attempts so far.
    bool listed(const std::string& address) const;
    int attempts(const std::string& address) const;
    std::size_t waitingFor(const std::string& address) const;

  private:
    struct Size {
        double width = -1;
        double height = -1;
    };
    struct Waiting {
        std::weak_ptr<platform::Bitmap> bitmap;
        const platform::Bitmap* raw = nullptr;
    };
    // One address to fetch: a download, then a decode, per attempt.
    struct Record {
        std::string picUrl;
        bool loaded = false;
        int loadTimer = 0;
        int loadTry = 0;
        std::unique_ptr<platform::WebLoader> download;
        std::unique_ptr<platform::PictureLoader> decode;
    };

    std::shared_ptr<platform::BitmapData> builtIn(const std::string& name) const;
    void onTick();
    void startURL(const std::string& address);
    void tryLoadFromDisk(const std::string& address);
    void startDownload(Record& record);
    void picLoadedFromServer(Record& record, std::shared_ptr<platform::BitmapData> picture,
                             const std::vector<std::uint8_t>& jpeg);
    void downloadFailed(Record& record, const std::string& reason);
    void writeCache(const std::string& address, const std::vector<std::uint8_t>& jpeg);
    // How pictures are shrunk (and, from the network, encoded for the cache) off the tick.
    platform::Pictures::Options fit(bool encode) const;
    void dispatchLoadEvent(const std::string& address);
    platform::FileStore& cacheFolder() const;
    Record* find(const std::string& address);
    const Record* find(const std::string& address) const;

    platform::Application& _app;
    bool _documents;
    std::map<std::string, std::shared_ptr<platform::BitmapData>> _pictures;
    mutable std::map<std::string, std::weak_ptr<platform::BitmapData>> _builtIns;
    std::map<std::string, std::vector<Waiting>> _waiting;
    std::map<std::weak_ptr<platform::Bitmap>, Size,
             std::owner_less<std::weak_ptr<platform::Bitmap>>>
        _sizes;
    std::vector<std::unique_ptr<Record>> _downloads;
    // Disk reads being decoded, by address.
    std::map<std::string, std::unique_ptr<platform::PictureLoader>> _diskReads;
    // Addresses whose cache file could not be written, so the failure is logged once.
    std::set<std::string> _unwritable;
    platform::ListenerId _tickId = 0;
    // Lets queued callbacks find out that the loader is gone.
    std::shared_ptr<PicLoader*> _self = std::make_shared<PicLoader*>(this);
};

}  // namespace tallybird
