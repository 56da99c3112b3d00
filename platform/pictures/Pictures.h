#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/render/BitmapData.h"

namespace platform {

// Decodes pictures off the caller's path: a request never answers inside the call, nor in the
// tick it was made in, but from pump() on a later tick, on the main thread. The decoding itself
// (and the shrinking and encoding a request asks for) runs on a thread of this service, so a
// large picture costs the tick nothing; pump() waits for work handed over in an earlier tick at
// most DeviceInfo::pictureWaitMs in all, and what is not ready by then answers on a later tick,
// answers keeping the order of their requests.
class Pictures : public Service {
  public:
    // The picture, or null with a reason.
    using Done = std::function<void(std::shared_ptr<BitmapData>, const std::string& reason)>;

    enum class Encoding { None, Png, Jpeg };
    struct Options {
        // The picture is shrunk, keeping its proportions, to fit (0: no limit on that side).
        int maxWidth = 0;
        int maxHeight = 0;
        // The (shrunk) picture encoded again, for a cache file.
        Encoding encode = Encoding::None;
        int jpegQuality = 90;
        // Encode only a picture that had to be shrunk (a cache file written before pictures
        // were kept small is then written again, small).
        bool encodeOnlyShrunk = false;
    };
    struct Result {
        std::shared_ptr<BitmapData> picture;  // null on failure
        std::vector<std::uint8_t> encoded;    // as asked by Options::encode; empty on failure
        std::string reason;                   // why there is no picture
    };
    using Finished = std::function<void(Result)>;

    explicit Pictures(Application& app) : _app(app) {}
    ~Pictures() override;

    // Returns a ticket for cancel().
    std::uint64_t decode(std::vector<std::uint8_t> bytes, Done done);
    std::uint64_t decode(std::vector<std::uint8_t> bytes, const Options& options, Finished done);
    // A cancelled request is not answered (nor decoded, unless it already is); unknown tickets
    // are ignored.
    void cancel(std::uint64_t ticket);
    bool idle() const { return _pending.empty(); }

    void pump() override;

  private:
    struct Job {
        std::uint64_t ticket = 0;
        std::uint64_t madeInTick = 0;
        std::vector<std::uint8_t> bytes;
        Options options;
        Finished done;           // main thread only
        bool cancelled = false;  // under _mutex
        bool finished = false;   // under _mutex
        Result result;           // written by the worker before `finished`
    };
    void work();
    static void run(Job& job);

    Application& _app;
    // Requests in the order they were made; the worker takes them from _work in the same order.
    std::deque<std::shared_ptr<Job>> _pending;
    // The answers pump() is handing out, which cancel() may still stop.
    std::vector<std::shared_ptr<Job>> _due;
    std::mutex _mutex;
    std::condition_variable _wake;      // the worker: new work or stop
    std::condition_variable _finished;  // pump(): a job is done
    std::deque<std::shared_ptr<Job>> _work;
    bool _stopping = false;
    std::thread _worker;
    std::uint64_t _nextTicket = 0;
};

}  // namespace platform
