/*
 * Turns the library's popup pictures into bitmaps once and hands the same bitmap to all who ask.
 * The first getPic calls fill, which draws the listed names into _dicPic; while some are lacking,
 * later calls try again. Vector shapes bypass this store and are created anew by getVec.
 */
#include "privacy/elements/TbPicBase.h"

#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"

namespace privacy {

namespace {
const char* const PICTURES[] = {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp",
                                "BmpFlagDown"};
}  // namespace

TbPicBase& TbPicBase::INS() {
    return platform::Application::instance().service<TbPicBase>();
}

void TbPicBase::fill() {
    platform::Library* lib = &_app.service<platform::Library>();
    bool complete = true;
    for (const char* name : PICTURES) {
        if (_dicPic.count(name)) continue;
        platform::DisplayObjectPtr art = lib->has(name) ? lib->create(name) : nullptr;
        if (!art) {
            complete = false;
            continue;
        }
        platform::Rect box = art->getBounds(art.get());
        // Sizes round up so that no edge is cut, and stay at least 1 for empty art. For a box at x
        // -10 and 40.2 wide, the bitmap is 41 wide and the art is drawn 10 to the right, which
        // puts its left edge at 0.
        int w = std::max(1, int(std::ceil(box.width)));
        int h = std::max(1, int(std::ceil(box.height)));
        auto data = std::make_shared<platform::BitmapData>(w, h, true, 0);
        data->draw(*art, platform::Matrix::compose(-box.x, -box.y, 1, 1, 0));
        _dicPic.emplace(name, std::move(data));
    }
    // Until the library is there (early tests, a library that failed) keep asking.
    _filled = complete;
    if (!complete && !_warned)
        platform::Log::line("[TbPicBase] the library lacks some popup pictures");
    _warned = _warned || !complete;
}

std::shared_ptr<platform::BitmapData> TbPicBase::getPic(std::string_view name) {
    if (!_filled) fill();
    auto it = _dicPic.find(name);
    return it == _dicPic.end() ? nullptr : it->second;
}

platform::SpritePtr TbPicBase::getVec(std::string_view name) const {
    if (name != "VecBgHoney" && name != "VecBgBlue") return nullptr;
    return _app.service<platform::Library>().createSprite(std::string(name));
}

}  // namespace privacy
