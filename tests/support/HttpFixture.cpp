/*
 * Runs a loopback web server whose answers a test can script, delay, break or refuse. The handler
 * records the request, waits out any hold, picks a route and lets the current fault alter the
 * answer. Routes, fault, flags and the record are shared with the test's thread under `_mutex`,
 * and `_wake` tells waiting handlers that a hold or the server itself is ending. Refused is not an
 * answer: setFault() takes the server down for it and later brings it back on the same port.
 */
#include "tests/support/HttpFixture.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>

namespace testing_support {

HttpFixture::HttpFixture() {
    // The fixed seed repeats the same order from run to run; 16 rounds of 256 values make 4096
    // bytes.
    std::mt19937 random(20240611);
    for (int round = 0; round < 16; ++round)
        for (int b = 0; b < 256; ++b) _garbage += static_cast<char>(b);
    std::shuffle(_garbage.begin(), _garbage.end(), random);
    startServer(0);
}

HttpFixture::~HttpFixture() {
    stopServer();
}

std::string HttpFixture::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void HttpFixture::route(const std::string& path, Route answer) {
    std::lock_guard lock(_mutex);
    _routes[path] = std::move(answer);
}

void HttpFixture::hold() {
    std::lock_guard lock(_mutex);
    _held = true;
}

void HttpFixture::release() {
    {
        std::lock_guard lock(_mutex);
        _held = false;
    }
    _wake.notify_all();
}

void HttpFixture::setSlowDelayMs(int ms) {
    std::lock_guard lock(_mutex);
    _slowMs = ms;
}

void HttpFixture::setFault(Fault fault) {
    {
        std::lock_guard lock(_mutex);
        if (_fault == fault) return;
        _fault = fault;
    }
    // The lock is already released here, because stopServer() takes the same mutex and joins a
    // thread whose handlers need it.
    if (fault == Fault::Refused) {
        stopServer();
    } else if (!_server) {
        startServer(_port);
    }
}

std::vector<HttpFixture::Received> HttpFixture::received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

void HttpFixture::startServer(int port) {
    _server = std::make_unique<httplib::Server>();
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(_mutex);
        Received r;
        r.method = req.method;
        r.path = req.path;
        size_t q = req.target.find('?');
        if (q != std::string::npos) r.query = req.target.substr(q + 1);
        r.body = req.body;
        r.contentType = req.get_header_value("Content-Type");
        _received.push_back(std::move(r));

        // The request is on record before this wait, so a test can see it arrive while held.
        // `_stopping` ends the hold too, or stopServer() would wait forever for this handler.
        _wake.wait(lock, [this] { return !_held || _stopping; });
        Route answer{404, "not found", "text/plain"};
        // A request for /s?r=7 tries the route "/s?r=7" first, then "/s", and otherwise stays 404.
        auto scripted = req.has_param("r")
                            ? _routes.find(req.path + "?r=" + req.get_param_value("r"))
                            : _routes.end();
        if (scripted != _routes.end())
            answer = scripted->second;
        else if (auto it = _routes.find(req.path); it != _routes.end())
            answer = it->second;
        // Read after the hold, so a fault set while a request waits still applies to it.
        switch (_fault) {
            // Waiting gives up the lock, so other requests are still recorded meanwhile, and
            // release() does not shorten the delay.
            case Fault::Slow:
                // Wakes early when the fixture shuts down, so tests never wait it out.
                _wake.wait_for(lock, std::chrono::milliseconds(_slowMs),
                               [this] { return _stopping; });
                break;
            case Fault::Status500:
                answer = {500, "Internal Server Error", "text/plain"};
                break;
            case Fault::Garbage:
                answer = {200, _garbage, "application/octet-stream"};
                break;
            case Fault::Truncated: {
                // A 10-byte body sends 5 bytes but promises 110, so even an empty body comes up
                // short. The provider runs after this handler returns, hence the shared copy.
                auto sent =
                    std::make_shared<std::string>(answer.body.substr(0, answer.body.size() / 2));
                res.status = answer.status;
                res.set_content_provider(
                    answer.body.size() + 100, answer.contentType,
                    [sent](size_t offset, size_t, httplib::DataSink& sink) {
                        if (offset < sent->size())
                            sink.write(sent->data() + offset, sent->size() - offset);
                        return offset < sent->size();  // false: hang up, body incomplete
                    });
                return;
            }
            case Fault::None:
            case Fault::Refused:
                break;
        }
        res.status = answer.status;
        if (!answer.location.empty()) res.set_header("Location", answer.location);
        res.set_content(answer.body, answer.contentType.c_str());
    };
    _server->Get(".*", handler);
    _server->Post(".*", handler);
    _server->set_keep_alive_max_count(1);

    if (port == 0) {
        _port = _server->bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("HttpFixture: no free port on 127.0.0.1");
    } else if (!_server->bind_to_port("127.0.0.1", port)) {
        throw std::runtime_error("HttpFixture: port " + std::to_string(port) + " was taken");
    }
    {
        std::lock_guard lock(_mutex);
        // Still true after an earlier stop; left so, holds and slow answers would end at once.
        _stopping = false;
    }
    // The socket already listens, so requests sent before the thread runs wait in the backlog.
    _thread = std::thread([server = _server.get()] { server->listen_after_bind(); });
    // stop() only reaches a server whose accept loop runs, so the fixture waits for it.
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpFixture::stopServer() {
    if (!_server) return;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
    // An empty `_server` is how setFault() knows it must start a new one.
    _server.reset();
}

}  // namespace testing_support
