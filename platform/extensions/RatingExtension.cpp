// Counting, the verdict, the dialog and the store page of the desktop rating extension.
#include "platform/extensions/RatingExtension.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/display/KeyEvent.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"

namespace platform {
namespace {
constexpr const char* LAUNCHES = "launches";
constexpr const char* EVENTS = "events";
constexpr const char* FIRST_DAY = "firstDay";
constexpr const char* POSTPONED_DAY = "postponedDay";
constexpr const char* DECLINED = "declined";
constexpr const char* RATED = "rated";
// Above the cross-promotion client and the leave dialog: while the question is open, the back
// key answers it and goes no further.
constexpr int KEY_PRIORITY = 1000;

}  // namespace

RatingExtension::RatingExtension(Application& app) : _app(app) {
    _store = &app.service<Storage>().store(STORE_NAME);
    if (_store->get(FIRST_DAY).isEmpty()) _store->set(FIRST_DAY, today());
    // This run is a launch; returns from the background are reported by the host.
    applicationLaunched();
    _keyListener = app.stage().addEventListener(
        KeyEvent::KEY_DOWN, [this](Event& e) { onKeyDown(e); }, false, KEY_PRIORITY);
}

RatingExtension::~RatingExtension() {
    _app.stage().removeEventListener(_keyListener);
    if (_dialog && _dialog->parent()) _dialog->parent()->removeChild(_dialog.get());
}

bool RatingExtension::isSupported(const Application&) {
    // The layer is the game's own, so every system this runtime runs on has it.
    return true;
}

std::string RatingExtension::installerStore() const {
    const DeviceInfo& device = _app.device();
    if (!device.installerStore.empty()) return device.installerStore;
    // A desktop build has no installing store of its own; its rating page is the Android
    // listing, which a browser opens anywhere.
    const bool desktop = device.osCode == "LNX" || device.osCode == "WIN" || device.osCode == "MAC";
    return desktop ? DESKTOP_STORE : std::string();
}

void RatingExtension::setApplicationId(StoreKind kind, std::string id) {
    _storeKind = kind;
    _appId = std::move(id);
}

void RatingExtension::retrieveApplicationId() {
    if (_appId.empty()) _appId = _app.device().applicationId;
}

void RatingExtension::setSettings(const Settings& settings) {
    _settings = settings;
    promptIfDue();
}

std::int64_t RatingExtension::today() const {
    using namespace std::chrono;
    auto ms = milliseconds(std::int64_t(_app.backend().calendarMs()));
    return floor<days>(ms).count();
}

int RatingExtension::launches() const {
    return int(_store->get(LAUNCHES).asInt());
}

int RatingExtension::events() const {
    return int(_store->get(EVENTS).asInt());
}

void RatingExtension::applicationLaunched() {
    _store->set(LAUNCHES, launches() + 1);
    promptIfDue();
}

void RatingExtension::incrementEventCounter() {
    _store->set(EVENTS, events() + 1);
    promptIfDue();
}

bool RatingExtension::areRatingConditionsMet() const {
    if (_store->get(DECLINED).asBool() || _store->get(RATED).asBool()) return false;
    if (launches() < _settings.launchesUntilPrompt) return false;
    if (events() < _settings.eventsUntilPrompt) return false;
    const std::int64_t now = today();
    if (_settings.daysUntilPrompt >= 0 &&
        now - _store->get(FIRST_DAY).asInt(now) < _settings.daysUntilPrompt)
        return false;
    const Value& postponed = _store->get(POSTPONED_DAY);
    if (!postponed.isEmpty() && now - postponed.asInt(now) < _settings.daysBeforeReminding)
        return false;
    return true;
}

void RatingExtension::promptIfDue() {
    if (_settings.autoPrompt && !dialogShowing() && areRatingConditionsMet()) showRatingDialog();
}

void RatingExtension::showRatingDialog() {
    if (dialogShowing()) return;
    _dialog = std::make_shared<RatingDialog>(
        _texts, [this](RatingDialog::Choice choice) { answered(choice); });
    _app.stage().addChild(_dialog);
    dispatch(DIALOG_SHOWN);
}

void RatingExtension::answered(RatingDialog::Choice choice) {
    switch (choice) {
        case RatingDialog::Choice::Rate:
            _store->set(RATED, true);
            openStorePage();
            dispatch(RATE_CHOSEN);
            break;
        case RatingDialog::Choice::Later:
            _store->set(POSTPONED_DAY, today());
            dispatch(LATER_CHOSEN);
            break;
        case RatingDialog::Choice::Never:
            _store->set(DECLINED, true);
            dispatch(NEVER_CHOSEN);
            break;
    }
}

void RatingExtension::onKeyDown(Event& event) {
    if (!dialogShowing()) return;
    auto* key = dynamic_cast<KeyEvent*>(&event);
    if (!key || (key->keyCode() != Keyboard::BACK && key->keyCode() != Keyboard::ESCAPE)) return;
    // Backing out of the question is a "not now", never a way out of the game.
    event.preventDefault();
    event.stopImmediatePropagation();
    _dialog->choose(RatingDialog::Choice::Later);
}

std::string RatingExtension::storePageAddress() const {
    if (_appId.empty()) return {};
    const bool onPhone = _app.device().osCode == "AND" || _app.device().osCode == "IOS";
    if (_storeKind == StoreKind::Ios)
        return (onPhone ? "itms-apps://itunes.apple.com/app/" : "https://apps.apple.com/app/") +
               _appId + "?action=write-review";
    // Only a phone knows the market scheme; elsewhere the store's web page stands in.
    return onPhone ? "market://details?id=" + _appId
                   : "https://play.google.com/store/apps/details?id=" + _appId;
}

void RatingExtension::openStorePage() {
    std::string address = storePageAddress();
    if (address.empty()) {
        Log::line("[Platform] RatingExtension: no application identifier, no store page to open");
        return;
    }
    if (_linkGate)
        _linkGate([address] { Web::openExternal(address); });
    else
        Web::openExternal(address);
}

void RatingExtension::reset() {
    _store->clear();
    _store->set(FIRST_DAY, today());
}

}  // namespace platform
