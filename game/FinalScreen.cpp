// The final screen's own part: the win sound, its buttons and the keepsake picture.
#include "game/FinalScreen.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"

namespace game {

using platform::DisplayObject;
using platform::Event;

void FinalScreen::enter(platform::Sprite& screen, const DressUpLevel::Outfit& outfit) {
    _host.soundBoard().congSound();
    wireButton(screen, "moreBtn2", &ScreenHost::moreFun);
    wireButton(screen, "menuBtn", &ScreenHost::menuFun_01);
    wireButton(screen, "againBtn", &ScreenHost::replayFun);

    auto* keepsake = screen.child<platform::DisplayContainer>("saveMc");
    DisplayObject* background = screen.getChildByName("bgMc");
    auto* horse = screen.child<platform::DisplayContainer>("horseMc");
    if (horse) {
        horse->setMouseChildren(false);
        DressUpLevel::wear(*horse, outfit);
    }
    if (keepsake && background && horse) {
        // Both keep the places they have on the screen; where the keepsake itself sits decides
        // how the gallery's second, smaller pass falls on the first.
        for (DisplayObject* part : {background, static_cast<DisplayObject*>(horse)}) {
            part->setPosition(part->x() - keepsake->x(), part->y() - keepsake->y());
            keepsake->addChild(part->shared_from_this());
        }
    } else {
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
