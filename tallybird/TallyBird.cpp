// The cross-promotion client: start-up, the two gates, every request and answer, the events.
#include "tallybird/TallyBird.h"

#include "platform/library/Library.h"
#include "tallybird/banner/TallyBirdBanner.h"
#include "tallybird/banner/Tallybird.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/KeyEvent.h"
#include "platform/storage/Storage.h"
#include "platform/web/NetworkMonitor.h"
#include "platform/web/UrlEncoding.h"
#include "platform/web/Web.h"
#include "platform/web/WebEvent.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/extension/PackageManagerEvent.h"
#include "tallybird/extension/Tallybird.h"
#include "tallybird/utils/AnswerJson.h"
#include "tallybird/utils/Data.h"
#include "tallybird/utils/Path.h"

namespace tallybird {
namespace {
using nlohmann::json;
using platform::UrlEncoding;

// A log line is one line of reasonable length, whatever an answer carried.
constexpr std::size_t MAX_LOG_TEXT = 400;

// Cuts before it cleans, so at most 400 bytes of the text are scanned. A 1000-byte answer gives
// its first 400 bytes with line breaks turned to spaces, then "... (1000 bytes)"; a text of
// exactly 400 bytes gets no suffix.
std::string oneLine(const std::string& text) {
    std::string out = text.substr(0, MAX_LOG_TEXT);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    if (text.size() > MAX_LOG_TEXT) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string enc(const std::string& value) {
    return UrlEncoding::encodeComponent(value);
}

// A missing value goes out as the bare word null, so the parameter is present in the address
// either way.
std::string encOrNull(const std::optional<std::string>& value) {
    return value ? enc(*value) : std::string("null");
}

// Adds the leading "&" but encodes nothing: the caller passes a value already run through enc, or
// one that needs no encoding, such as a number.
std::string pair(const char* name, const std::string& encoded) {
    return std::string("&") + name + "=" + encoded;
}

std::string num(std::int64_t value) {
    return std::to_string(value);
}

// "campaign_game" for every record of a list, joined by ",".
std::string campaignGameList(const json& games, const char* gameField) {
    // Two records with campaign 12 and games 34 and 35 give "12_34,12_35". Anything but an array
    // gives the empty text. The field holding the game differs between answers, "id_game" for
    // more-games and "game_id" for banner sets, so the caller names it.
    std::string out;
    if (!games.is_array()) return out;
    for (const json& g : games) {
        if (!out.empty()) out += ',';
        out += num(AnswerJson::asInt(AnswerJson::at(g, "campaign_id"))) + "_" +
               num(AnswerJson::asInt(AnswerJson::at(g, gameField)));
    }
    return out;
}

// Treats an empty value and an empty text alike as no identifier. chooseDeviceId stores an empty
// value when it has none, and that must not come back as a real one.
std::optional<std::string> valueText(const platform::Value& v) {
    if (v.isEmpty()) return std::nullopt;
    if (v.kind() == platform::Value::Kind::Text && v.asText().empty()) return std::nullopt;
    return v.asText();
}
}  // namespace

TallyBirdState& TallyBird::state() {
    return platform::Application::instance().service<TallyBirdState>();
}

platform::EventDispatcher& TallyBird::DISPACHER() {
    return state().DISPACHER;
}

// Besides the platform log, the state keeps the last line written; each call replaces the one
// before.
void TallyBird::log(const std::string& text) {
    std::string line = TAG + oneLine(text);
    platform::Log::line(line);
    state().testEventText = line;
}

// ---- Start-up ---------------------------------------------------------------------------------

void TallyBird::init(platform::DisplayContainer& root, const std::string& gameKey,
                     int bannerVersion, int bannerAlign) {
    // Only remembers the arguments; nothing is sent or built until initByEvent runs. The root is
    // kept as a plain pointer and not owned, so it has to outlive its use through the state.
    TallyBirdState& s = state();
    s.STAGE = &root;
    s._initData = {gameKey, bannerVersion, bannerAlign};
    s.initDataGiven = true;
}

void TallyBird::initByEvent(platform::Event*) {
    TallyBirdState& s = state();
    // The event may come before init has given its data, or again after start-up; in both cases
    // nothing happens.
    if (s.inited || !s.initDataGiven) return;
    initWithData(s._initData.key, s._initData.bannerVersion, s._initData.bannerAlign);
}

// Gives the age sent with the requests. It is -1 unless there is a consent layer and isIBA holds,
// whatever age is stored. With both, it is the stored age, or 0 when that can't be read as a
// number.
int TallyBird::ageFromConsent() {
    TallyBirdState& s = state();
    platform::Value v = s.consent->intAge();
    std::int64_t years = 0;
    switch (v.kind()) {
        case platform::Value::Kind::Integer:
        case platform::Value::Kind::Float:
            years = v.asInt();
            break;
        case platform::Value::Kind::Text: {
            const std::string& t = v.asText();
            // The whole text has to be a number: "12" gives 12, while "12a", " 12" and the empty
            // text give 0. from_chars may stop early without an error, so the end pointer is
            // checked as well.
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), years);
            if (ec != std::errc() || end != t.data() + t.size()) years = 0;
            break;
        }
        default:
            break;
    }
    // The age is returned as an int, so a value that would not fit is dropped to 0 before the cast
    // rather than wrapped into some other age.
    if (years < INT32_MIN || years > INT32_MAX) years = 0;
    if (s.consent->hasConsentLayer() && s.consent->isIBA()) return int(years);
    return -1;
}

void TallyBird::initWithData(const std::string& gameKey, int bannerVersion, int bannerAlign) {
    TallyBirdState& s = state();
    s.age = ageFromConsent();
    s.bannerVersion = bannerVersion;
    s.bannerAlign = bannerAlign;
    // Done before the inited test, so a second call still takes over the new age, banner settings
    // and key and clears the remembered banner placement. It stops there: controllers, listeners
    // and the first authentication are set up once.
    s.params = TallyBirdState::Params{};
    s.params.key = gameKey;
    if (s.inited) {
        log("already initiated");
        return;
    }
    log("\t\t+++INIT [v3.7]");
    s.inited = true;
    // The controllers come before the request because onAuthAnswer hands its lists to them. The
    // key is in the params by now, as both getAuthHnd and listenToSystem read it from there.
    createControllers(gameKey);
    getAuthHnd();
    listenToSystem();
    // The authentication answer carries the more-games list too, so the list counts as on its way
    // (-1) and loadListForMoreGamesApp sends no request of its own. If the timer runs out first
    // the state falls to 0, and the next opening of the screen asks for the list.
    s.moreGameListloaded = -1;
    s.listTimer.reset();
    s.listTimer.start();
}

// The house interstitials (over their picture loader) and the more-games screen read their
// stored data at once. The banner is made by the maker the application set on the state; a
// build without one keeps the banner's requests whole and shows nothing.
void TallyBird::createControllers(const std::string& gameKey) {
    TallyBirdState& s = state();
    // The same test the interstitials make, so the cache lies beside their data.
    bool documents =
        s.app.service<platform::Storage>()
            .files(platform::Folder::Documents)
            .write(std::string(InterstitialAds::DIRECTORY) + "/support.tss", std::string_view());
    s.PIC = std::make_unique<PicLoader>(documents);
    // The interstitials' callback holds this plain pointer, so the loader in PIC must not be
    // replaced or destroyed while the interstitials can still call it.
    PicLoader* pictures = s.PIC.get();
    // A null record is passed on as a null pointer; interstitialClick then announces the click but
    // opens no link and sends no report.
    s.interstitials = std::make_unique<InterstitialAds>(
        gameKey, [](const json& game) { interstitialClick(game.is_null() ? nullptr : &game); },
        s.DISPACHER,
        [pictures](const std::shared_ptr<platform::Bitmap>& bitmap, double width, double height,
                   const std::string& address) {
            pictures->replaceBmd(bitmap, width, height, address);
        });
    s.moreGames = std::make_unique<MoreGamesApp>(
        gameKey,
        [](const GameInfo& game) {
            moreAppSendClick(game.campaign_id, game.id_game, game.market_url);
        },
        s.DISPACHER, [](bool any) { state().moreGamesEnable = any; });
    // With no maker set, the standard TallyBirdBanner is used. The banner is null only when a
    // maker is set and returns nothing, which is why the other methods test s.banner before each
    // use.
    s.banner = s.makeBanner ? s.makeBanner() : std::make_unique<TallyBirdBanner>();
    if (!s.banner) log("no banner in this build");
    // Holders on screens made from now on ask for a banner when they are put on the display.
    banner::Tallybird::install(s.app.service<platform::Library>());
}

void TallyBird::listenToSystem() {
    TallyBirdState& s = state();
    platform::Application& app = s.app;
    // Each of the two services is set up in its own try block, so a device lacking one logs it and
    // still gets the other, the key handler and the timers.
    try {
        app.service<platform::NetworkMonitor>().addEventListener(
            platform::NetworkMonitor::NETWORK_CHANGE, [](platform::Event& e) { hndNewWork(&e); });
    } catch (const std::exception&) {
        log("ERROR:: could not instantiate hndNewWork");
    }
    try {
        extension::Tallybird::init(s.params.key);
        extension::Tallybird::service().addEventListener(
            extension::PackageManagerEvent::PACKAGE_REMOVED, [](platform::Event& e) {
                if (auto* removed = dynamic_cast<extension::PackageManagerEvent*>(&e))
                    packageRemovedHandler(*removed);
            });
    } catch (const std::exception& e) {
        log(std::string("ERROR::") + e.what());
    }
    app.addEventListener(
        platform::Event::DEACTIVATE, [](platform::Event&) { state().appDeactivatedNow = true; },
        false, KEY_PRIORITY);
    app.addEventListener(
        platform::Event::ACTIVATE, [](platform::Event&) { state().appDeactivatedNow = false; },
        false, KEY_PRIORITY);
    app.stage().addEventListener(platform::KeyEvent::KEY_DOWN, onKey, false, KEY_PRIORITY);
    // Once the timer runs out, the authentication state goes back to 0, so the next network change
    // may ask again. Without this a request that got no answer would leave it at -1, and
    // getAuthHnd would return at once from then on.
    s.authTimer.addEventListener(platform::Timer::TIMER, [](platform::Event&) {
        TallyBirdState& st = state();
        st.authTimer.reset();
        st.getAuthLoaded = 0;
    });
    // A list that has arrived (1) is kept; only one still awaited falls back to 0, which lets
    // loadListForMoreGamesApp ask again.
    s.listTimer.addEventListener(platform::Timer::TIMER, [](platform::Event&) {
        TallyBirdState& st = state();
        st.listTimer.reset();
        if (st.moreGameListloaded != 1) st.moreGameListloaded = 0;
    });
}

// The back key never leaves the game from here; with the more-games screen up it closes the
// screen and goes no further, so the leave dialog does not ask.
void TallyBird::onKey(platform::Event& event) {
    // The cast is unchecked, so this handler may be registered for key events only, as
    // listenToSystem does.
    auto& key = static_cast<platform::KeyEvent&>(event);
    bool back = key.keyCode() == platform::Keyboard::BACK;
    if (!back && key.keyCode() != platform::Keyboard::MENU) return;
    // Only the back key has its default action cancelled. The menu key also closes the more-games
    // screen but otherwise keeps its usual effect.
    if (back) key.preventDefault();
    TallyBirdState& s = state();
    bool wasShown = s.moreGames && s.moreGames->hide();
    // Handlers further down are cut off only when a screen was really closed; otherwise they still
    // see the key.
    if (wasShown) key.stopImmediatePropagation();
}

void TallyBird::hndNewWork(platform::Event*) {
    log("[NTWORK EVENT]:");
    // Before initWithData there is no key to authenticate with. After it, getAuthHnd itself drops
    // the call unless its state is 0, so a run of network changes does not start a request each.
    if (!state().params.key.empty()) getAuthHnd();
}

// ---- Device identifier --------------------------------------------------------------------------

// Returns whether this is the first authentication ever made on the device.
bool TallyBird::chooseDeviceId() {
    TallyBirdState& s = state();
    bool layer = s.consent->hasConsentLayer();
    // With a consent layer this is the only source of the identifier: the advertiser id while
    // isIBA holds, otherwise none.
    auto consentId = [&s]() -> std::optional<std::string> {
        return s.consent->isIBA() ? s.consent->advertiserId() : std::nullopt;
    };
    std::optional<std::string> id;
    bool install = false;
    std::optional<platform::Value> stored = Data::load(DATA_UDID);
    // Having no stored entry at all is what marks the first authentication. The entry is written
    // below even when there is no identifier, so that the device is known the next time.
    if (!stored) {
        install = true;
        if (layer) {
            id = consentId();
        } else {
            try {
                std::string vendor = extension::Tallybird::service().uniqueId();
                if (!vendor.empty()) id = vendor;
            } catch (const std::exception& e) {
                log(std::string("ERROR::") + e.what());
            }
        }
        Data::save(DATA_UDID, id ? platform::Value(*id) : platform::Value());
        log("Registered Device");
    } else {
        id = valueText(*stored);
    }
    // With a consent layer the stored identifier never stands by itself; the consent answer of the
    // moment replaces it. If "abc" was stored and isIBA no longer holds, the id becomes empty and
    // the stored copy is overwritten with an empty value. Without a layer the stored id is used as
    // it is, and nothing is saved again.
    std::optional<std::string> before = id;
    if (layer) id = consentId();
    if (id != before) Data::save(DATA_UDID, id ? platform::Value(*id) : platform::Value());
    s.udid = id;
    // Logs only whether there is an identifier, which keeps its value out of the log.
    log(std::string("Tallybird DEVICE ID: ") + (id ? "present" : "null"));
    return install;
}

std::string TallyBird::installedGamesParam() {
    TallyBirdState& s = state();
    // The list of games goes out only together with a device identifier; without one, or before
    // the list has been created, the word null is sent instead.
    if (!s.udid || !s.storageInstalledGames) return "null";
    return enc(s.storageInstalledGames->istalledGames());
}

// ---- Authentication ---------------------------------------------------------------------------

void TallyBird::getAuthHnd() {
    TallyBirdState& s = state();
    // The state is 0 when a request may be made, -1 while one is awaited and 1 once answered. It
    // is set to -1 before anything is sent, so a second call meanwhile returns here.
    if (s.getAuthLoaded != 0) return;
    s.getAuthLoaded = -1;
    s.authTimer.reset();
    s.authTimer.start();
    // Has to run before the address is built, since it sets s.udid, which both the udid and the
    // installed_games parameters read.
    bool install = chooseDeviceId();
    std::string address = Path::script() + "getAuth" + "/index" + pair("key", enc(s.params.key)) +
                          pair("install", install ? "true" : "false") +
                          pair("udid", encOrNull(s.udid)) + pair("instantiate", "true") +
                          pair("installed_games", installedGamesParam()) + pair("age", num(s.age));
    log("[getAuth]:" + platform::UrlEncoding::maskedForLog(address));
    send("getAuth", address, onAuthAnswer);
    // Created after the address was built, so the first authentication sends null for the games
    // and later requests send the list. Without a device identifier it isn't created here, and
    // nothing is read from or written to the shared copies.
    if (s.udid && !s.storageInstalledGames)
        s.storageInstalledGames = std::make_unique<StorageInstalledGames>(s.params.key);
}

void TallyBird::onAuthAnswer(const std::string& text) {
    TallyBirdState& s = state();
    log(" [++++++++ANSWER  FROM  SERVER]:getAuth: " + text);
    // When a request timed out and another was made, two answers may arrive; the second is ignored
    // while the state is 1.
    if (s.getAuthLoaded == 1) return;
    s.getAuthLoaded = 1;
    json data = AnswerJson::parse(text);
    s.authAnswer = data;
    s.master_id = AnswerJson::asInt(AnswerJson::at(data, "master_id"));
    // The exception is caught in watch and ends as a log line. Nothing below runs, so the banner,
    // the lists and the more-games state stay as they were, though the answer and master_id are
    // already stored.
    if (!AnswerJson::truthy(AnswerJson::at(data, "success")))
        throw std::runtime_error("Cant't load the TallyBird API. Put a correct game key.");
    if (s.banner) {
        s.banner->makeBackgrounds(data);
        const json& banners = AnswerJson::at(data, "banners");
        if (banners.is_object()) s.banner->loadBannerImages(banners);
    }
    s.moreGameListloaded = 1;
    const json& moreapps = AnswerJson::at(data, "moreapps");
    if (s.moreGames && moreapps.is_object()) s.moreGames->newGamesListFromServer(moreapps);
    if (s.interstitials)
        s.interstitials->newGamesListFromServer(AnswerJson::at(data, "interstitials"));
    const json& games = AnswerJson::at(moreapps, "games");
    // More-games is offered only if the total is above zero and the list has records. A total of 3
    // with an empty list switches it off, and a screen already open is closed.
    if (AnswerJson::asInt(AnswerJson::at(moreapps, "total")) <= 0 || !games.is_array() ||
        games.empty()) {
        s.moreGamesEnable = false;
        if (s.moreGames) s.moreGames->hide();
    } else {
        s.moreGamesEnable = true;
        s.moreGamesAppList = campaignGameList(games, "id_game");
    }
    // A missing or zero value leaves the setting given at init in force.
    if (int v = AnswerJson::asInt(AnswerJson::at(data, "banner_version"))) s.bannerVersion = v;
    if (int a = AnswerJson::asInt(AnswerJson::at(data, "banner_align"))) s.bannerAlign = a;
}

// ---- More-games list ----------------------------------------------------------------------------

void TallyBird::showMoreGamesApp(platform::DisplayObject& onScreen) {
    // The answer comes later, so the screen opens with the list it already has. The request is
    // made even while more-games is switched off, because a fresh list can switch it on again
    // through the callback given to MoreGamesApp.
    loadListForMoreGamesApp();
    TallyBirdState& s = state();
    if (!s.moreGamesEnable || !s.moreGames) return;
    s.moreGames->show(onScreen);
    moreAppSendImpressions();
}

void TallyBird::loadListForMoreGamesApp() {
    TallyBirdState& s = state();
    if (s.moreGameListloaded != 0) return;
    s.moreGameListloaded = -1;
    s.listTimer.reset();
    s.listTimer.start();
    std::string address = Path::script() + "campaign/viewMoreapps" +
                          pair("key", enc(s.params.key)) +
                          pair("installed_games", installedGamesParam()) + pair("age", num(s.age));
    log("[getMoreApps]:" + platform::UrlEncoding::maskedForLog(address));
    send("getMoreApps", address, onMoreAppsAnswer);
}

void TallyBird::onMoreAppsAnswer(const std::string& text) {
    TallyBirdState& s = state();
    s.moreGameListloaded = 1;
    json data = AnswerJson::parse(text);
    const json& games = AnswerJson::at(data, "games");
    // Thrown after the state was set to 1, so an answer without a list isn't asked for again by
    // later openings; the old list stays in use.
    if (!games.is_array()) throw std::runtime_error("TallyBird.getMoreApps: " + text);
    s.moreGamesAppList = campaignGameList(games, "id_game");
    if (s.moreGames) s.moreGames->newGamesListFromServer(data);
}

// ---- Banner -------------------------------------------------------------------------------------

void TallyBird::show(const std::string& type, double x, double y, double width, double height,
                     platform::DisplayContainer& holder, double contX, double contY,
                     double contWidth, double contHeight, int thumbSize) {
    TallyBirdState& s = state();
    // hide also closes the more-games screen, so showing a new banner over a built one takes that
    // screen down too.
    if (s.banner && s.banner->built()) hide();
    if (s.banner) s.banner->remember(holder);
    // The params are replaced as a whole, so the key is carried across; without it the later
    // requests would go out with no key.
    std::string key = s.params.key;
    s.params = TallyBirdState::Params{key,    true,  type,  x,         y,          width,
                                      height, contX, contY, contWidth, contHeight, thumbSize};
    // The delayed call captures nothing and reads the state afresh when it fires, so it works with
    // whatever banner and params are current by then.
    s.app.delayedCall(BANNER_DELAY_MS, [] {
        TallyBirdState& st = state();
        if (st.banner) st.banner->placeNext();
        getCampaign();
    });
}

bool TallyBird::hide() {
    TallyBirdState& s = state();
    if (s.moreGames) s.moreGames->hide();
    if (s.banner) s.banner->hide();
    return false;
}

void TallyBird::iconLoadedUpdBanner(const std::shared_ptr<platform::DisplayObject>& icon) {
    TallyBirdState& s = state();
    if (s.banner) s.banner->iconLoaded(icon);
}

void TallyBird::getCampaign() {
    TallyBirdState& s = state();
    // A banner may be shown before start-up; its holder and placement are remembered, but no
    // campaign is requested.
    if (!s.inited) return;
    std::string address = Path::script() + "campaign/view" + pair("key", enc(s.params.key)) +
                          pair("installed_games", installedGamesParam()) + pair("age", num(s.age));
    log("[getCampaign]:" + platform::UrlEncoding::maskedForLog(address));
    send("getCampaign", address, onCampaignAnswer);
}

void TallyBird::onCampaignAnswer(const std::string& text) {
    json data = AnswerJson::parse(text);
    // Only a missing list is an error. An empty one is passed on to the banner.
    if (AnswerJson::at(data, "games").is_null())
        throw std::runtime_error("TallyBird.getCampaign: " + text);
    TallyBirdState& s = state();
    if (s.banner) s.banner->loadBannerImages(data);
}

// ---- Reports ------------------------------------------------------------------------------------

void TallyBird::moreAppSendClick(std::int64_t campaignId, std::int64_t gameId,
                                 const std::string& marketUrl) {
    // The event goes out first, then the link is opened and the click reported. The report doesn't
    // wait for the link, so it is sent even if opening fails.
    TallyBirdState& s = state();
    s.DISPACHER.dispatch(MOREAPPS_CLICKED);
    openLink(marketUrl);
    std::string address = Path::script() + "sendData/moreappsClick" +
                          pair("id_campaign", num(campaignId)) + pair("game_id", num(gameId)) +
                          pair("master_id", num(s.master_id)) +
                          pair("device_id", encOrNull(s.udid));
    send("moreappsClick", address, nullptr);
}

void TallyBird::openLink(const std::string& address) {
    // The opener answers on a later tick, refused or not, whether anything took the link.
    platform::Web::openExternal(address, [address](bool opened) {
        if (opened) return;
        log("the link could not be opened: " + address);
        state().DISPACHER.dispatch(LINK_FAILED);
    });
}

void TallyBird::moreAppSendImpressions() {
    TallyBirdState& s = state();
    std::string address = Path::script() + "sendData/moreappsImpression" +
                          pair("id_campaigns", enc(s.moreGamesAppList)) +
                          pair("master_id", num(s.master_id)) +
                          pair("device_id", encOrNull(s.udid));
    send("moreappsImpression", address, nullptr);
}

void TallyBird::interstitialClick(const json* game) {
    TallyBirdState& s = state();
    s.DISPACHER.dispatch(INTERSTITIAL_CLICKED);
    // The click event has been dispatched by now, so listeners hear of it even when there is no
    // record to follow or report.
    if (!game || !game->is_object()) return;
    openLink(AnswerJson::text(AnswerJson::at(*game, "market_url")));
    std::string address =
        Path::script() + "sendData/interstitialClick" +
        pair("id_campaign", enc(AnswerJson::text(AnswerJson::at(*game, "campaign_id")))) +
        pair("master_id", num(s.master_id)) +
        pair("interstitial_creative_id",
             enc(AnswerJson::text(AnswerJson::at(*game, "interstitial_creative_id")))) +
        pair("game_id", enc(AnswerJson::text(AnswerJson::at(*game, "game_id")))) +
        pair("key", enc(s.params.key)) + pair("device_id", encOrNull(s.udid));
    send("interstitialClick", address, nullptr);
}

void TallyBird::showInterstitialAds(platform::DisplayObject& onScreen, int delayMs) {
    TallyBirdState& s = state();
    // Before start-up there are neither interstitials nor a key, so the call does nothing.
    if (!s.inited) return;
    if (s.interstitials) s.interstitials->show(onScreen, delayMs);
    interstitialSendImpressions();
}

void TallyBird::interstitialSendImpressions() {
    TallyBirdState& s = state();
    // With no data loaded there is neither an event nor a report. With data but an empty games
    // list the event is dispatched and only the report is left out.
    if (!s.interstitials || !s.interstitials->DATA()) return;
    s.DISPACHER.dispatch(INTERSTITIAL_DISPLAYED);
    // A copy: the answer to this report may replace the data.
    const json data = *s.interstitials->DATA();
    const json& games = AnswerJson::at(data, "games");
    if (!games.is_array() || games.empty()) return;
    // Only the first record of the list is reported.
    const json& g = games.front();
    std::string address =
        Path::script() + "sendData/interstitialImpression" +
        pair("id_campaign", enc(AnswerJson::text(AnswerJson::at(g, "campaign_id")))) +
        pair("master_id", num(s.master_id)) +
        pair("interstitial_creative_id",
             enc(AnswerJson::text(AnswerJson::at(g, "interstitial_creative_id")))) +
        pair("game_id", enc(AnswerJson::text(AnswerJson::at(g, "game_id")))) +
        pair("key", enc(s.params.key)) + pair("device_id", encOrNull(s.udid)) +
        pair("age", num(s.age));
    log("[interstitials]:" + platform::UrlEncoding::maskedForLog(address));
    send("interstitialImpression", address, onInterstitialImpressionAnswer);
}

void TallyBird::onInterstitialImpressionAnswer(const std::string& text) {
    json data = AnswerJson::parse(text);
    const json& result = AnswerJson::at(data, "result");
    // The result must be exactly the text "ok"; on anything else the interstitials keep the data
    // they have. On "ok" the same answer brings their next list.
    if (!result.is_string() || result.get_ref<const std::string&>() != "ok") return;
    TallyBirdState& s = state();
    if (s.interstitials)
        s.interstitials->newGamesListFromServer(AnswerJson::at(data, "interstitials"), false);
}

void TallyBird::impressionBannerV2(std::int64_t campaignId, std::int64_t gameId) {
    TallyBirdState& s = state();
    std::string address = Path::script() + "sendData/impression" +
                          pair("id_campaign", num(campaignId)) +
                          pair("master_id", num(s.master_id)) +
                          pair("device_id", encOrNull(s.udid)) + pair("game_id", num(gameId));
    send("impression", address, nullptr);
}

void TallyBird::impressionBannerV1(const json& bannerSet) {
    TallyBirdState& s = state();
    // Reports a whole banner set in one request, where impressionBannerV2 reports a single game.
    // Games 21 and 22 of campaigns 7 and 8 go out as "7_21,8_22".
    std::string address =
        Path::script() + "sendData/impression" +
        pair("id_campaigns", enc(campaignGameList(AnswerJson::at(bannerSet, "games"), "game_id"))) +
        pair("master_id", num(s.master_id)) + pair("device_id", encOrNull(s.udid));
    send("impression", address, [](const std::string& text) { log("Impression: " + text); });
}

void TallyBird::bannerClick(const std::string& gameId, const std::optional<std::string>& deviceId,
                            std::int64_t campaignId, std::int32_t masterId) {
    // The device identifier comes from the caller here and not from the state; a missing one is
    // sent as the text null.
    sendPost("click", Path::script() + "sendData/click",
             {{"id_game", gameId},
              {"device_id", deviceId.value_or("null")},
              {"creative_id", num(campaignId)},
              {"master_id", num(masterId)}});
}

void TallyBird::packageRemovedHandler(const extension::PackageManagerEvent& event) {
    std::string package = event.packageName.value_or("null");
    log("PackageRemoveHandler() :: " + event.type() + " " + package);
    std::string address = Path::script() + "sendData" + "/packageRemove" +
                          pair("package_id", event.packageName ? enc(package) : "null");
    // The server is given the package name and answers with the game keys that belong to it, which
    // onPackageRemoveAnswer takes off the installed list.
    send("packageRemove", address, onPackageRemoveAnswer);
}

void TallyBird::onPackageRemoveAnswer(const std::string& text) {
    json data = AnswerJson::parse(text);
    const json& keys = AnswerJson::at(data, "keys");
    TallyBirdState& s = state();
    if (!keys.is_array() || !s.storageInstalledGames) return;
    // Entries that aren't texts are skipped. The shortened list is what installedGamesParam sends
    // from then on.
    for (const json& key : keys)
        if (key.is_string())
            s.storageInstalledGames->installedGamesRemoveThis(key.get<std::string>());
}

// ---- Transport ----------------------------------------------------------------------------------

namespace {
// The state's list owns the requests, so erasing the entry destroys the request and its loader;
// the pointer must not be used afterwards. A request not in the list changes nothing.
void forget(TallyBirdState::Request* done) {
    auto& list = TallyBird::state().requests;
    list.erase(
        std::remove_if(list.begin(), list.end(), [done](const auto& r) { return r.get() == done; }),
        list.end());
}

// Ties a request's end to its clean-up: an answer and a failure both take it off the list. An
// exception thrown by the answer's handler becomes a log line under the request's name, which is
// how the handlers above report an answer they can't use.
void watch(TallyBirdState::Request* request, const std::string& what,
           std::function<void(const std::string&)> onAnswer) {
    request->loader.addEventListener(
        platform::WebEvent::COMPLETE, [request, what, onAnswer](platform::Event& e) {
            std::string body = static_cast<platform::WebEvent&>(e).body();
            forget(request);
            if (!onAnswer) return;
            try {
                onAnswer(body);
            } catch (const std::exception& error) {
                TallyBird::log(what + ": " + error.what());
            }
        });
    request->loader.addEventListener(
        platform::WebEvent::IO_ERROR, [request, what](platform::Event& e) {
            std::string reason = static_cast<platform::WebEvent&>(e).reason();
            forget(request);
            TallyBird::log(what + " failed: " + reason);
        });
}
}  // namespace

void TallyBird::send(const std::string& what, const std::string& address,
                     void (*onAnswer)(const std::string&)) {
    // The request must live until its answer arrives, so the state's list takes it over at the
    // end; left to this scope, it would be destroyed on return along with its loader. Listeners
    // are attached before loading so that no event is missed.
    auto request = std::make_unique<TallyBirdState::Request>();
    platform::WebRequest get;
    get.url = address;
    get.maxBodyBytes = MAX_ANSWER_BYTES;
    watch(request.get(), what,
          onAnswer ? std::function<void(const std::string&)>(onAnswer) : nullptr);
    request->loader.load(get);
    state().requests.push_back(std::move(request));
}

// As send, but with form fields and no handler: the answer's body is dropped, while a failure is
// still logged.
void TallyBird::sendPost(const std::string& what, const std::string& address,
                         const std::vector<std::pair<std::string, std::string>>& fields) {
    auto request = std::make_unique<TallyBirdState::Request>();
    platform::WebRequest post = platform::WebRequest::post(address, fields);
    post.maxBodyBytes = MAX_ANSWER_BYTES;
    watch(request.get(), what, nullptr);
    request->loader.load(post);
    state().requests.push_back(std::move(request));
}

}  // namespace tallybird
