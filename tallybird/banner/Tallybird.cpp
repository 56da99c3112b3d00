// The banner holder's measuring and its registration by parent name.
#include "tallybird/banner/Tallybird.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "tallybird/TallyBird.h"

namespace tallybird::banner {
namespace {

// Maps a parent's instance name to the holder shown under it. The pointers do not own: show()
// writes an entry, and the holder's destructor takes it out again. getInstance() searches by the
// name of the sprite it is given, so callers pass the holder's parent, not the holder.
std::map<std::string, Tallybird*>& registry() {
    static std::map<std::string, Tallybird*> holders;
    return holders;
}

}  // namespace

void Tallybird::install(platform::Library& library) {
    library.addBehaviour(CLASS_NAME, [](platform::Sprite& sprite) {
        // The holder lives as long as its sprite: its listeners own it.
        auto holder = std::make_shared<Tallybird>(sprite);
        // The target check lets only the holder's own arrival through, not an event that began at
        // another object.
        sprite.addEventListener(platform::Event::ADDED_TO_STAGE, [holder](platform::Event& e) {
            if (e.target() == &holder->sprite()) holder->show();
        });
        sprite.addEventListener(platform::Event::REMOVED_FROM_STAGE, [holder](platform::Event& e) {
            if (e.target() == &holder->sprite()) hide();
        });
    });
}

Tallybird* Tallybird::getInstance(const platform::DisplayObject& sprite) {
    auto it = registry().find(sprite.name());
    return it == registry().end() ? nullptr : it->second;
}

// Runs while a sprite is leaving the display, so a std::exception is logged here and does not
// reach the event's sender.
void Tallybird::hide() {
    try {
        TallyBird::hide();
    } catch (const std::exception& e) {
        platform::Log::line(std::string("[tallybird] hide: ") + e.what());
    }
}

Tallybird::Tallybird(platform::Sprite& sprite) : _sprite(sprite) {}

Tallybird::~Tallybird() {
    auto it = registry().find(_registeredAs);
    // A later holder under the same parent name may have replaced the entry; without the pointer
    // check this would erase the newer one.
    if (it != registry().end() && it->second == this) registry().erase(it);
}

void Tallybird::setVisible(bool visible) {
    platform::Log::line(visible ? "[tallybird] set visible true" : "[tallybird] set visible false");
    _sprite.setVisible(visible);
}

void Tallybird::show() {
    if (!_sprite.stage()) return;
    platform::DisplayObject* button = _sprite.getChildByName("tallybird_btn");
    // The area as placed: the holder's size on its parent, its own scale undone afterwards.
    if (_w0 <= 0 || _h0 <= 0) {
        // Must be read before setScale(1), which discards the placed size. A positive measurement
        // is kept for later calls.
        _w0 = _sprite.width();
        _h0 = _sprite.height();
    }
    _sprite.setScale(1);
    if (button) {
        button->setWidth(_w0);
        button->setHeight(_h0);
        button->setVisible(false);
    }
    if (_w0 <= 0 || _h0 <= 0) {
        platform::Log::line("[tallybird] the holder has no area, no banner");
        return;
    }
    // A square holder counts as vertical.
    bool horizontal = _w0 > _h0;
    double bw = horizontal ? h_b_w : v_b_w, bh = horizontal ? h_b_h : v_b_h;
    double cx = horizontal ? h_c_x : v_c_x, cy = horizontal ? h_c_y : v_c_y;
    double cw = horizontal ? h_c_w : v_c_w, ch = horizontal ? h_c_h : v_c_h;
    double ts = horizontal ? h_t_s : v_t_s;
    // Positions and widths scale per axis, but the thumbnail follows the height alone. A 390 x 300
    // holder is horizontal with rw 0.5 and rh 1: the thumbs area is at 10, 20, sized 371 x 264,
    // with thumbnails of 242.
    double rw = _w0 / bw, rh = _h0 / bh;
    TallyBird::show(horizontal ? "horizontal" : "vertical", 0, 0, _w0, _h0, _sprite,
                    std::floor(cx * rw), std::floor(cy * rh), std::floor(cw * rw),
                    std::floor(ch * rh), int(std::floor(ts * rh)));
    if (platform::DisplayContainer* parent = _sprite.parent()) {
        // Reached only after the banner was asked for without an exception; a holder without a
        // parent stays unregistered.
        _registeredAs = parent->name();
        registry()[_registeredAs] = this;
    }
}

}  // namespace tallybird::banner
