#pragma once

#include <string>

namespace platform {

class EventDispatcher;

enum class EventPhase { None, Capturing, AtTarget, Bubbling };

// An event identified by its name. Display events travel through the tree in three phases
// (capture from the stage down, the target, bubbling back up); other dispatchers only deliver
// the target phase.
class Event {
  public:
    // Names used by the runtime itself.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* RESIZE = "resize";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }
    EventPhase phase() const { return _phase; }
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    // The listeners on the current object still run; no further object is visited.
    void stopPropagation() { _stopped = true; }
    // No further listener runs, not even on the current object.
    void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
    // Asks the dispatcher not to carry out the default action (only for cancelable events).
    void preventDefault() {
        if (_cancelable) _defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return _defaultPrevented; }
    bool isPropagationStopped() const { return _stopped; }
    bool isImmediatePropagationStopped() const { return _stoppedNow; }

  private:
    friend class EventDispatcher;
    friend class DisplayObject;

    std::string _type;
    bool _bubbles;
    bool _cancelable;
    EventPhase _phase = EventPhase::None;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _stopped = false;
    bool _stoppedNow = false;
    bool _defaultPrevented = false;
};

}  // namespace platform
