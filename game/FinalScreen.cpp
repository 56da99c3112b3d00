#include "game/FinalScreen.h"

#include <string>

#include "game/GameRoot.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"

namespace game {

using platform::DisplayObject;
using platform::Event;

void FinalScreen::enter(platform::Sprite& screen, const DressUpLevel::Outfit& outfit) {
    _root.soundBoard().congSound();
    wireButton(screen, "moreBtn2", &GameRoot::moreFun);
    wireButton(screen, "menuBtn", &GameRoot::menuFun_01);
    wireButton(screen, "againBtn", &GameRoot::replayFun);

    auto* keepsake = screen.child<platform::DisplayContainer>("saveMc");
    DisplayObject* background = screen.getChildByName("bgMc");
    auto* horse = screen.child<platform::DisplayContainer>("horseMc");
    if (horse) {
        horse->setMouseChildren(false);
        DressUpLevel::wear(*horse, outfit);
    }
    if (keepsake && background && horse) {
        // The keepsake sits at the origin of the screen, so both keep their places.
        keepsake->addChild(background->shared_from_this());
        keepsake->addChild(horse->shared_from_this());
    } else {
        platform::Log::line(std::string(GameRoot::LOG_TAG) +
                            "\"final\" lacks its keepsake, background or horse");
    }

    GameServices& services = _root.services();
    platform::Log::line("showInterstitialAds");
    (_root.adMob ? *_root.adMob : services).setVisibility(false);
    services.showInterstitialAds(_root, INTERSTITIAL_DELAY_MS);

    auto shared = [&screen](const char* name) {
        DisplayObject* o = screen.find(name);
        return o ? o->shared_from_this() : platform::DisplayObjectPtr();
    };
    services.startWallpaperGallery(
        _root, {shared("saveMc"), shared("btnSave"), shared("btnWall"), shared("tallybirdMc")});
    if (auto* holder = screen.child<platform::DisplayContainer>("tallybirdMc"))
        services.showBanner(*holder);
}

void FinalScreen::wireButton(platform::Sprite& screen, const char* name,
                             void (GameRoot::*handler)(Event&)) {
    auto* button = screen.child<platform::Sprite>(name);
    if (!button) {
        platform::Log::line(std::string(GameRoot::LOG_TAG) + "\"final\" has no " + name);
        return;
    }
    button->setButtonMode(true);
    _root.addHover(*button);
    button->addEventListener(platform::PointerEvent::CLICK,
                             [root = &_root, handler](Event& e) { (root->*handler)(e); });
}

}  // namespace game
