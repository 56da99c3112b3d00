/*
 * Plays a pose timeline by adding and removing child objects and running a script per pose. The
 * goto methods, advance() and setTimeline() lead to enterPose(), which syncs the placed children
 * and then runs the script, or leaves it pending until the sprite becomes live. The vectors
 * _placed and _slots run parallel to the timeline's placements and record which children stand and
 * which ones code has removed. Scripts may call back into these methods.
 */
#include "platform/display/Sprite.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Scripts nest when one jumps to another pose: pose 1's script going to 2 and 2's going back to 1
// would otherwise recurse until the stack ran out.
constexpr int MAX_SCRIPT_DEPTH = 32;
}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::setTimeline(std::shared_ptr<const Timeline> timeline, ChildFactory factory) {
    // Take out what the old timeline placed; keep what code added.
    _syncing = true;
    for (DisplayObject* placed : _placed)
        if (placed && placed->parent() == this) removeChild(placed);
    _syncing = false;
    _timeline = std::move(timeline);
    _factory = std::move(factory);
    size_t n = _timeline ? _timeline->placements.size() : 0;
    _placed.assign(n, nullptr);
    _slots.assign(n, Slot::Absent);
    _scripts.clear();
    // Pose 0 does not exist, so enterPose(1) cannot take its early return for an unchanged pose.
    _pose = 0;
    enterPose(1);
}

std::string Sprite::currentLabel() const {
    if (!_timeline) return {};
    const Timeline::Label* best = nullptr;
    for (const auto& l : _timeline->labels)
        if (l.pose <= _pose && (!best || l.pose > best->pose)) best = &l;
    return best ? best->name : std::string{};
}

bool Sprite::hasLabel(const std::string& label) const {
    return _timeline && _timeline->poseOfLabel(label) > 0;
}

int Sprite::resolve(const std::string& label) const {
    int pose = _timeline ? _timeline->poseOfLabel(label) : 0;
    if (pose == 0)
        Log::line("[Platform] no label \"" + label + "\" in " +
                  (_className.empty() ? name() : _className));
    return pose;
}

void Sprite::gotoAndStop(int pose) {
    // Set before the pose is entered, so that a script there can call play() and win.
    _playing = false;
    enterPose(std::clamp(pose, 1, totalFrames()));
}

void Sprite::gotoAndStop(const std::string& label) {
    if (int pose = resolve(label)) gotoAndStop(pose);
}

void Sprite::gotoAndPlay(int pose) {
    _playing = true;
    enterPose(std::clamp(pose, 1, totalFrames()));
}

void Sprite::gotoAndPlay(const std::string& label) {
    if (int pose = resolve(label)) gotoAndPlay(pose);
}

void Sprite::addFrameScript(int pose, std::function<void()> script) {
    if (pose < 1) return;
    if (_scripts.size() < size_t(pose)) _scripts.resize(size_t(pose));
    _scripts[size_t(pose - 1)] = std::move(script);
}

void Sprite::advance() {
    if (!_playing || totalFrames() <= 1) return;
    enterPose(_pose >= totalFrames() ? 1 : _pose + 1);
}

void Sprite::enterPose(int pose) {
    // Going to the pose already shown neither syncs children nor runs its script again.
    if (pose == _pose) return;
    _pose = pose;
    syncPlacements();
    if (isLive())
        runScript();
    else
        _scriptPending = true;
}

void Sprite::runScript() {
    _scriptPending = false;
    if (size_t(_pose) > _scripts.size() || !_scripts[size_t(_pose - 1)]) return;
    if (_scriptDepth >= MAX_SCRIPT_DEPTH) {
        Log::line("[Platform] pose scripts of " + _className + " call each other too deeply");
        return;
    }
    auto keep = weak_from_this().lock();  // the script may take this sprite off the display
    // Copied, because the script may replace itself or set a new timeline, which would destroy the
    // function while it runs.
    std::function<void()> script = _scripts[size_t(_pose - 1)];
    ++_scriptDepth;
    script();
    --_scriptDepth;
}

void Sprite::becomeLive() {
    DisplayObject::becomeLive();
    if (_scriptPending) runScript();
    DisplayContainer::becomeLive();
}

void Sprite::childRemoved(DisplayObject* child) {
    for (size_t i = 0; i < _placed.size(); ++i) {
        if (_placed[i] != child) continue;
        _placed[i] = nullptr;
        // A child removed by code keeps its slot closed until the pose leaves the placement's
        // range; removal by a sync leaves the slot free to be filled again.
        _slots[i] = _syncing ? Slot::Absent : Slot::TakenByCode;
    }
}

// Children added by code are passed over: with [depth 1, code, depth 5], depth 3 goes to index 2
// and depth 9 to index 3.
int Sprite::insertionIndex(int depth) const {
    int afterLastPlaced = 0;
    for (int i = 0; i < numChildren(); ++i) {
        DisplayObject* c = getChildAt(i);
        for (size_t p = 0; p < _placed.size(); ++p) {
            if (_placed[p] != c) continue;
            if (_timeline->placements[p].depth > depth) return i;
            afterLastPlaced = i + 1;
        }
    }
    return afterLastPlaced;
}

void Sprite::applyKey(const Timeline::Placement& p, DisplayObject& child) const {
    const Timeline::Key* key = &p.keys.front();
    const Timeline::Key* next = nullptr;
    // Relies on at least one key and ascending poses; before the first key's pose, that key
    // applies as it stands.
    for (size_t i = 0; i < p.keys.size(); ++i) {
        if (p.keys[i].pose > _pose) {
            next = &p.keys[i];
            break;
        }
        key = &p.keys[i];
    }
    Timeline::Key k = *key;
    if (key->tween && next && next->pose > key->pose) {
        // Between key pose 5 with x 10 and key pose 9 with x 30, pose 6 gives t = 0.25 and x = 15.
        // Colour is not mixed and stays that of the earlier key.
        double t = double(_pose - key->pose) / double(next->pose - key->pose);
        auto mix = [t](double a, double b) { return a + (b - a) * t; };
        k.x = mix(key->x, next->x);
        k.y = mix(key->y, next->y);
        k.scaleX = mix(key->scaleX, next->scaleX);
        k.scaleY = mix(key->scaleY, next->scaleY);
        k.rotation = mix(key->rotation, next->rotation);
        k.alpha = mix(key->alpha, next->alpha);
    }
    child.setPosition(k.x, k.y);
    child.setScaleX(k.scaleX);
    child.setScaleY(k.scaleY);
    child.setRotation(k.rotation);
    child.setAlpha(k.alpha);
    child.setColorTransform(k.color);
}

void Sprite::syncPlacements() {
    if (!_timeline) return;
    const auto& placements = _timeline->placements;
    // Leaving placements first, so that a new placement under the same name does not meet the
    // old object.
    _syncing = true;
    for (size_t i = 0; i < placements.size(); ++i) {
        const auto& p = placements[i];
        bool inside = _pose >= p.first && _pose <= p.last;
        if (inside) continue;
        if (_placed[i] && _placed[i]->parent() == this) removeChild(_placed[i]);
        _placed[i] = nullptr;
        _slots[i] = Slot::Absent;
    }
    _syncing = false;
    const int pose = _pose;
    for (size_t i = 0; i < placements.size(); ++i) {
        const auto& p = placements[i];
        if (_pose < p.first || _pose > p.last || p.keys.empty()) continue;
        if (_slots[i] == Slot::Present) {
            // A placement with one key is not reapplied, so changes code made to the child last;
            // with more keys the pose's values overwrite them.
            if (p.keys.size() > 1 && _placed[i]) applyKey(p, *_placed[i]);
            continue;
        }
        if (_slots[i] == Slot::TakenByCode || !_factory) continue;
        DisplayObjectPtr child = _factory(p.symbol);
        if (!child) {
            Log::line("[Platform] the library has no symbol \"" + p.symbol + "\" placed in " +
                      _className);
            _slots[i] = Slot::TakenByCode;  // do not ask again on every pose
            continue;
        }
        if (!p.name.empty()) child->setName(p.name);
        applyKey(p, *child);
        // Recorded before the child is added, since adding may run its script, and a sync nested
        // in that must find the slot filled instead of making a second child.
        _placed[i] = child.get();
        _slots[i] = Slot::Present;
        addChildAt(std::move(child), insertionIndex(p.depth));
        if (_pose != pose) return;  // the child's script moved us on; that call synced already
    }
}

}  // namespace platform
