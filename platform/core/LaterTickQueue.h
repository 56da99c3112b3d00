// Requests that a device service answers on a tick after the one that made them, so an answer
// never reaches the caller inside its own call (as a phone's album or wallpaper setter would not).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

template <typename Request>
class LaterTickQueue {
  public:
    void push(std::uint64_t tick, Request request) {
        _pending.push_back({tick, std::move(request)});
    }
    bool empty() const { return _pending.empty(); }

    // The requests made before `tick`, in the order they were made; later ones stay queued.
    std::vector<Request> takeDue(std::uint64_t tick) {
        std::vector<Request> due;
        std::erase_if(_pending, [&](Entry& e) {
            if (e.madeInTick >= tick) return false;
            due.push_back(std::move(e.request));
            return true;
        });
        return due;
    }

  private:
    struct Entry {
        std::uint64_t madeInTick;
        Request request;
    };
    std::vector<Entry> _pending;
};

}  // namespace platform
