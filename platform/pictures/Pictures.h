#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/render/BitmapData.h"

namespace platform {

// Decodes pictures off the caller's path: a request never answers inside the call, nor in the
// tick it was made in, but from pump() on a later tick, on the main thread.
class Pictures : public Service {
  public:
    // The picture, or null with a reason.
    using Done = std::function<void(std::shared_ptr<BitmapData>, const std::string& reason)>;

    explicit Pictures(Application& app) : _app(app) {}

    // Returns a ticket for cancel().
    std::uint64_t decode(std::vector<std::uint8_t> bytes, Done done);
    // A cancelled request is neither decoded nor answered; unknown tickets are ignored.
    void cancel(std::uint64_t ticket);
    bool idle() const { return _queue.empty(); }

    void pump() override;

  private:
    struct Request {
        std::uint64_t ticket;
        std::uint64_t madeInTick;
        std::vector<std::uint8_t> bytes;
        Done done;
    };
    Application& _app;
    std::vector<Request> _queue;
    std::vector<Request> _due;
    std::uint64_t _nextTicket = 0;
};

}  // namespace platform
