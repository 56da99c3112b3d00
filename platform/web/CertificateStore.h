#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// The certificate authorities that https transfers trust, read from a bundle file once, on a
// thread of its own, as soon as the web service starts: reading and parsing the system's bundle
// takes tens of milliseconds, which the first https request would otherwise spend in a tick,
// and every transfer shares the one store instead of reading it again.
class CertificateStore {
  public:
    // Starts reading `bundle` (a PEM file of certificates).
    explicit CertificateStore(std::string bundle);
    ~CertificateStore();
    CertificateStore(const CertificateStore&) = delete;
    CertificateStore& operator=(const CertificateStore&) = delete;

    // The bundle libcurl would read by default; empty when it has none or when its TLS library
    // is not OpenSSL (the only one whose context this store can be given to).
    static std::string defaultBundle();

    // Gives the store to an OpenSSL SSL_CTX, waiting for the reading to end if it has not yet.
    // False when the bundle could not be read: the context then trusts no one.
    bool installInto(void* sslContext);
    // Whether the reading has ended, so that installInto() will not wait.
    bool ready();
    const std::string& bundle() const { return _bundle; }

  private:
    void read();

    std::string _bundle;
    std::mutex _mutex;
    std::condition_variable _done;
    bool _ready = false;
    void* _store = nullptr;  // X509_STORE*, kept out of this header
    std::string _failure;
    bool _told = false;
    std::thread _reader;
};

}  // namespace platform
