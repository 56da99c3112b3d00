// The desktop's application-rating extension: counts launches and significant events, keeps
// them with the days in a local store, decides whether the rating prompt is due, shows its own
// three-button dialog and opens the store's rating page.
//
// Implemented: [x] launch and event counters, first-use day, postponement and refusal, kept in
// the store "RateBox" across runs; [x] the verdict from launches, events, days and reminder
// days; [x] its own dialog (RatingDialog) and outcome events; [x] the store page of the Android
// or iOS implementation, opened through Web::openExternal. [ ] No system in-app review sheet on the
// desktop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/EventDispatcher.h"
#include "platform/extensions/RatingDialog.h"

namespace platform {

class KeyValueStore;

class RatingExtension : public Service, public EventDispatcher {
  public:
    static constexpr const char* STORE_NAME = "RateBox";
    // Outcomes, dispatched on the extension as the player answers or the dialog shows.
    static constexpr const char* RATE_CHOSEN = "RATE_CHOSEN";
    static constexpr const char* LATER_CHOSEN = "LATER_CHOSEN";
    static constexpr const char* NEVER_CHOSEN = "NEVER_CHOSEN";
    static constexpr const char* DIALOG_SHOWN = "DIALOG_SHOWN";
    // Installers as the systems name them.
    static constexpr const char* STORE_GOOGLE_PLAY = "com.android.vending";
    static constexpr const char* STORE_AMAZON = "com.amazon.venezia";
    static constexpr const char* STORE_APPLE = "com.apple.appstore";
    // The installer a desktop build names, since no store installed it.
    static constexpr const char* DESKTOP_STORE = "desktop";

    // Which store's rating page the application identifier belongs to.
    enum class StoreKind { Android, Ios };

    struct Settings {
        int launchesUntilPrompt = 0;
        int eventsUntilPrompt = 0;
        // Days from the first launch; a negative number asks for no wait in days.
        int daysUntilPrompt = -1;
        // Days after "later" before the prompt is due again.
        int daysBeforeReminding = 1;
        bool autoPrompt = false;
    };

    explicit RatingExtension(Application& app);
    ~RatingExtension() override;

    // Whether the device has a rating extension at all.
    static bool isSupported(const Application& app);
    // The store that installed the application as the system names it; empty when none did.
    std::string installerStore() const;

    void setApplicationId(StoreKind kind, std::string id);
    // Takes the device's own application identifier when none was set.
    void retrieveApplicationId();
    const std::string& applicationId() const { return _appId; }
    StoreKind storeKind() const { return _storeKind; }

    void setSettings(const Settings& settings);
    const Settings& settings() const { return _settings; }
    void setTexts(const RatingDialog::Texts& texts) { _texts = texts; }
    const RatingDialog::Texts& texts() const { return _texts; }

    // One launch of the application (each start and each return from the background).
    void applicationLaunched();
    void incrementEventCounter();
    int launches() const;
    int events() const;
    bool areRatingConditionsMet() const;

    // The system's own review sheet; the desktop has none, so a request shows our dialog.
    bool hasInAppReview() const { return false; }
    void requestInAppReview() { showRatingDialog(); }
    // Shows the dialog on top of the stage; a dialog already up stays the only one.
    void showRatingDialog();
    bool dialogShowing() const { return _dialog && _dialog->parent(); }
    // The page of the store where the player rates the game.
    std::string storePageAddress() const;
    // Leaves for the store page, through the link gate when one is set.
    void openStorePage();
    // Where links out of the game must first pass (a parents' gate): it is handed the way out
    // and runs it only when the link may go ahead. None lets the store page open at once.
    using LinkGate = std::function<void(std::function<void()> leave)>;
    void setLinkGate(LinkGate gate) { _linkGate = std::move(gate); }
    // Forgets counters, days and answers.
    void reset();

  private:
    // Today as a day number of the backend's calendar (UTC).
    std::int64_t today() const;
    void answered(RatingDialog::Choice choice);
    void promptIfDue();
    void onKeyDown(Event& event);

    Application& _app;
    KeyValueStore* _store = nullptr;
    Settings _settings;
    RatingDialog::Texts _texts;
    std::string _appId;
    StoreKind _storeKind = StoreKind::Android;
    std::shared_ptr<RatingDialog> _dialog;
    LinkGate _linkGate;
    ListenerId _keyListener = 0;
};

}  // namespace platform
