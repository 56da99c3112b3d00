// Configuring the rating extension and logging its outcomes.
#include "services/RateBoxExample.h"

#include "localization/Localization.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"

namespace services {
namespace {
// Returns a reference to the function-local static pointer, so the constructor and destructor can
// assign through it while ins() just reads it. It starts as null.
RateBoxExample*& insSlot() {
    static RateBoxExample* ins = nullptr;
    return ins;
}
void log(const std::string& text) {
    platform::Log::line(std::string(RateBoxExample::LOG_TAG) + text);
}
}  // namespace

RateBoxExample* RateBoxExample::ins() {
    return insSlot();
}

// Picks one dialog text: the dictionary's entry for the key if it has a non-empty one, otherwise
// the caller's argument. With a dictionary present, either choice then goes through the
// first-letter conversion; without one the argument comes back untouched.
std::string RateBoxExample::pick(const LocalizationDictionary* dictionary, std::string_view key,
                                 const std::string& argument) {
    if (!dictionary) return argument;
    // A missing key and an empty entry end up the same here, so both fall back to the argument.
    std::string text = dictionary->getTxt(key).value_or("");
    if (text.empty()) text = argument;
    // The first letter by the rules of the dictionary's language, when it has one.
    const auto* styled = dynamic_cast<const Localization*>(dictionary);
    return Localization::convertCase(text, Localization::CASE_UP_FIRST,
                                     styled ? styled->locale() : std::string_view());
}

RateBoxExample::RateBoxExample(platform::Application& app, const LocalizationDictionary* dictionary,
                               Arguments a)
    : _app(app) {
    using platform::RatingExtension;
    // Returning here leaves _extension null, the five texts empty and the ins() slot as it was.
    // The other methods test _extension for null, so the object can still be called on such a
    // device.
    if (!RatingExtension::isSupported(app)) {
        log("RateBox is not supported on this platform (not android or ios!)");
        return;
    }
    using L = LocalizationGAMETITLE;
    Title = pick(dictionary, L::IDS_TR_RATE_US, a.titleLabel);
    Message = pick(dictionary, L::IDS_TR_RATE_AND_COMMENT, a.messageCustom);
    LabelRate = pick(dictionary, L::IDS_TR_RATE_NOW, a.labelRateNow);
    AskMeLater = pick(dictionary, L::IDS_TR_NOT_NOW, a.askMeLater);
    NeverAskAgain = pick(dictionary, L::IDS_TR_DO_NOT_ASK_AGAIN, a.neverAskAgain);

    _extension = &app.service<RatingExtension>();
    const std::string store = _extension->installerStore();
    // An empty store name counts as iOS; the Android kind is chosen only for a non-empty name
    // other than STORE_APPLE.
    const bool ios = store == RatingExtension::STORE_APPLE || store.empty();
    _extension->setApplicationId(
        ios ? RatingExtension::StoreKind::Ios : RatingExtension::StoreKind::Android,
        a.appId.value_or(""));

    RatingExtension::Settings settings;
    // The extension starts with its automatic prompt off, so the game decides when to ask;
    // setAutoPrompt can change this later.
    settings.autoPrompt = false;
    settings.launchesUntilPrompt = a.numberBeforeRating;
    settings.daysUntilPrompt = a.numberDayBeforeRating;
    settings.daysBeforeReminding = a.numberDayBeforeRatingAskAgain;
    settings.eventsUntilPrompt = a.numberTimeAfterTriggerEvent;
    _extension->retrieveApplicationId();
    _extension->setSettings(settings);
    _extension->setTexts({Title, Message, LabelRate, AskMeLater, NeverAskAgain});

    // A return from the background is a launch; a desktop window that only had the focus
    // elsewhere (a browser beside it, a click on the desktop) was never left.
    _activateListener = app.addEventListener(platform::Event::ACTIVATE, [this](platform::Event&) {
        if (_extension && _app.wasInBackground()) _extension->applicationLaunched();
    });
    // The ids are kept because the destructor needs them to take these listeners off the
    // extension.
    _outcomeListeners = {
        _extension->addEventListener(RatingExtension::RATE_CHOSEN,
                                     [](platform::Event&) { log("User did rate!"); }),
        _extension->addEventListener(RatingExtension::LATER_CHOSEN,
                                     [](platform::Event&) { log("user declined to rate."); }),
        _extension->addEventListener(RatingExtension::NEVER_CHOSEN,
                                     [](platform::Event&) { log("user will never rate!"); }),
        _extension->addEventListener(RatingExtension::DIALOG_SHOWN,
                                     [](platform::Event&) { log("Prompt is showing"); }),
    };
    // Reached only after full configuration, so ins() never yields an object that stopped at the
    // support check. A later instance replaces an earlier one.
    insSlot() = this;
}

RateBoxExample::~RateBoxExample() {
    // Clears the slot only if it still points here: when A is built, then B, destroying A leaves B
    // registered. Destroying B gives null, not A.
    if (insSlot() == this) insSlot() = nullptr;
    // Without an extension the constructor returned before adding any listener, so there is
    // nothing to remove.
    if (!_extension) return;
    // This listener captured this, so it must not outlive the object.
    _app.removeEventListener(_activateListener);
    for (platform::ListenerId id : _outcomeListeners) _extension->removeEventListener(id);
}

bool RateBoxExample::areRatingConditionsMet() const {
    return _extension && _extension->areRatingConditionsMet();
}

// Does not check the rating conditions itself; a caller that wants them respected asks
// areRatingConditionsMet first. The in-app review takes precedence over the extension's own dialog
// when it is available.
void RateBoxExample::showRatingDialog() {
    log("Showing dialog...");
    if (!_extension) return;
    if (_extension->hasInAppReview())
        _extension->requestInAppReview();
    else
        _extension->showRatingDialog();
}

void RateBoxExample::incrementEventCounter() {
    if (!_extension) return;
    _extension->incrementEventCounter();
    log("incremented event count.");
}

void RateBoxExample::ratingToStore() {
    if (_extension) _extension->openStorePage();
}

// Without an extension the gate is dropped, not kept for later.
void RateBoxExample::setLinkGate(platform::RatingExtension::LinkGate gate) {
    if (_extension) _extension->setLinkGate(std::move(gate));
}

void RateBoxExample::resetRateBox() {
    if (!_extension) return;
    _extension->reset();
    log("Reset.");
}

void RateBoxExample::setAutoPrompt(bool on) {
    if (!_extension) return;
    // Works on a copy of the current settings and writes it back whole, so the launch, day and
    // event thresholds from the constructor survive the switch.
    platform::RatingExtension::Settings s = _extension->settings();
    s.autoPrompt = on;
    _extension->setSettings(s);
}

}  // namespace services
