// https against a loopback server with a certificate of its own: the shared certificate store
// is what decides whom a transfer trusts.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/core/Log.h"
#include "platform/web/Web.h"
#include "platform/web/WebEvent.h"
#include "platform/web/WebLoader.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::TestApp;

namespace {

class CertificateStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("hs-certificates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        cert = (_folder / "cert.pem").string();
        std::string key = (_folder / "key.pem").string();
        std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key + "' -out '" + cert + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0)
            GTEST_SKIP() << "no openssl program to make a certificate";
        _server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        _server->Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure", "text/plain");
        });
        port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Log::setQuiet(true);
        Log::startCapture();
    }
    void TearDown() override {
        if (_server) _server->stop();
        if (_thread.joinable()) _thread.join();
        Log::stopCapture();
        Log::setQuiet(false);
        std::filesystem::remove_all(_folder);
    }
    // One GET of the server's page with `bundle` as the trusted certificates: the body, or
    // "failed: " and the reason.
    std::string fetch(const std::string& bundle, int times = 1) {
        DeviceInfo device;
        device.certificateBundle = bundle;
        TestApp t(1280, 768, device);
        std::string outcome;
        for (int i = 0; i < times; ++i) {
            WebLoader loader;
            bool done = false;
            loader.addEventListener(WebEvent::COMPLETE, [&](Event& e) {
                outcome += static_cast<WebEvent&>(e).body();
                done = true;
            });
            loader.addEventListener(WebEvent::IO_ERROR, [&](Event& e) {
                outcome += "failed: " + static_cast<WebEvent&>(e).reason();
                done = true;
            });
            loader.load(WebRequest::get("https://127.0.0.1:" + std::to_string(port) + "/"));
            for (int n = 0; n < 2000 && !done; ++n) {
                t.app().service<Web>().wait(5);
                t.ticks();
            }
        }
        return outcome;
    }

    std::string cert;
    int port = 0;

  private:
    std::filesystem::path _folder;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
};

TEST_F(CertificateStoreTest, TheStoreDecidesWhomHttpsTrusts) {
    // The system's authorities do not know the server's own certificate.
    EXPECT_EQ(fetch("").rfind("failed: ", 0), 0u);
    // Trusting it, two requests share the one store.
    EXPECT_EQ(fetch(cert, 2), "securesecure");
    // A bundle that cannot be read trusts no one, and says so once.
    EXPECT_EQ(
        fetch((std::filesystem::path(cert).parent_path() / "none.pem").string(), 2).find("secure"),
        std::string::npos);
    EXPECT_TRUE(Log::contains("could not be read"));
}

}  // namespace
