#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Holds listeners by event name. Higher priority runs first; equal priorities run in the order
// they were added. Listeners added or removed while an event is being delivered take effect
// from the next dispatch, so a handler may safely remove itself or others.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(std::string_view type, Listener listener, bool useCapture = false,
                                int priority = 0);
    // Removing an unknown or already removed id does nothing.
    void removeEventListener(ListenerId id);
    void removeEventListeners(std::string_view type);
    bool hasEventListener(std::string_view type) const;

    // Delivers to this object only. Returns false when a cancelable event was prevented.
    virtual bool dispatchEvent(Event& event);
    bool dispatch(std::string_view type);

  protected:
    // Runs this object's listeners of one phase; used by the display tree's three-phase flow.
    void deliver(Event& event, bool capturePhase);

  private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
        bool capture;
        int priority;
    };
    using List = std::vector<Entry>;
    List& mutableList();

    // Shared so that a dispatch in progress keeps its own snapshot while handlers edit the list.
    std::shared_ptr<List> _listeners;
};

}  // namespace platform
