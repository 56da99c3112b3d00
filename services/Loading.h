#pragma once

#include "platform/display/Sprite.h"
#include "platform/library/Library.h"

namespace services {

// The curtain shown while an interstitial is awaited: the library symbol "Loading", a
// full-screen background with a `progress_bar` holding the `bar` whose horizontal scale (0 to
// 1) shows the progress, plus text and animated decorations. When the library lacks the
// symbol a plain curtain of the same parts stands in, so a wait can always be shown.
class Loading {
  public:
    static constexpr const char* CLASS_NAME = "Loading";

    explicit Loading(const platform::Library* library);

    const platform::SpritePtr& display() const { return _display; }
    double progress() const { return _progress; }
    // Throws std::runtime_error when the curtain has no progress_bar.bar.
    void setProgress(double share);
    // Leaves only the background: hides the direct children that are text or animations.
    void hideDecorations();

  private:
    static platform::SpritePtr plainCurtain();

    platform::SpritePtr _display;
    double _progress = -1;
};

}  // namespace services
