#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/web/WebRequest.h"

namespace platform {

class Web;

// One web request at a time, answered by a WebEvent ("complete" or "ioError") that is
// dispatched during a later tick on the main thread, never from inside load() itself.
// A loader may be reused, closed or destroyed from its own handlers.
class WebLoader : public EventDispatcher {
  public:
    // Each load() goes through the web service of the application running at that moment.
    WebLoader() = default;
    ~WebLoader() override;

    // Starts `request`, cancelling one still running on this loader.
    void load(const WebRequest& request);
    // Cancels the running request: no event follows, even for an answer already received.
    void close();
    bool loading() const { return _transfer != 0; }

    // The last answer's body and status (empty and 0 until one arrives; kept until the next).
    const std::string& data() const { return *_data; }
    int status() const { return _status; }
    const std::string& url() const { return _url; }

  private:
    friend class Web;
    void finish(bool ok, int status, std::shared_ptr<const std::string> body, std::string reason);

    Web* _web = nullptr;  // only while a request runs
    std::uint64_t _transfer = 0;
    std::string _url;
    std::shared_ptr<const std::string> _data = std::make_shared<const std::string>();
    int _status = 0;
};

}  // namespace platform
