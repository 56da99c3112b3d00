/*
 * Runs web requests on one libcurl multi handle, moved on from pump(). start() makes a Transfer
 * that is marked done at once with a failure, held until the certificates are ready, or launched.
 * pump() releases the held ones, lets libcurl work, marks what has finished, follows redirects and
 * hands the remaining outcomes to their loaders through deliver(). _transfers owns a Transfer
 * until it is delivered or cancelled, and ids link the steps because handlers can change that
 * list.
 */
#include "platform/web/Web.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/CertificateStore.h"
#include "platform/web/ExternalOpener.h"
#include "platform/web/StoreLink.h"
#include "platform/web/UrlEncoding.h"
#include "platform/web/WebLoader.h"

namespace platform {

// libcurl keeps raw pointers to this object, its error buffer and its form body, so it must not
// move in memory while `easy` exists. Holding it by unique_ptr allows the vector to grow without
// moving it.
struct Web::Transfer {
    std::uint64_t id = 0;
    WebLoader* loader = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string method;
    std::string url;
    std::string postBody;  // curl reads it in place, so it lives as long as the transfer
    std::shared_ptr<std::string> body = std::make_shared<std::string>();
    std::size_t maxBody = 0;
    int redirects = 0;
    bool tooLarge = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    std::string failure;  // set when the request was refused before it went out
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle has to be out of the multi handle by now, which the code that destroys a
    // Transfer sees to. It is freed before the header list it refers to.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

// Returning fewer bytes than were offered makes libcurl fail the transfer with a write error;
// `tooLarge` lets deliver() name the real cause. With a cap of 100 and 90 bytes held, 10 more are
// taken and 11 abort.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Web::Transfer*>(user);
    std::size_t n = size * count;
    if (t->body->size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    t->body->append(data, n);
    return n;
}

CURLcode shareCertificates(CURL*, void* sslContext, void* store) {
    return static_cast<CertificateStore*>(store)->installInto(sslContext)
               ? CURLE_OK
               : CURLE_SSL_CACERT_BADFILE;
}

std::string detail(const char* error, CURLcode code) {
    return error[0] ? std::string(error) : std::string(curl_easy_strerror(code));
}

}  // namespace

Web::Web(Application& app) {
    // A function-local static, so libcurl's global set-up runs once per process however many
    // services are made, and its result holds for later ones too.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialised) _multi = curl_multi_init();
    if (!_multi) Log::line("[Platform] Web: libcurl could not start; every request will fail");
    std::string bundle = app.device().certificateBundle;
    if (bundle.empty()) bundle = CertificateStore::defaultBundle();
    // Without a bundle of our own to read, libcurl reads its defaults itself.
    if (_multi && !bundle.empty()) _certificates = std::make_unique<CertificateStore>(bundle);
}

Web::~Web() {
    for (auto& t : _transfers) {
        // A loader may outlive the service. Cutting both links turns its later close() into a
        // no-op instead of a call into a destroyed object.
        if (t->loader) t->loader->_web = nullptr;
        if (t->loader) t->loader->_transfer = 0;
        if (t->easy) curl_multi_remove_handle(multiOf(_multi), t->easy);
    }
    // The easy handles have to be freed before the multi handle, and while the certificate store
    // they point to still exists.
    _transfers.clear();
    if (_multi) curl_multi_cleanup(multiOf(_multi));
}

std::vector<std::unique_ptr<Web::Transfer>>::iterator Web::find(std::uint64_t id) {
    return std::find_if(_transfers.begin(), _transfers.end(),
                        [id](const auto& t) { return t->id == id; });
}

std::uint64_t Web::start(WebLoader& loader, const WebRequest& request) {
    auto t = std::make_unique<Transfer>();
    // Ids start at 1 because a loader reads 0 as "no request running".
    t->id = ++_nextId;
    t->loader = &loader;
    t->url = request.url;
    t->method = request.method == WebRequest::Method::Post ? "POST" : "GET";
    t->maxBody = request.maxBodyBytes;

    // An empty answer means the address is allowed. The check comes first, so a refused address
    // gets no curl handle.
    t->failure = AddressPolicy::refusal(request.url);
    if (!t->failure.empty()) {
        t->failure = "refused: " + t->failure;
    } else if (!_multi || !(t->easy = curl_easy_init())) {
        t->failure = "web requests unavailable";
    }
    if (!t->failure.empty()) {
        // Reported from the next pump like any other outcome, so callers see one code path.
        t->done = true;
        std::uint64_t id = t->id;
        _transfers.push_back(std::move(t));
        return id;
    }

    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Loopback servers (tests, local tools) are never reached through a system proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Redirects are followed here, hop by hop, so each one meets AddressPolicy (see pump).
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // No signals: curl must not interrupt the main thread's loop with alarms.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // libcurl reads 0 as "no timeout", so zero and negative values are raised to 1 ms. The clock
    // starts when the handle is added, so time spent in _held does not count.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, request.timeoutMs)));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max(1, request.connectTimeoutMs)));
    // Stops an answer whose announced length is over the cap; receive() enforces the same cap on
    // answers that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "HorseStable/1.0");
    if (_certificates) {
        // The shared store replaces libcurl's own reading of the bundle for each connection.
        curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &shareCertificates);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, _certificates.get());
    }
    if (request.method == WebRequest::Method::Post) {
        t->postBody = UrlEncoding::formBody(request.fields);
        t->headers =
            curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
        // Servers that do not speak "100-continue" would otherwise stall every large form.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t->postBody.size()));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    std::uint64_t id = t->id;
    // Taken before the move below leaves `t` empty; the Transfer itself stays where it is.
    Transfer& added = *t;
    _transfers.push_back(std::move(t));
    // Only https needs the certificates, so loopback http goes out at once. Nothing is held
    // without a store, and pump() relies on that when it asks _certificates while _held is not
    // empty.
    if (_certificates && UrlEncoding::schemeOf(added.url) == "https" && !_certificates->ready())
        _held.push_back(id);
    else
        launch(added);
    return id;
}

void Web::launch(Transfer& t) {
    if (curl_multi_add_handle(multiOf(_multi), t.easy) != CURLM_OK) {
        // Clearing `easy` and setting `failure` go together: deliver() skips the handle when there
        // is a failure text.
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        t.failure = "web requests unavailable";
        t.done = true;
    }
}

void Web::cancel(std::uint64_t id) {
    auto it = find(id);
    // An id that is already gone is ignored. Erasing the Transfer is what keeps an event from
    // following: if its id is already in _finished, pump() no longer finds it.
    if (it == _transfers.end()) return;
    std::erase(_held, id);
    if ((*it)->easy) curl_multi_remove_handle(multiOf(_multi), (*it)->easy);
    _transfers.erase(it);
}

void Web::wait(int maxMs) {
    if (_transfers.empty() || !_multi) return;
    // A finished transfer needs only the next pump, so sleeping here would just delay its outcome.
    for (const auto& t : _transfers)
        if (t->done) return;
    // curl_multi_poll also sleeps when libcurl has no socket to watch, as when all requests are
    // held, so the caller's loop does not spin.
    curl_multi_poll(multiOf(_multi), nullptr, 0, std::max(0, maxMs), nullptr);
}

void Web::pump() {
    // Stands before the early return because an opened link may await its answer while no web
    // request is in flight.
    ExternalOpener::pump();
    if (_transfers.empty()) return;
    if (!_held.empty() && _certificates->ready()) {
        for (std::uint64_t id : _held)
            if (auto it = find(id); it != _transfers.end()) launch(**it);
        _held.clear();
    }

    if (_multi) {
        int running = 0;
        curl_multi_perform(multiOf(_multi), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multiOf(_multi), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* owner = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
            auto* t = static_cast<Transfer*>(owner);
            t->done = true;
            // Copied now, since libcurl's message is no longer valid once the handle is removed,
            // as redirect() and the delivery below do.
            t->result = msg->data.result;
        }
    }

    _finished.clear();
    // redirect() changes a transfer in place and leaves the vector alone. When it returns true the
    // transfer is in flight again and stays for a later pump.
    for (const auto& t : _transfers)
        if (t->done && !redirect(*t)) _finished.push_back(t->id);
    // Handlers may close, reuse or destroy any loader, or start new requests, so each outcome
    // is looked up again just before it is delivered.
    for (std::uint64_t id : _finished) {
        auto it = find(id);
        if (it == _transfers.end()) continue;
        // Taken off the list before its handlers run, because a handler that starts a request adds
        // to the same vector and may move its elements.
        std::unique_ptr<Transfer> t = std::move(*it);
        _transfers.erase(it);
        if (t->easy) curl_multi_remove_handle(multiOf(_multi), t->easy);
        deliver(std::move(t));
    }
}

bool Web::redirect(Transfer& t) {
    if (!t.failure.empty() || !t.easy || t.result != CURLE_OK) return false;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return false;
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    if (!location) return false;  // a 3xx without a place to go is the answer itself
    // Copied because the pointer belongs to the easy handle, which is reused below. libcurl has
    // already resolved a relative Location into a full address.
    std::string target = location;
    // Judged against the address of the current hop, not the first one. Five redirects are
    // followed; the sixth finds the count at 5 and is refused.
    std::string why = AddressPolicy::redirectRefusal(t.url, target);
    if (why.empty() && t.redirects >= MAX_REDIRECTS)
        why = "more than " + std::to_string(MAX_REDIRECTS) + " redirects";
    if (!why.empty()) {
        t.failure = why + " (to " + target + ")";
        return false;
    }
    // Removing the finished handle and adding it again is what starts the next hop. The options
    // from start() stay on it, so each hop gets the full timeout again.
    curl_multi_remove_handle(multiOf(_multi), t.easy);
    ++t.redirects;
    t.url = target;
    // A fresh body keeps the redirect page's bytes out of the final answer and out of its size
    // count.
    t.body = std::make_shared<std::string>();
    t.tooLarge = false;
    t.done = false;
    t.error[0] = 0;
    curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
    // As browsers do: a 303, and a 301 or 302 after a POST, go on as a GET.
    if (t.method == "POST" && status != 307 && status != 308) {
        // A 307 or 308 skips this and sends the same form again from postBody, which the Transfer
        // still holds.
        t.method = "GET";
        curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(multiOf(_multi), t.easy) != CURLM_OK) {
        t.failure = "web requests unavailable";
        // With `done` set and false returned, the same pump reports this failure.
        t.done = true;
        return false;
    }
    return true;
}

void Web::deliver(std::unique_ptr<Transfer> t) {
    long status = 0;
    std::string reason = t->failure;
    // A failure text decides the outcome alone; the handle may be null then, so it is not asked
    // for a status.
    if (reason.empty()) {
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        switch (t->result) {
            case CURLE_OK:
                // A status below 400 counts as success, including a 3xx that names no target. From
                // 400 up, the status and body still reach the loader.
                if (status >= 400) reason = "HTTP " + std::to_string(status);
                break;
            case CURLE_OPERATION_TIMEDOUT:
                reason = "timeout: " + detail(t->error, t->result);
                break;
            case CURLE_COULDNT_CONNECT:
                reason = "refused: " + detail(t->error, t->result);
                break;
            case CURLE_COULDNT_RESOLVE_HOST:
                reason = "unknown host: " + detail(t->error, t->result);
                break;
            case CURLE_PARTIAL_FILE:
                reason = "truncated body: " + detail(t->error, t->result);
                break;
            case CURLE_FILESIZE_EXCEEDED:
                reason = "body too large: over " + std::to_string(t->maxBody) + " bytes";
                break;
            default:
                reason = t->tooLarge
                             ? "body too large: over " + std::to_string(t->maxBody) + " bytes"
                             : "network error: " + detail(t->error, t->result);
                break;
        }
    }
    bool ok = reason.empty();
    if (!ok)
        Log::line("[Platform] Web: " + t->method + " " + UrlEncoding::maskedForLog(t->url) +
                  " failed: " + reason);
    WebLoader* loader = t->loader;
    std::shared_ptr<const std::string> body = std::move(t->body);
    // All that is still needed has been taken out, so the curl handle is freed before any handler
    // runs. finish() comes last because a handler may destroy the loader.
    t.reset();
    loader->finish(ok, static_cast<int>(status), std::move(body), std::move(reason));
}

bool Web::openExternal(std::string_view address, ExternalOpener::Done done) {
    // Store links go to the store app where there is one, else to the store's web page. The
    // answer comes through this service's pump, so it is made if it was not yet.
    Application* app = Application::current();
    if (app) app->service<Web>();
    return StoreLink::open(address, app ? app->device() : DeviceInfo{}, std::move(done));
}

}  // namespace platform
