// The interstitial pictures: memory table, disk cache, download list with retries.
#include "tallybird/utils/PicLoader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/Storage.h"
#include "platform/web/WebEvent.h"

namespace tallybird {
namespace {
// Delivers pictures to waiting bitmaps from the cheapest source that has them. replaceBmd()
// answers at once from built-in art or memory; otherwise it lists the bitmap as waiting and tries
// the disk cache, then the network. Downloads are records that onTick() starts and retries on a
// frame timer. Both routes end by storing the decoded picture in _pictures and calling
// dispatchLoadEvent(), which reads it from there, so that order must hold. Callbacks reach the
// loader through a weak _self and look their work up by address, because the loader or a record
// may be gone by then.
constexpr const char* TAG = "[PicLoader] ";
constexpr const char* NO_CONNECTION =
    "\t!!!ERROR [PicLoader] NO_INTERNET_CONNECTION\t  OR  \tWRONG_URL";

void applySize(platform::Bitmap& bitmap, double width, double height) {
    if (width != -1) bitmap.setWidth(width);
    if (height != -1) bitmap.setHeight(height);
}
}  // namespace

const std::vector<std::pair<std::string, std::string>>& PicLoader::builtIns() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"frame_default_150", "DsIntrsFrame150"},
        {"frame_default_177", "DsIntrsFrame177"},
        {"close_default_150", "DsIntrsBtnClose150"},
        {"close_default_177", "DsIntrsBtnClose177"},
        {"ads_default", "DsIntrsADS"}};
    return table;
}

PicLoader::PicLoader(bool documents)
    : _app(platform::Application::instance()), _documents(documents) {
    // Capturing the weak handle instead of this lets a callback that runs after destruction see an
    // expired pointer and leave.
    std::weak_ptr<PicLoader*> self = _self;
    _tickId = _app.stage().addEventListener(platform::Event::ENTER_FRAME, [self](platform::Event&) {
        if (auto alive = self.lock()) (*alive)->onTick();
    });
}

PicLoader::~PicLoader() {
    _app.stage().removeEventListener(_tickId);
}

// The art is vector, drawn into a picture of its own size when first asked for and kept only
// while something shows it: the interstitials are seldom up, and the art draws the same picture
// again.
std::shared_ptr<platform::BitmapData> PicLoader::builtIn(const std::string& name) const {
    const auto& table = builtIns();
    auto entry = std::find_if(table.begin(), table.end(),
                              [&name](const auto& named) { return named.first == name; });
    if (entry == table.end()) return nullptr;
    // Creates an empty entry on first use; the map is mutable so that const lookups such as
    // picture() can fill it. Being weak, the entry does not keep the picture alive by itself.
    std::weak_ptr<platform::BitmapData>& kept = _builtIns[name];
    if (auto shown = kept.lock()) return shown;
    const std::string& art = entry->second;
    platform::Library& library = _app.service<platform::Library>();
    platform::DisplayObjectPtr drawn = library.has(art) ? library.create(art) : nullptr;
    if (!drawn) {
        platform::Log::line(std::string(TAG) + "no art " + art + " for " + name);
        return nullptr;
    }
    platform::Rect bounds = drawn->getBounds(drawn.get());
    // The size is measured from the art's own origin to its right and bottom edges, rounded up: x
    // 4 with width 146.5 gives 151.
    int w = int(std::ceil(bounds.x + bounds.width));
    int h = int(std::ceil(bounds.y + bounds.height));
    if (w <= 0 || h <= 0) return nullptr;
    auto picture = std::make_shared<platform::BitmapData>(w, h, true, 0);
    picture->draw(*drawn);
    kept = picture;
    return picture;
}

std::string PicLoader::convertUrl2File(const std::string& address) {
    std::string name = address;
    // Each replacement is one character for one, so the name is as long as the address and
    // MAX_FILE_NAME in effect limits the address. Without "/" the name stays a single file in the
    // cache folder: "a.b/c:1" becomes "a$b#c@1".
    for (char& c : name) {
        if (c == ':')
            c = '@';
        else if (c == '/')
            c = '#';
        else if (c == '.')
            c = '$';
    }
    return name;
}

platform::FileStore& PicLoader::cacheFolder() const {
    return _app.service<platform::Storage>().files(_documents ? platform::Folder::Documents
                                                              : platform::Folder::Private);
}

void PicLoader::replaceBmd(const std::shared_ptr<platform::Bitmap>& bitmap, double width,
                           double height, const std::string& address) {
    platform::Log::line("[picUrl]:" + address.substr(0, 300));
    if (address.empty() || !bitmap) return;
    std::shared_ptr<platform::BitmapData> known = picture(address);
    if (known) {
        bitmap->setBitmapData(std::move(known));
        applySize(*bitmap, width, height);
        return;
    }
    // Sizes are kept per bitmap, not per address. A bitmap that asks for one picture at 100 x 100
    // and then another at 200 x 200 gets 200 x 200 whichever arrives first.
    _sizes[bitmap] = Size{width, height};
    std::vector<Waiting>& waiting = _waiting[address];
    bool there = false;
    // The raw pointer alone does not identify a bitmap: a new one can be allocated where an
    // expired one was, so the entry must also still be alive.
    for (const Waiting& w : waiting)
        if (w.raw == bitmap.get() && !w.bitmap.expired()) there = true;
    if (!there) waiting.push_back({bitmap, bitmap.get()});
    // Called even when others already wait for the address; the checks in tryLoadFromDisk() and
    // startURL() keep it from being read or listed twice at once.
    tryLoadFromDisk(address);
}

void PicLoader::tryLoadFromDisk(const std::string& address) {
    if (_diskReads.count(address)) return;
    std::string name = convertUrl2File(address);
    // writeCache() refuses names this long, so there is no cached file to look for.
    if (name.size() > MAX_FILE_NAME) return startURL(address);
    std::optional<std::vector<std::uint8_t>> bytes =
        cacheFolder().read(std::string(FOLDER) + "/" + name);
    if (!bytes || bytes->empty()) return startURL(address);
    auto reader = std::make_unique<platform::PictureLoader>();
    platform::PictureLoader* raw = reader.get();
    std::weak_ptr<PicLoader*> self = _self;
    auto finished = [self, address, raw](platform::Event&) {
        auto alive = self.lock();
        if (!alive) return;
        PicLoader& me = **alive;
        auto it = me._diskReads.find(address);
        // Only the reader still registered for the address may finish it; raw is compared here
        // before it is used.
        if (it == me._diskReads.end() || it->second.get() != raw) return;
        std::shared_ptr<platform::BitmapData> picture = raw->picture();
        // Moved out first because erasing the entry would otherwise destroy the loader whose event
        // is being handled.
        std::unique_ptr<platform::PictureLoader> done = std::move(it->second);
        me._diskReads.erase(it);
        if (picture) {
            me._pictures[address] = picture;
            // A picture cached larger than it is kept (by an older build) is cached again.
            if (!raw->encoded().empty()) me.writeCache(address, raw->encoded());
            me.dispatchLoadEvent(address);
        } else {
            platform::Log::line(std::string(TAG) + "cached picture unreadable, fetching again: " +
                                address.substr(0, 300));
            me.startURL(address);
        }
        // The reader is released after its own dispatch has ended.
        me._app.delayedCall(0,
                            [keep = std::shared_ptr<platform::PictureLoader>(std::move(done))] {});
    };
    raw->addEventListener(platform::Event::COMPLETE, finished);
    raw->addEventListener(platform::PictureLoader::IO_ERROR, finished);
    // Registered before load() so that the finished callback finds its entry; without one it
    // returns and nobody is served.
    _diskReads[address] = std::move(reader);
    platform::Pictures::Options options = fit(true);
    options.encodeOnlyShrunk = true;
    raw->load(std::move(*bytes), options);
}

platform::Pictures::Options PicLoader::fit(bool encode) const {
    const platform::DeviceInfo& device = platform::Application::instance().device();
    double scale = std::max({1.0, device.screenWidth / 1280.0, device.screenHeight / 960.0});
    platform::Pictures::Options options;
    // A 1920 x 1080 screen gives scale max(1, 1.5, 1.125) = 1.5 and a limit of 1920 for both
    // sides.
    options.maxWidth = options.maxHeight = int(std::ceil(DESIGN_SIDE * scale));
    if (encode) {
        options.encode = platform::Pictures::Encoding::Jpeg;
        options.jpegQuality = JPEG_QUALITY;
    }
    return options;
}

void PicLoader::startURL(const std::string& address) {
    if (find(address)) return;
    // Timer and attempt count start at zero, so the next tick makes the first attempt.
    auto record = std::make_unique<Record>();
    record->picUrl = address;
    _downloads.push_back(std::move(record));
}

void PicLoader::onTick() {
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = _downloads.size(); i-- > 0;) {
        Record& r = *_downloads[i];
        // Finished records are removed here rather than in the decode callback, which runs inside
        // a decoder the record owns.
        if (r.loaded) {
            _downloads.erase(_downloads.begin() + std::ptrdiff_t(i));
            continue;
        }
        // A picture that has come is being decoded: its attempt is not over, however long a
        // large picture takes.
        if (r.decode && r.decode->loading()) continue;
        if (--r.loadTimer > 0) continue;
        // Waits grow by 60 ticks per attempt. With the first at tick 1, the others come at ticks
        // 61, 181, 361 and 601, and the record is dropped at 901; time spent decoding is added on
        // top. Bitmaps still waiting stay in _waiting and are served if a later request succeeds.
        if (++r.loadTry > LOADER_MAX_TRY) {
            _downloads.erase(_downloads.begin() + std::ptrdiff_t(i));
            continue;
        }
        r.loadTimer = r.loadTry * LOADER_DELAY;
        startDownload(r);
    }
}

void PicLoader::startDownload(Record& record) {
    record.decode.reset();
    // The downloader and its listeners are made once per record and reused by later attempts; a
    // second set would handle one response twice.
    if (!record.download) {
        record.download = std::make_unique<platform::WebLoader>();
        std::weak_ptr<PicLoader*> self = _self;
        // The callbacks keep the address, not the record, since onTick() may have erased the
        // record before they run.
        std::string address = record.picUrl;
        record.download->addEventListener(platform::WebEvent::COMPLETE, [self, address](
                                                                            platform::Event& e) {
            auto alive = self.lock();
            if (!alive) return;
            Record* r = (*alive)->find(address);
            if (!r) return;
            const std::string& body = static_cast<platform::WebEvent&>(e).body();
            r->decode = std::make_unique<platform::PictureLoader>();
            // Serves both decoder events; whether there is a picture decides between delivery and
            // failure.
            auto decoded = [self, address](platform::Event&) {
                auto me = self.lock();
                if (!me) return;
                Record* rec = (*me)->find(address);
                if (!rec || !rec->decode) return;
                std::shared_ptr<platform::BitmapData> picture = rec->decode->picture();
                std::string why = rec->decode->error();
                if (picture)
                    (*me)->picLoadedFromServer(*rec, std::move(picture), rec->decode->encoded());
                else
                    (*me)->downloadFailed(*rec, "not a picture: " + why);
            };
            r->decode->addEventListener(platform::Event::COMPLETE, decoded);
            r->decode->addEventListener(platform::PictureLoader::IO_ERROR, decoded);
            r->decode->load(std::vector<std::uint8_t>(body.begin(), body.end()),
                            (*alive)->fit(true));
        });
        record.download->addEventListener(
            platform::WebEvent::IO_ERROR, [self, address](platform::Event& e) {
                auto alive = self.lock();
                if (!alive) return;
                if (Record* r = (*alive)->find(address))
                    (*alive)->downloadFailed(*r, static_cast<platform::WebEvent&>(e).reason());
            });
    }
    platform::WebRequest request = platform::WebRequest::get(record.picUrl);
    request.maxBodyBytes = MAX_PICTURE_BYTES;
    record.download->load(request);
}

void PicLoader::picLoadedFromServer(Record& record, std::shared_ptr<platform::BitmapData> picture,
                                    const std::vector<std::uint8_t>& jpeg) {
    std::string address = record.picUrl;
    record.loaded = true;
    _pictures[address] = picture;
    writeCache(address, jpeg);
    dispatchLoadEvent(address);
}

// The record stays listed: the timer brings the next attempt.
void PicLoader::downloadFailed(Record& record, const std::string& reason) {
    platform::Log::line(std::string(NO_CONNECTION) + " " + reason + " " +
                        record.picUrl.substr(0, 300));
}

void PicLoader::writeCache(const std::string& address, const std::vector<std::uint8_t>& bytes) {
    std::string name = convertUrl2File(address);
    if (name.size() > MAX_FILE_NAME) {
        // insert() reports true only the first time, which limits the log to one line per address.
        if (_unwritable.insert(address).second)
            platform::Log::line(std::string(TAG) +
                                "not cached, the file name is too long: " + address.substr(0, 300));
        return;
    }
    // Empty bytes count as a failed write and never reach the disk, matching tryLoadFromDisk(),
    // which treats an empty file as absent.
    if (bytes.empty() || !cacheFolder().write(std::string(FOLDER) + "/" + name, bytes)) {
        if (_unwritable.insert(address).second)
            platform::Log::line(std::string(TAG) + "could not cache " + address.substr(0, 300));
    }
}

void PicLoader::dispatchLoadEvent(const std::string& address) {
    auto it = _waiting.find(address);
    if (it == _waiting.end()) return;
    // The list is taken out and its entry erased before delivery, so these bitmaps are served once
    // and later requests start a new list.
    std::vector<Waiting> waiting = std::move(it->second);
    _waiting.erase(it);
    std::shared_ptr<platform::BitmapData> picture = _pictures[address];
    for (auto w = waiting.rbegin(); w != waiting.rend(); ++w) {
        std::shared_ptr<platform::Bitmap> bitmap = w->bitmap.lock();
        if (!bitmap) continue;
        bitmap->setBitmapData(picture);
        auto size = _sizes.find(bitmap);
        // The size is used up by the first delivery; a bitmap that also waited for another address
        // then gets only the new picture data.
        if (size != _sizes.end()) {
            applySize(*bitmap, size->second.width, size->second.height);
            _sizes.erase(size);
        }
    }
}

std::shared_ptr<platform::BitmapData> PicLoader::picture(const std::string& address) const {
    // Built-in names take precedence over downloaded pictures. A name outside the table, or one
    // whose art cannot be drawn, falls through to the memory table.
    if (auto drawn = builtIn(address)) return drawn;
    auto it = _pictures.find(address);
    return it == _pictures.end() ? nullptr : it->second;
}

PicLoader::Record* PicLoader::find(const std::string& address) {
    for (auto& r : _downloads)
        if (r->picUrl == address) return r.get();
    return nullptr;
}

const PicLoader::Record* PicLoader::find(const std::string& address) const {
    for (const auto& r : _downloads)
        if (r->picUrl == address) return r.get();
    return nullptr;
}

bool PicLoader::listed(const std::string& address) const {
    return find(address) != nullptr;
}

int PicLoader::attempts(const std::string& address) const {
    const Record* r = find(address);
    // Zero means either not listed or listed but not yet started; listed() tells them apart.
    return r ? r->loadTry : 0;
}

std::size_t PicLoader::waitingFor(const std::string& address) const {
    auto it = _waiting.find(address);
    // Counts entries, including those whose bitmap has since expired, because they are dropped
    // only at delivery.
    return it == _waiting.end() ? 0 : it->second.size();
}

}  // namespace tallybird
