#pragma once

namespace services {

// What the leave dialog needs of the game root. The root implements it; members the root does
// not have keep their defaults, which the dialog treats as absent (no advertising wrapper, flags
// that read false and ignore writes). Only activateSound is required.
class LeaveHost {
  public:
    // The part of the advertising wrapper the dialog drives: the banner is hidden while the
    // dialog covers the game and shown again when it goes.
    class AdMob {
      public:
        virtual ~AdMob() = default;
        virtual bool isSupported() const = 0;
        virtual void setVisibility(bool visible) = 0;
    };

    virtual ~LeaveHost() = default;

    // Null while the root has no advertising wrapper.
    virtual AdMob* adMob() { return nullptr; }
    // False stops all sound; true starts the music again.
    virtual void activateSound(bool on) = 0;
    // True while the start-up preloader or an ad wait has the screen: a trip to the background
    // then shows no resume panel, so the game goes on by itself on return.
    virtual bool preloaderActive() const { return false; }
    // True while the cross-promotion client has the player's attention (its interstitial, or a
    // tap that left the application). The claim lasts one trip to the background: the dialog
    // clears it through the setter.
    virtual bool tallybirdInterstitial() const { return false; }
    virtual void setTallybirdInterstitial(bool) {}
};

}  // namespace services
