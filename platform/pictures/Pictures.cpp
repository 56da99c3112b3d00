#include "platform/pictures/Pictures.h"

#include <algorithm>

#include "platform/render/ImageCodec.h"

namespace platform {

std::uint64_t Pictures::decode(std::vector<std::uint8_t> bytes, Done done) {
    std::uint64_t ticket = ++_nextTicket;
    _queue.push_back({ticket, _app.tickCount(), std::move(bytes), std::move(done)});
    return ticket;
}

void Pictures::cancel(std::uint64_t ticket) {
    std::erase_if(_queue, [ticket](const Request& r) { return r.ticket == ticket; });
    for (Request& r : _due)
        if (r.ticket == ticket) r.done = nullptr;
}

void Pictures::pump() {
    if (_queue.empty()) return;
    // tickCount() grows at the end of a tick, so a request made during this tick (by input or
    // an earlier service) still carries the current count and waits for the next one.
    std::uint64_t now = _app.tickCount();
    auto firstLater = std::stable_partition(_queue.begin(), _queue.end(),
                                            [now](const Request& r) { return r.madeInTick < now; });
    _due.assign(std::make_move_iterator(_queue.begin()), std::make_move_iterator(firstLater));
    _queue.erase(_queue.begin(), firstLater);
    // Answers may queue or cancel requests; both touch only _queue or clear a callback.
    for (size_t i = 0; i < _due.size(); ++i) {
        if (!_due[i].done) continue;
        std::string reason;
        auto picture = ImageCodec::decode(_due[i].bytes, &reason);
        Done done = std::move(_due[i].done);
        _due[i].done = nullptr;
        done(std::move(picture), reason);
    }
    _due.clear();
}

}  // namespace platform
