/*
 * Ties one request at a time to a loader and turns its outcome into an event. load() drops the
 * running request and registers with the Web service, which later calls finish(). A non-zero
 * _transfer marks a request in flight.
 */
#include "platform/web/WebLoader.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/web/UrlEncoding.h"
#include "platform/web/Web.h"
#include "platform/web/WebEvent.h"

namespace platform {

WebLoader::~WebLoader() {
    close();
}

void WebLoader::load(const WebRequest& request) {
    close();
    Application* app = Application::current();
    if (!app) {
        Log::line("[Platform] WebLoader: no application to load " +
                  UrlEncoding::maskedForLog(request.url));
        return;
    }
    _web = &app->service<Web>();
    _url = request.url;
    _transfer = _web->start(*this, request);
}

void WebLoader::close() {
    if (_transfer == 0) return;
    std::uint64_t id = _transfer;
    Web* web = _web;
    _transfer = 0;
    _web = nullptr;
    if (web) web->cancel(id);
}

void WebLoader::finish(bool ok, int status, std::shared_ptr<const std::string> body,
                       std::string reason) {
    // Reset before the dispatch, so a handler can call load() again; nothing here is touched after
    // it, as the handler may destroy the loader.
    _transfer = 0;
    _web = nullptr;
    _status = status;
    _data = body;
    WebEvent event(ok ? WebEvent::COMPLETE : WebEvent::IO_ERROR, status, std::move(body),
                   std::move(reason));
    dispatchEvent(event);
}

}  // namespace platform
