#include "platform/pictures/Pictures.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"

namespace platform {

Pictures::~Pictures() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _work.clear();
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

std::uint64_t Pictures::decode(std::vector<std::uint8_t> bytes, Done done) {
    return decode(std::move(bytes), Options{}, [done = std::move(done)](Result r) {
        if (done) done(std::move(r.picture), r.reason);
    });
}

std::uint64_t Pictures::decode(std::vector<std::uint8_t> bytes, const Options& options,
                               Finished done) {
    auto job = std::make_shared<Job>();
    job->ticket = ++_nextTicket;
    job->madeInTick = _app.tickCount();
    job->bytes = std::move(bytes);
    job->options = options;
    job->done = std::move(done);
    _pending.push_back(job);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _work.push_back(job);
        if (!_worker.joinable()) _worker = std::thread([this] { work(); });
    }
    _wake.notify_one();
    return job->ticket;
}

void Pictures::cancel(std::uint64_t ticket) {
    for (const auto& job : _due)
        if (job->ticket == ticket) job->done = nullptr;
    auto it = std::find_if(_pending.begin(), _pending.end(),
                           [ticket](const auto& j) { return j->ticket == ticket; });
    if (it == _pending.end()) return;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        (*it)->cancelled = true;
    }
    (*it)->done = nullptr;
    _pending.erase(it);
}

void Pictures::run(Job& job) {
    Result result;
    const Options& o = job.options;
    int fullWidth = 0;
    result.picture =
        ImageCodec::decodeQuietly(job.bytes, result.reason, o.maxWidth, o.maxHeight, &fullWidth);
    if (result.picture)
        result.picture = ImageCodec::fitted(result.picture, o.maxWidth, o.maxHeight);
    bool shrunk = result.picture && result.picture->width() < fullWidth;
    if (!result.picture || (o.encodeOnlyShrunk && !shrunk)) {
        // Nothing to encode.
    } else if (o.encode == Encoding::Png) {
        result.encoded = ImageCodec::encodePng(*result.picture);
    } else if (o.encode == Encoding::Jpeg) {
        result.encoded = ImageCodec::encodeJpeg(*result.picture, o.jpegQuality);
    }
    job.result = std::move(result);
    std::vector<std::uint8_t>().swap(job.bytes);
}

void Pictures::work() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_work.empty(); });
        if (_stopping) return;
        std::shared_ptr<Job> job = std::move(_work.front());
        _work.pop_front();
        if (job->cancelled) continue;
        lock.unlock();
        run(*job);
        lock.lock();
        job->finished = true;
        _finished.notify_all();
    }
}

void Pictures::pump() {
    if (_pending.empty()) return;
    // tickCount() grows at the end of a tick, so a request made during this tick (by input or
    // an earlier service) still carries the current count and waits for the next one.
    std::uint64_t now = _app.tickCount();
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::microseconds(
                        std::int64_t(std::max(0.0, _app.device().pictureWaitMs) * 1000.0));
    std::vector<std::shared_ptr<Job>>& ready = _due;
    ready.clear();
    {
        std::unique_lock<std::mutex> lock(_mutex);
        for (const auto& job : _pending) {
            if (job->madeInTick >= now) break;
            if (!job->finished &&
                !_finished.wait_until(lock, deadline, [&job] { return job->finished; }))
                break;
            ready.push_back(job);
        }
    }
    _pending.erase(_pending.begin(), _pending.begin() + std::ptrdiff_t(ready.size()));
    // Answers may queue or cancel requests; a request cancelled by an earlier answer of this
    // pump has lost its callback.
    for (const auto& job : ready) {
        if (!job->done) continue;
        Finished done = std::move(job->done);
        job->done = nullptr;
        if (!job->result.picture)
            Log::line("[Platform] picture not decoded: " + job->result.reason);
        done(std::move(job->result));
    }
    _due.clear();
}

}  // namespace platform
