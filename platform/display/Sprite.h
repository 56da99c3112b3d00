#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayContainer.h"
#include "platform/display/Timeline.h"

namespace platform {

// A container with numbered poses (1-based) and labels. While playing it moves one pose per tick
// and wraps from the last pose to the first. Entering a pose runs that pose's script (if any)
// and lets the timeline put in and take out the children the art places there. Children added
// by code are never touched by the timeline.
class Sprite : public DisplayContainer {
  public:
    using ChildFactory = std::function<DisplayObjectPtr(const std::string& symbol)>;

    Sprite();
    ~Sprite() override;

    // Gives the sprite its authored animation and shows pose 1. `factory` makes placed children.
    void setTimeline(std::shared_ptr<const Timeline> timeline, ChildFactory factory);
    const Timeline* timeline() const { return _timeline.get(); }
    // The library class this sprite was made from ("" for sprites made in code).
    const std::string& className() const { return _className; }
    void setClassName(std::string name) { _className = std::move(name); }

    int currentFrame() const { return _pose; }
    int totalFrames() const { return _timeline ? _timeline->poses : 1; }
    // The label of the current pose or of the nearest labelled pose before it.
    std::string currentLabel() const;
    bool hasLabel(const std::string& label) const;
    bool isPlaying() const { return _playing; }

    void play() { _playing = true; }
    void stop() { _playing = false; }
    void gotoAndStop(int pose);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int pose);
    void gotoAndPlay(const std::string& label);
    void nextFrame() { gotoAndStop(_pose + 1); }
    void prevFrame() { gotoAndStop(_pose - 1); }

    // The script run each time `pose` is entered (replaces any earlier one; empty clears it).
    void addFrameScript(int pose, std::function<void()> script);

    // Button behaviour: a hand cursor while the pointer is over it (with useHandCursor).
    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool v) { _buttonMode = v; }
    bool useHandCursor() const { return _useHandCursor; }
    void setUseHandCursor(bool v) { _useHandCursor = v; }

    // One tick of playing: called by the stage for every playing sprite.
    void advance();

  protected:
    void becomeLive() override;
    void childRemoved(DisplayObject* child) override;

  private:
    enum class Slot : unsigned char { Absent, Present, TakenByCode };
    void enterPose(int pose);
    void syncPlacements();
    void applyKey(const Timeline::Placement& p, DisplayObject& child) const;
    int insertionIndex(int depth) const;
    void runScript();
    int resolve(const std::string& label) const;

    std::shared_ptr<const Timeline> _timeline;
    ChildFactory _factory;
    std::string _className;
    std::vector<std::function<void()>> _scripts;
    std::vector<DisplayObject*> _placed;
    std::vector<Slot> _slots;
    int _pose = 1;
    bool _playing = true;
    bool _scriptPending = true;
    bool _syncing = false;
    bool _buttonMode = false;
    bool _useHandCursor = true;
    int _scriptDepth = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
