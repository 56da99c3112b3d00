#include "platform/motion/Tweens.h"

#include <algorithm>

#include "platform/motion/Tween.h"

namespace platform {

Tweens::~Tweens() {
    // The application is ending: no tween will step again. Dropping their callbacks also frees
    // whatever the callbacks keep alive (a transition and its tween hold each other).
    std::vector<std::shared_ptr<Tween>> running = std::move(_running);
    for (auto& t : running) {
        t->_manager = nullptr;
        t->_playing = false;
        t->_setter = nullptr;
        t->_onFinish = nullptr;
    }
}

void Tweens::add(std::shared_ptr<Tween> tween) {
    tween->_manager = this;
    _running.push_back(std::move(tween));
}

void Tweens::pump() {
    if (_running.empty()) return;
    // Tweens started during this pass wait for the next tick; stopped ones only clear their
    // flag, so indices stay valid while callbacks run.
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = _running[i];
        tween->step();
    }
    std::erase_if(_running, [this](const std::shared_ptr<Tween>& t) {
        if (t->_playing) return false;
        if (t->_manager == this) t->_manager = nullptr;
        return true;
    });
}

}  // namespace platform
