// The rating extension's own dialog on systems without an in-app review sheet: a card over a
// dimmed stage with a title, a message and three buttons, drawn in the game's rounded style.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayContainer.h"
#include "platform/text/TextField.h"

namespace platform {

class RatingDialog : public DisplayContainer {
  public:
    enum class Choice { Rate, Later, Never };
    using Chosen = std::function<void(Choice)>;

    struct Texts {
        std::string title, message, rate, later, never;
    };

    static constexpr double CARD_WIDTH = 760;
    static constexpr double CARD_HEIGHT = 560;

    // Named parts: "card", "title_txt", "message_txt", and the buttons "rate_btn", "later_btn"
    // and "never_btn", each with its "label_txt".
    RatingDialog(const Texts& texts, Chosen chosen);

    // Answers as a tap on the button would; a dialog answers once.
    void choose(Choice choice);

  private:
    std::shared_ptr<DisplayContainer> makeButton(const std::string& name, const std::string& text,
                                                 std::uint32_t fill, std::uint32_t rim,
                                                 std::uint32_t ink, double y, Choice choice);

    Chosen _chosen;
    bool _answered = false;
};

}  // namespace platform
