#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

// A web server on 127.0.0.1 for tests, answering from a background thread. Tests set the
// answer per path and switch on faults that real servers and networks produce, and read back
// what the server received.
class HttpFixture {
  public:
    enum class Fault {
        None,
        Refused,    // the port is closed: connections are refused
        Slow,       // waits slowDelayMs() before answering, to outlast a short client timeout
        Status500,  // every path answers 500
        Truncated,  // promises more bytes in Content-Length than it sends, then hangs up
        Garbage,    // every path answers 200 with random bytes (see garbage())
    };
    struct Route {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        // Sent as the Location header when set (for redirects).
        std::string location;
    };
    struct Received {
        std::string method;
        std::string path;
        std::string query;  // as sent, still encoded
        std::string body;
        std::string contentType;
    };

    HttpFixture();
    ~HttpFixture();
    HttpFixture(const HttpFixture&) = delete;
    HttpFixture& operator=(const HttpFixture&) = delete;

    int port() const { return _port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path) const;

    // Paths without a route answer 404. A request with an "r" query value (the promotion
    // server's script address) is first looked up as path + "?r=" + that value.
    void route(const std::string& path, Route answer);
    // While held, requests are received (and recorded) but not answered until release, so a
    // test can let its virtual clock run past an answer that is on its way.
    void hold();
    void release();
    void setFault(Fault fault);
    void setSlowDelayMs(int ms);
    // The bytes that a Garbage answer carries: every byte value, NUL included, in random order.
    const std::string& garbage() const { return _garbage; }
    std::vector<Received> received() const;

  private:
    void startServer(int port);
    void stopServer();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::map<std::string, Route> _routes;
    std::vector<Received> _received;
    Fault _fault = Fault::None;
    int _slowMs = 3000;
    bool _stopping = false;
    bool _held = false;
    std::string _garbage;
    int _port = 0;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
};

}  // namespace testing_support
