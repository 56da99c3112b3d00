// The more-games list, its files under "tallybirdmoreApps" and the icon download queue.
#include "tallybird/moreGamesApp/MoreGamesApp.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/render/BitmapData.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "platform/web/WebEvent.h"
#include "platform/web/WebLoader.h"
#include "platform/web/WebRequest.h"
#include "tallybird/moreGamesApp/View.h"
#include "tallybird/utils/AnswerJson.h"

namespace tallybird {
namespace {

// Keeps an ordered list of games, restores it from disk at start, merges a server list into it and
// supplies the icons of its rows. Entries live in a table under their "campaign_game" key, while
// the display list holds the same keys in row order. An entry whose icon_loaded is false waits in
// a queue that the frame tick counts down; its download is shrunk, encoded as PNG and cached on
// disk. Decoded pictures stay in memory just for rows near the view and are read again after
// scrolling. Running loaders are found by the entry's address, so they must be dropped before an
// entry is replaced.
constexpr const char* LOG_TAG = "[TallyBird] MoreGamesApp: ";

// Keeps empty parts: an empty text gives one empty part, and "a,,b" gives three. Callers therefore
// have to check what they get.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        // For the last part `end` is npos, and substr cuts the oversized length down to the rest
        // of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// A number of a stored key, in the form keys are written (decimal, no sign but a minus, no
// leading zeros) and within 32 bits; anything else is damage.
std::optional<std::int32_t> idOf(const std::string& text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Writing the number back catches what from_chars accepts but keys never contain: "007"
    // becomes "7" and "-0" becomes "0", so both are refused. Otherwise two different texts could
    // name the same entry.
    if (std::to_string(value) != text) return std::nullopt;
    return value;
}

// With the default error handler, dump throws on invalid UTF-8, so one bad title would stop the
// entry from being written.
std::string dumpSafely(const nlohmann::json& j) {
    // Titles come from a server and need not be valid UTF-8; they are stored repaired.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// One icon download: the request, then the decoding of its bytes.
struct MoreGamesApp::IconLoad {
    // The listeners set up in startIconDownload capture the address of this struct, so it is held
    // by pointer and must not be moved or copied while they exist.
    platform::WebLoader web;
    platform::PictureLoader picture;
};

MoreGamesApp::MoreGamesApp(std::string gameKey, ClickCallback click,
                           platform::EventDispatcher& events, EnableCallback setEnabled)
    : _app(platform::Application::instance()),
      _gameKey(std::move(gameKey)),
      _click(std::move(click)),
      _events(events),
      _stageAlive(_app.stage().weak_from_this()) {
    // Writing an empty file is the test of the shared folder. Its result decides what files()
    // returns from here on, so it has to come before anything is read or stored.
    auto& storage = _app.service<platform::Storage>();
    // The shared documents folder lets the maker's other games reuse the icons; a device that
    // refuses it keeps them in the private folder.
    _useDocuments = storage.files(platform::Folder::Documents)
                        .write(std::string(FOLDER) + "/support.tss", std::string_view());
    // The view must exist before the list is loaded: nearView asks it for the first visible row,
    // and iconFit needs the side length taken from it just below.
    _view = std::make_unique<moreGamesApp::View>(*this, [this](const GameInfo& info) {
        if (_click) _click(info);
    });
    _iconSide = _view->iconSide();
    loadListFromDisk();
    // Reports whether the stored list gave any rows; a list arriving later from the server does
    // not call this again.
    if (setEnabled) setEnabled(!_displayList.empty());
    _tickListener = _app.stage().addEventListener(platform::Event::ENTER_FRAME,
                                                  [this](platform::Event&) { iconLoaderTick(); });
}

MoreGamesApp::~MoreGamesApp() {
    // The application's stage may already have been destroyed, and its listeners with it; the weak
    // pointer tells so without touching it.
    if (!_stageAlive.expired()) _app.stage().removeEventListener(_tickListener);
}

platform::FileStore& MoreGamesApp::files() {
    return _app.service<platform::Storage>().files(_useDocuments ? platform::Folder::Documents
                                                                 : platform::Folder::Private);
}

std::string MoreGamesApp::entryFolder(const GameInfo& info) const {
    return std::string(FOLDER) + "/" + std::to_string(info.campaign_id) + "/" +
           std::to_string(info.id_game) + "/";
}

// Rebuilds table and display list from the stored keys. For example "12_7,12_9" leads to the info
// files in folders 12/7 and 12/9. A key that is damaged, repeated or without a readable info file
// is passed over, and the rest still load.
void MoreGamesApp::loadListFromDisk() {
    std::string list = platform::LengthPrefixedText::read(
        files(), std::string(FOLDER) + "/list_" + _gameKey + ".jsn");
    if (list.empty()) return;
    int damaged = 0;
    std::vector<std::string> keys = split(list, ',');
    if (keys.size() > MAX_ENTRIES) {
        tooLong(keys.size());
        keys.resize(MAX_ENTRIES);
    }
    for (const std::string& key : keys) {
        std::vector<std::string> ids = split(key, '_');
        // Only keys of the form the list writes name a folder; anything else is damage.
        std::optional<std::int32_t> campaign = ids.size() == 2 ? idOf(ids[0]) : std::nullopt;
        std::optional<std::int32_t> game = ids.size() == 2 ? idOf(ids[1]) : std::nullopt;
        if (!campaign || !game) {
            ++damaged;
            continue;
        }
        if (_gameInfoTable.count(key)) continue;
        std::string text = platform::LengthPrefixedText::read(
            files(), std::string(FOLDER) + "/" + ids[0] + "/" + ids[1] + "/info.jsn");
        if (text.empty()) continue;
        nlohmann::json record;
        try {
            record = AnswerJson::parse(text);
        } catch (const std::exception&) {
            // A null record makes fromRecord return nothing, so broken JSON and JSON that is not
            // an object take the same way out below.
            record = nullptr;
        }
        std::optional<GameInfo> info = GameInfo::fromRecord(record);
        if (!info) {
            platform::Log::line(std::string(LOG_TAG) + "the stored entry " + key +
                                " cannot be read, it is left out");
            continue;
        }
        auto entry = std::make_shared<GameInfo>(std::move(*info));
        // The file names the entry; a file that says otherwise is not trusted with the key.
        entry->campaign_id = *campaign;
        entry->id_game = *game;
        // Attempts counted in an earlier run are forgotten, so a missing icon starts again with
        // the short first wait.
        entry->icon_load_try = 0;
        entry->icon_load_timer = 0;
        _gameInfoTable[key] = entry;
        // Comes before the nearView test below, which finds the row number through the display
        // index and answers false for a key not yet in it.
        addToDisplay(key);
        if (!entry->icon_loaded)
            toIconLoaderNeedArr(entry);
        else if (nearView(*entry))
            loadIconFromDisk(entry);
    }
    // One line for the whole list: a damaged file may hold thousands of such keys.
    if (damaged > 0)
        platform::Log::line(std::string(LOG_TAG) + "the stored list names " +
                            std::to_string(damaged) + " damaged key" + (damaged > 1 ? "s" : "") +
                            " (not two numbers of 32 bits), left out");
    // Icons for this position were just requested, so the first tick need not go through the list
    // again unless the view moves.
    _viewFirst = _view->firstIndex();
}

void MoreGamesApp::tooLong(std::size_t entries) {
    // Said once in the life of this object, whether the long list came from disk or from the
    // server.
    if (_toldTooLong) return;
    _toldTooLong = true;
    platform::Log::line(std::string(LOG_TAG) + "a list of " + std::to_string(entries) +
                        " games is longer than " + std::to_string(MAX_ENTRIES) +
                        ", only its first " + std::to_string(MAX_ENTRIES) + " are kept");
}

void MoreGamesApp::addToDisplay(const std::string& key) {
    // The size before the push is the new row's position, which keeps index and list in step. A
    // key already present keeps its row, so calling this twice is harmless.
    if (_displayIndex.emplace(key, int(_displayList.size())).second) _displayList.push_back(key);
}

// True for rows from ICON_MARGIN before the first visible one up to, but not including,
// ICON_MARGIN past the last of the ROW_VIEWS rows. The margin lets icons be read before their row
// scrolls in.
bool MoreGamesApp::nearView(const GameInfo& entry) const {
    auto it = _displayIndex.find(entry.key());
    if (it == _displayIndex.end()) return false;
    int first = _view->firstIndex();
    return it->second >= first - ICON_MARGIN &&
           it->second < first + moreGamesApp::View::ROW_VIEWS + ICON_MARGIN;
}

// Run when the first visible row changes. It frees pictures of far rows and starts disk reads for
// near ones. Entries whose icon was never fetched are left to the download queue.
void MoreGamesApp::keepIconsNearView() {
    _viewFirst = _view->firstIndex();
    bool changed = false;
    for (const std::string& key : _displayList) {
        auto found = _gameInfoTable.find(key);
        if (found == _gameInfoTable.end()) continue;
        const Entry& entry = found->second;
        if (!nearView(*entry)) {
            if (entry->icon_bmp) {
                entry->icon_bmp.reset();
                changed = true;
            }
            continue;
        }
        // A read already under way is left alone; starting another would replace its loader and
        // throw away the work done.
        if (entry->icon_loaded && !entry->icon_bmp && !_diskReads.count(entry.get()))
            loadIconFromDisk(entry);
    }
    // Needed just for dropped pictures, since a finished disk read redraws by itself.
    if (changed) redraw();
}

platform::Pictures::Options MoreGamesApp::iconFit(bool encode) const {
    platform::Pictures::Options fit;
    fit.maxWidth = _iconSide;
    fit.maxHeight = _iconSide;
    if (encode) fit.encode = platform::Pictures::Encoding::Png;
    return fit;
}

// Decodes the cached icon asynchronously and puts the picture into the entry. A missing, empty or
// undecodable file sends the entry to the download queue instead, so a damaged cache repairs
// itself.
void MoreGamesApp::loadIconFromDisk(const Entry& entry) {
    std::optional<std::vector<std::uint8_t>> bytes = files().read(entryFolder(*entry) + "ico.ibm");
    if (!bytes || bytes->empty()) {
        // The flag has to be cleared first, because toIconLoaderNeedArr ignores entries that count
        // as loaded.
        entry->icon_loaded = false;
        toIconLoaderNeedArr(entry);
        return;
    }
    auto& reader = _diskReads[entry.get()];
    reader = std::make_unique<platform::PictureLoader>(_app);
    // A weak pointer, so that a pending read does not keep an entry alive after the server list
    // has replaced it.
    std::weak_ptr<GameInfo> weak = entry;
    platform::PictureLoader* raw = reader.get();
    auto finish = [this, weak, raw](bool ok) {
        Entry e = weak.lock();
        if (!e) return;
        auto it = _diskReads.find(e.get());
        // The read may have been dropped or replaced by another one for the same entry. Then this
        // result is out of date and must not touch the entry.
        if (it == _diskReads.end() || it->second.get() != raw) return;
        std::shared_ptr<platform::BitmapData> picture = raw->picture();
        // An icon cached larger than it is shown (by an older build) is stored again, small.
        if (ok && picture && !raw->encoded().empty() &&
            !files().write(entryFolder(*e) + "ico.ibm", raw->encoded()))
            platform::Log::line(std::string(LOG_TAG) + "the icon of " + e->key() +
                                " could not be stored");
        if (ok && picture) {
            // A row scrolled far away meanwhile reads it again when it comes back.
            if (nearView(*e)) {
                e->icon_bmp = std::move(picture);
                redraw();
            }
        } else {
            e->icon_loaded = false;
            toIconLoaderNeedArr(e);
        }
        // The loader is still dispatching: let it go once this tick's work is done.
        _app.delayedCall(0, [this, key = e.get(), raw] {
            // The entry's address serves here purely as a map key and is not followed. A newer
            // read may hold the slot by now, so the loader is compared before erasing.
            auto again = _diskReads.find(key);
            if (again != _diskReads.end() && again->second.get() == raw) _diskReads.erase(again);
        });
    };
    reader->addEventListener(platform::Event::COMPLETE,
                             [finish](platform::Event&) { finish(true); });
    reader->addEventListener(platform::PictureLoader::IO_ERROR,
                             [finish](platform::Event&) { finish(false); });
    platform::Pictures::Options fit = iconFit(true);
    fit.encodeOnlyShrunk = true;
    reader->load(std::move(*bytes), fit);
}

// Merges a server list into the running one. New games are added at the end, changed ones are
// replaced in their old row, and games no longer sent stay visible for this run but leave the
// stored list.
void MoreGamesApp::newGamesListFromServer(const nlohmann::json& list) {
    if (!list.is_object() || !list.contains("games") || !list["games"].is_array()) {
        platform::Log::line(std::string(LOG_TAG) + "a more-games list without games is ignored");
        return;
    }
    const nlohmann::json& games = list["games"];
    long long total = 0;
    if (auto t = list.find("total"); t != list.end() && t->is_number()) total = t->get<long long>();
    // The smaller of `total` and the real number of records counts: a total of 3 with 5 records
    // takes 3. A total that is missing, not a number, zero or negative takes none.
    std::size_t count = std::min<std::size_t>(games.size(), total > 0 ? std::size_t(total) : 0);

    std::vector<std::string> serverKeys;
    std::unordered_set<std::string> sent;
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (serverKeys.size() == MAX_ENTRIES) {
            tooLong(count);
            break;
        }
        std::optional<GameInfo> info = GameInfo::fromRecord(games[i]);
        if (!info) continue;
        std::string key = info->key();
        // If a key is sent twice, the first record wins.
        if (!sent.insert(key).second) continue;
        serverKeys.push_back(key);
        auto found = _gameInfoTable.find(key);
        if (found == _gameInfoTable.end()) {
            auto entry = std::make_shared<GameInfo>(std::move(*info));
            // Assumed to be cached at first, because another game may have stored the icon in the
            // shared folder. If the file turns out to be missing, the flag is cleared and the icon
            // is downloaded.
            entry->icon_loaded = true;
            _gameInfoTable[key] = entry;
            addToDisplay(key);
            // Icons of rows far from the view are only looked for; they are read when needed.
            if (nearView(*entry))
                loadIconFromDisk(entry);
            else if (!files().exists(entryFolder(*entry) + "ico.ibm")) {
                entry->icon_loaded = false;
                toIconLoaderNeedArr(entry);
            }
            changed = true;
        } else if (isNewVersion(info->icon_last_update, found->second->icon_last_update) ||
                   info->featured != found->second->featured) {
            // The old entry's download or disk read would bring back the old icon: drop them.
            dropFromQueue(found->second.get());
            auto entry = std::make_shared<GameInfo>(std::move(*info));
            // Replaces the entry under the same key, so its row does not move. Pointers got
            // earlier from getGameInfo for this game may dangle from here on.
            found->second = entry;
            toIconLoaderNeedArr(entry);
            changed = true;
        }
    }
    for (const auto& [key, entry] : _gameInfoTable) {
        // A game the server dropped is reason enough to rewrite the list file, so that it is gone
        // at the next start.
        if (!sent.count(key)) changed = true;
    }
    if (changed) {
        std::string joined;
        for (const std::string& key : serverKeys) joined += (joined.empty() ? "" : ",") + key;
        if (!platform::LengthPrefixedText::write(
                files(), std::string(FOLDER) + "/list_" + _gameKey + ".jsn", joined))
            platform::Log::line(std::string(LOG_TAG) + "the list could not be stored");
    }
    for (const std::string& key : serverKeys) addToDisplay(key);
    redraw();
}

// Compares position by position, not as whole numbers; a missing character or a non-digit counts
// as 0. "105" is newer than "104" at the third place, but "10" is not newer than "9", since 1 is
// below 9. The order therefore holds for texts of one fixed layout. Equal texts are not newer.
bool MoreGamesApp::isNewVersion(const std::string& newer, const std::string& older) {
    auto digit = [](const std::string& s, std::size_t i) {
        if (i >= s.size()) return 0;
        char c = s[i];
        return c >= '0' && c <= '9' ? c - '0' : 0;
    };
    for (std::size_t i = 0; i < newer.size(); ++i) {
        int a = digit(newer, i), b = digit(older, i);
        if (a != b) return a > b;
    }
    return false;
}

// Returns null for a row outside the list. The pointer is borrowed from the table and should not
// be kept beyond the next server list.
const GameInfo* MoreGamesApp::getGameInfo(int index) const {
    if (index < 0 || index >= int(_displayList.size())) return nullptr;
    auto it = _gameInfoTable.find(_displayList[std::size_t(index)]);
    return it == _gameInfoTable.end() ? nullptr : it->second.get();
}

void MoreGamesApp::toIconLoaderNeedArr(const Entry& entry) {
    if (entry->icon_loaded) return;
    // Compared by pointer, so each entry object waits at most once.
    if (std::find(_iconLoaderNeed.begin(), _iconLoaderNeed.end(), entry) != _iconLoaderNeed.end())
        return;
    _iconLoaderNeed.push_back(entry);
    // Spreads the first attempts over time: counted after the push, the first entry waits 30
    // ticks, the second 45, the third 60.
    entry->icon_load_timer = std::int32_t(1 + _iconLoaderNeed.size()) * 15;
}

// Removes every pending trace of an entry: its place in the queue, its download and its disk read.
// Must be called while the entry still exists, as the maps are searched by its address.
void MoreGamesApp::dropFromQueue(const GameInfo* entry) {
    _iconLoaderNeed.erase(std::remove_if(_iconLoaderNeed.begin(), _iconLoaderNeed.end(),
                                         [entry](const Entry& e) { return e.get() == entry; }),
                          _iconLoaderNeed.end());
    if (auto it = _iconLoaders.find(entry); it != _iconLoaders.end()) {
        it->second->web.close();
        // The loader is handed to a delayed call, so it is not destroyed in the middle of its own
        // event. The shared_ptr makes the lambda copyable, which a captured unique_ptr would not.
        _app.delayedCall(0, [loader = std::shared_ptr<IconLoad>(std::move(it->second))] {});
        _iconLoaders.erase(it);
    }
    if (auto it = _diskReads.find(entry); it != _diskReads.end()) {
        _app.delayedCall(0,
                         [r = std::shared_ptr<platform::PictureLoader>(std::move(it->second))] {});
        _diskReads.erase(it);
    }
}

void MoreGamesApp::iconLoaderTick() {
    if (_view->firstIndex() != _viewFirst) keepIconsNearView();
    // Goes backwards so that erasing an element does not shift the ones still to be visited.
    for (std::size_t i = _iconLoaderNeed.size(); i-- > 0;) {
        Entry entry = _iconLoaderNeed[i];
        if (entry->icon_loaded) {
            _iconLoaderNeed.erase(_iconLoaderNeed.begin() + long(i));
            continue;
        }
        // An icon that has come is being decoded: no new attempt while it is.
        if (auto load = _iconLoaders.find(entry.get());
            load != _iconLoaders.end() && load->second->picture.loading())
            continue;
        entry->icon_load_timer -= 1;
        if (entry->icon_load_timer <= 0) {
            if (entry->icon_load_try < 1000000) entry->icon_load_try += 1;
            // The wait grows with each attempt: ICON_LOADER_DELAY ticks after the first, twice
            // that after the second. The entry stays queued until its icon arrives, so a failed
            // download needs no handling of its own to be retried.
            entry->icon_load_timer = entry->icon_load_try * ICON_LOADER_DELAY;
            startIconDownload(entry);
        }
    }
}

// Starts one attempt. The body goes from the web loader to the picture loader, whose result
// reaches iconLoadedFromServer; errors on the way are just logged. Loader and listeners are made
// at the first attempt and used again by later ones, so that no event is handled twice.
void MoreGamesApp::startIconDownload(const Entry& entry) {
    std::unique_ptr<IconLoad>& slot = _iconLoaders[entry.get()];
    if (!slot) {
        slot = std::make_unique<IconLoad>();
        std::weak_ptr<GameInfo> weak = entry;
        IconLoad* load = slot.get();
        // Shrunk to the row's size and encoded for the cache away from the tick.
        platform::Pictures::Options fit = iconFit(true);
        load->web.addEventListener(platform::WebEvent::COMPLETE, [load, fit](platform::Event& e) {
            auto& answer = static_cast<platform::WebEvent&>(e);
            const std::string& body = answer.body();
            load->picture.load(std::vector<std::uint8_t>(body.begin(), body.end()), fit);
        });
        load->web.addEventListener(platform::WebEvent::IO_ERROR, [weak](platform::Event& e) {
            auto& answer = static_cast<platform::WebEvent&>(e);
            Entry alive = weak.lock();
            platform::Log::line(std::string(LOG_TAG) + "icon " + (alive ? alive->key() : "?") +
                                " not loaded: " + answer.reason());
        });
        load->picture.addEventListener(
            platform::Event::COMPLETE, [this, weak, load](platform::Event&) {
                Entry alive = weak.lock();
                // The entry was replaced while its icon was on the way; the old picture is
                // discarded.
                if (!alive) return;
                std::shared_ptr<platform::BitmapData> picture = load->picture.picture();
                if (!picture) return;
                iconLoadedFromServer(alive, picture, load->picture.encoded());
            });
        load->picture.addEventListener(
            platform::PictureLoader::IO_ERROR, [weak, load](platform::Event&) {
                Entry alive = weak.lock();
                // Not a picture: the next attempt of the queue tries again.
                platform::Log::line(std::string(LOG_TAG) + "icon " + (alive ? alive->key() : "?") +
                                    " is not a picture: " + load->picture.error());
            });
    }
    platform::WebRequest request = platform::WebRequest::get(entry->icon_url);
    request.maxBodyBytes = MAX_ICON_BYTES;
    slot->web.load(request);
}

// Ends a download: the entry leaves the queue, its info file and icon are stored, and the row is
// redrawn. `png` refers to bytes inside the loader, so the delayed release below also keeps them
// valid until they are written.
void MoreGamesApp::iconLoadedFromServer(const Entry& entry,
                                        std::shared_ptr<platform::BitmapData> picture,
                                        const std::vector<std::uint8_t>& png) {
    auto it = _iconLoaders.find(entry.get());
    if (it != _iconLoaders.end()) {
        // Still inside the loader's dispatch: it goes once the tick's work is done.
        _app.delayedCall(0, [loader = std::shared_ptr<IconLoad>(std::move(it->second))] {});
        _iconLoaders.erase(it);
    }
    _iconLoaderNeed.erase(std::remove(_iconLoaderNeed.begin(), _iconLoaderNeed.end(), entry),
                          _iconLoaderNeed.end());
    if (entry->icon_loaded) return;
    entry->icon_loaded = true;
    writeInfo(*entry);
    // A far row keeps no picture; it is read from the cache when the view comes near.
    if (nearView(*entry)) entry->icon_bmp = std::move(picture);
    redraw();
    // A failed write does not undo icon_loaded. If the row later needs the file and finds none,
    // loadIconFromDisk puts the entry back into the queue.
    if (png.empty() || !files().write(entryFolder(*entry) + "ico.ibm", png))
        platform::Log::line(std::string(LOG_TAG) + "the icon of " + entry->key() +
                            " could not be stored");
}

void MoreGamesApp::writeInfo(const GameInfo& info) {
    if (!platform::LengthPrefixedText::write(files(), entryFolder(info) + "info.jsn",
                                             dumpSafely(info.toStored())))
        platform::Log::line(std::string(LOG_TAG) + "the entry " + info.key() +
                            " could not be stored");
}

void MoreGamesApp::redraw() {
    _view->redraw(_displayList);
}

// Shows the list on the stage, or on the topmost parent when the given object is not on a stage.
// One of the two must exist.
void MoreGamesApp::show(platform::DisplayObject& onScreen) {
    platform::DisplayObject* root = onScreen.stage();
    if (!root) root = onScreen.root();
    _view->show(*root);
}

bool MoreGamesApp::hide() {
    bool wasShown = _view->visible();
    // Sent before the view is hidden, so listeners still find shown() true, and not sent at all if
    // the list was not visible.
    if (wasShown) _events.dispatch(MOREAPPS_DISMISSED);
    _view->setVisible(false);
    return wasShown;
}

bool MoreGamesApp::shown() const {
    return _view->visible();
}

}  // namespace tallybird
