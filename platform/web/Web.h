#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Application.h"
#include "platform/web/ExternalOpener.h"
#include "platform/web/WebRequest.h"

namespace platform {

class CertificateStore;
class WebLoader;

// The application's web requests, over libcurl's multi interface. Nothing runs in the
// background: transfers move on only inside pump(), at the start of each tick, which is also
// where their outcomes are dispatched to the loaders. Reach it with app.service<Web>().
//   [x] GET, and POST of form-encoded fields
//   [x] https, and plain http to the loopback addresses only (AddressPolicy); the trusted
//       certificates are read once, off the tick (CertificateStore), and https requests made
//       before they are ready wait for them outside the tick
//   [x] redirects followed hop by hop (at most 5), each held to AddressPolicy; an https
//       request is never redirected to plain http
//   [x] a timeout per request and a connect timeout; a cap on the body held in memory
//   [x] HTTP statuses from 400 up reported as failures, with the status in the reason
//   [ ] cookies, custom headers, uploads other than forms, progress events
class Web : public Service {
  public:
    explicit Web(Application& app);
    ~Web() override;

    void pump() override;
    // Blocks for at most `maxMs` until a transfer has something to do. For drivers with no
    // frame clock to wait on (headless runs); returns at once when nothing is in flight.
    void wait(int maxMs);
    bool busy() const { return !_transfers.empty(); }

    // Opens an address outside the application (browser or store); see ExternalOpener. On a
    // system without a store app, store links open the store's web page (StoreLink). False at
    // once when refused; `done` hears on a later tick whether the link opened.
    static bool openExternal(std::string_view address, ExternalOpener::Done done = {});

    // One request in flight; defined where libcurl is known.
    struct Transfer;

  private:
    friend class WebLoader;

    std::uint64_t start(WebLoader& loader, const WebRequest& request);
    void cancel(std::uint64_t id);
    void deliver(std::unique_ptr<Transfer> transfer);
    // Starts the next hop of a finished transfer that was redirected; false when it is done
    // (its answer, or a refused redirect, is delivered).
    bool redirect(Transfer& transfer);
    static constexpr int MAX_REDIRECTS = 5;
    std::vector<std::unique_ptr<Transfer>>::iterator find(std::uint64_t id);

    // Adds a transfer to libcurl; https ones wait (in _held) until the certificates are read.
    void launch(Transfer& transfer);

    void* _multi = nullptr;  // CURLM*, kept out of this header
    std::unique_ptr<CertificateStore> _certificates;
    std::vector<std::uint64_t> _held;
    std::vector<std::unique_ptr<Transfer>> _transfers;
    std::vector<std::uint64_t> _finished;
    std::uint64_t _nextId = 0;
};

}  // namespace platform
