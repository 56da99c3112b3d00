// The rating prompt: configures the device's rating extension once with the dictionary's texts
// and the thresholds, counts a launch at every activation of the application, and offers the
// game the few calls it needs. The game asks for the prompt on each showing of the title.
#pragma once

#include <optional>
#include <string>

#include "localization/LocalizationDictionary.h"
#include "platform/app/Application.h"
#include "platform/extensions/RatingExtension.h"

namespace services {

class RateBoxExample {
  public:
    static constexpr const char* LOG_TAG = "[RateBox] ";

    struct Arguments {
        // The store identifier; none (Android) and empty (elsewhere) let the extension find it.
        std::optional<std::string> appId;
        std::string titleLabel = "RATE US";
        std::string messageCustom = "Rate and/or Comment this game if you like it!";
        std::string labelRateNow = "Rate Now";
        std::string askMeLater = "Not Now";
        std::string neverAskAgain = "Don't ask again";
        int numberBeforeRating = 2;
        int numberTimeAfterTriggerEvent = 1;
        int numberDayBeforeRating = -1;
        int numberDayBeforeRatingAskAgain = 1;
    };

    // `dictionary` is the game's dictionary when the application has one; without it the
    // arguments' texts are used as they are.
    RateBoxExample(platform::Application& app, const LocalizationDictionary* dictionary,
                   Arguments arguments);
    RateBoxExample(platform::Application& app, const LocalizationDictionary* dictionary)
        : RateBoxExample(app, dictionary, Arguments{}) {}
    ~RateBoxExample();
    RateBoxExample(const RateBoxExample&) = delete;
    RateBoxExample& operator=(const RateBoxExample&) = delete;

    // The prompt constructed last, or null.
    static RateBoxExample* ins();

    bool areRatingConditionsMet() const;
    bool didRateCurrentVersion() const { return false; }
    void showRatingDialog();
    void incrementEventCounter();
    void ratingToStore();
    // Every way to the store page ("Rate now" and ratingToStore) passes this gate first.
    void setLinkGate(platform::RatingExtension::LinkGate gate);
    void resetRateBox();
    void setAutoPrompt(bool on = true);
    void enableInlineStoreView() {}

    bool configured() const { return _extension != nullptr; }

    std::string Title, Message, LabelRate, AskMeLater, NeverAskAgain;

  private:
    static std::string pick(const LocalizationDictionary* dictionary, std::string_view key,
                            const std::string& argument);

    platform::Application& _app;
    platform::RatingExtension* _extension = nullptr;
    platform::ListenerId _activateListener = 0;
    std::vector<platform::ListenerId> _outcomeListeners;
};

}  // namespace services
