/*
 * Reads a bundle of certificates into one OpenSSL store on a background thread and hands it to the
 * TLS contexts of transfers. read() does the slow parsing unlocked, then publishes the result
 * under the mutex and wakes installInto(), which waits for it. The store doesn't change after
 * that.
 */
#include "platform/web/CertificateStore.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstring>

#include "platform/core/Log.h"

namespace platform {

CertificateStore::CertificateStore(std::string bundle) : _bundle(std::move(bundle)) {
    _reader = std::thread([this] { read(); });
}

// Joining comes first because read() still writes the members; only then can the store be freed.
CertificateStore::~CertificateStore() {
    if (_reader.joinable()) _reader.join();
    if (_store) X509_STORE_free(static_cast<X509_STORE*>(_store));
}

std::string CertificateStore::defaultBundle() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    // The prefix decides: "OpenSSL/3.0" passes, "GnuTLS/3.7" gives an empty path.
    if (!info || !info->ssl_version || std::strncmp(info->ssl_version, "OpenSSL", 7) != 0)
        return {};
    CURL* easy = curl_easy_init();
    if (!easy) return {};
    char* path = nullptr;
    std::string bundle;
    // curl owns the path, so it is copied before the handle is cleaned up.
    if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &path) == CURLE_OK && path) bundle = path;
    curl_easy_cleanup(easy);
    return bundle;
}

void CertificateStore::read() {
    X509_STORE* store = X509_STORE_new();
    std::string failure;
    if (!store) {
        failure = "no memory for a certificate store";
    } else if (X509_STORE_load_file(store, _bundle.c_str()) != 1) {
        failure = "the certificates of " + _bundle + " could not be read";
        X509_STORE_free(store);
        store = nullptr;
    }
    ERR_clear_error();
    // Locking only now keeps ready() from waiting on the file. A failed read also sets _ready, or
    // installInto() would wait forever.
    std::lock_guard<std::mutex> lock(_mutex);
    _store = store;
    _failure = failure;
    _ready = true;
    _done.notify_all();
}

bool CertificateStore::ready() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _ready;
}

bool CertificateStore::installInto(void* sslContext) {
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return _ready; });
    if (!_store) {
        // Said once, from the main thread, where transfers are set up.
        if (!_told) Log::line("[Platform] Web: " + _failure + "; https requests will fail");
        _told = true;
        return false;
    }
    // The context takes a reference of its own; the store outlives every transfer.
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<X509_STORE*>(_store));
    return true;
}

}  // namespace platform
