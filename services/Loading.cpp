/*
 * Provides a progress curtain from the library's art or, without it, from shapes drawn here. Both
 * are driven through the path progress_bar.bar, so setProgress need not know which one it has.
 */
#include "services/Loading.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace services {

Loading::Loading(const platform::Library* library) {
    if (library && library->has(CLASS_NAME)) _display = library->createSprite(CLASS_NAME);
    if (!_display) {
        platform::Log::line(
            "[Loading] no \"Loading\" art in the library; a plain curtain stands in");
        _display = plainCurtain();
    }
}

platform::SpritePtr Loading::plainCurtain() {
    auto curtain = std::make_shared<platform::Sprite>();
    curtain->graphics().beginFill(0xBFE8FF);
    curtain->graphics().drawRect(0, 0, platform::Stage::WIDTH, platform::Stage::HEIGHT);
    curtain->graphics().endFill();
    // The names of the track and the bar must stay as they are, because setProgress finds the bar
    // by them.
    auto track = std::make_shared<platform::Sprite>();
    track->setName("progress_bar");
    track->graphics().beginFill(0xFFFFFF);
    track->graphics().drawRoundRect(0, 0, 600, 48, 24);
    track->graphics().endFill();
    track->setPosition(340, 520);
    auto bar = std::make_shared<platform::Sprite>();
    bar->setName("bar");
    bar->graphics().beginFill(0xF4A62A);
    // The bar is inset by 6 on each side of the 600 x 48 track: 600 - 12 = 588 and 48 - 12 = 36.
    bar->graphics().drawRoundRect(0, 0, 588, 36, 18);
    bar->graphics().endFill();
    bar->setPosition(6, 6);
    track->addChild(bar);
    curtain->addChild(track);
    return curtain;
}

void Loading::setProgress(double share) {
    share = std::clamp(share, 0.0, 1.0);
    // _progress starts at -1, outside the clamped range, so a first call with 0 still sets the
    // scale.
    if (share == _progress) return;
    platform::DisplayObject* bar = _display->find("progress_bar.bar");
    if (!bar) throw std::runtime_error("the loading curtain has no progress_bar.bar");
    // Stored only after the bar is found, so a throw leaves the old progress.
    _progress = share;
    bar->setScaleX(share);
}

void Loading::hideDecorations() {
    for (const auto& child : _display->children()) {
        if (dynamic_cast<platform::TextField*>(child.get()) ||
            dynamic_cast<platform::Sprite*>(child.get()))
            child->setVisible(false);
    }
}

}  // namespace services
