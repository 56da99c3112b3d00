#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayContainer.h"
#include "platform/text/TextField.h"

namespace platform {

// The look of the desktop test ads: plainly marked as test ads, in the game's friendly rounded
// style, drawn in the stage's design space. Named parts: "body" (the ad itself, tappable),
// "close_btn", "unit_txt" (what was served: the kind, the ad unit and "non-personalised" when
// the request asked for no personalisation), and for the video "countdown_txt".
class TestAdArt {
  public:
    static std::shared_ptr<DisplayContainer> interstitial(const std::string& adUnitId,
                                                          bool nonPersonalised = false);
    static std::shared_ptr<DisplayContainer> rewardedVideo(const std::string& adUnitId,
                                                           bool nonPersonalised = false);
    static std::shared_ptr<DisplayContainer> banner(double width, double height,
                                                    const std::string& adUnitId,
                                                    bool nonPersonalised = false);
    // Keeps a native ad above whatever the app puts on the stage afterwards, as the system's
    // own ad views are.
    static void keepOnTop(DisplayContainer& ad);

    static std::shared_ptr<TextField> label(const std::string& text, double size,
                                            std::uint32_t color, bool bold = false);
};

}  // namespace platform
