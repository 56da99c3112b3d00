// The final screen's own part: the win sound, its buttons and the keepsake picture.
#include "game/FinalScreen.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"

namespace game {

using platform::DisplayObject;
using platform::Event;

// Needs a fresh screen: the background and the horse are taken as its direct children and then
// moved into the keepsake.
void FinalScreen::enter(platform::Sprite& screen, const DressUpLevel::Outfit& outfit) {
    _host.soundBoard().congSound();
    wireButton(screen, "moreBtn2", &ScreenHost::moreFun);
    wireButton(screen, "menuBtn", &ScreenHost::menuFun_01);
    wireButton(screen, "againBtn", &ScreenHost::replayFun);

    auto* keepsake = screen.child<platform::DisplayContainer>("saveMc");
    DisplayObject* background = screen.getChildByName("bgMc");
    auto* horse = screen.child<platform::DisplayContainer>("horseMc");
    if (horse) {
        // Makes the horse act as one object for the pointer, not as separate layers.
        horse->setMouseChildren(false);
        DressUpLevel::wear(*horse, outfit);
    }
    if (keepsake && background && horse) {
        // The keepsake sits at the origin of the screen, so both keep their places.
        keepsake->addChild(background->shared_from_this());
        // Added after the background, so that the horse stands in front of it.
        keepsake->addChild(horse->shared_from_this());
    } else {
        // If one of the three is absent none is moved, but the buttons already work and a horse
        // that is there is already dressed.
        platform::Log::line(std::string(LOG_TAG) +
                            "\"final\" lacks its keepsake, background or horse");
    }
}

// Takes the handler as a member pointer, so one routine serves all three buttons.
void FinalScreen::wireButton(platform::Sprite& screen, const char* name,
                             void (ScreenHost::*handler)(Event&)) {
    auto* button = screen.child<platform::Sprite>(name);
    if (!button) {
        platform::Log::line(std::string(LOG_TAG) + "\"final\" has no " + name);
        return;
    }
    button->setButtonMode(true);
    _host.addHover(*button);
    // Captures the host and not this object, so the host must outlive the button.
    button->addEventListener(platform::PointerEvent::CLICK,
                             [host = &_host, handler](Event& e) { (host->*handler)(e); });
}

}  // namespace game
