/*
 * Stores listeners in one list sorted by priority and calls those that match an event's name and
 * phase. deliver() holds a reference to the list while handlers run, and edits go through
 * mutableList(), which copies a list held that way. Ids come from one counter shared by all
 * dispatchers.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>

namespace platform {
namespace {
// The first id is 1. Since dispatchers share the counter, an id passed to the wrong one matches
// nothing there.
ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}
}  // namespace

EventDispatcher::List& EventDispatcher::mutableList() {
    if (!_listeners) {
        _listeners = std::make_shared<List>();
    } else if (_listeners.use_count() > 1) {
        _listeners = std::make_shared<List>(*_listeners);  // a dispatch holds the old list
    }
    return *_listeners;
}

ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener,
                                             bool useCapture, int priority) {
    List& list = mutableList();
    ListenerId id = nextListenerId();
    // Inserts before the first entry of lower priority: with 5, 0, 0 in the list, a new 0 goes
    // last and a new 3 goes second.
    auto pos = std::find_if(list.begin(), list.end(),
                            [&](const Entry& e) { return e.priority < priority; });
    list.insert(pos, Entry{id, std::string(type), std::move(listener), useCapture, priority});
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    if (!_listeners) return;
    auto found = std::find_if(_listeners->begin(), _listeners->end(),
                              [&](const Entry& e) { return e.id == id; });
    if (found == _listeners->end()) return;
    // The position is kept as an index because mutableList() may swap in a copy, which leaves
    // `found` pointing into the old list.
    size_t index = static_cast<size_t>(found - _listeners->begin());
    List& list = mutableList();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    if (!hasEventListener(type)) return;
    List& list = mutableList();
    std::erase_if(list, [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    if (!_listeners) return false;
    return std::any_of(_listeners->begin(), _listeners->end(),
                       [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::deliver(Event& event, bool capturePhase) {
    if (!_listeners || _listeners->empty()) return;
    std::shared_ptr<List> snapshot = _listeners;
    event._currentTarget = this;
    for (const Entry& e : *snapshot) {
        if (e.capture != capturePhase || e.type != event.type()) continue;
        e.fn(event);
        if (event._stoppedNow) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event._target = this;
    event._phase = EventPhase::AtTarget;
    deliver(event, false);
    event._currentTarget = nullptr;
    return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatch(std::string_view type) {
    Event e{std::string(type)};
    return dispatchEvent(e);
}

}  // namespace platform
