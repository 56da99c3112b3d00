#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/Storage.h"
#include "tests/support/TestApp.h"

namespace storage_tests {

namespace fs = std::filesystem;

// Every test gets its own empty folder as the root of all three storage folders, and a fresh
// application per "run" of the game on it.
class StorageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hs-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
        newRun();
    }
    void TearDown() override {
        _app.reset();
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
        std::error_code ec;
        fs::remove_all(_root, ec);
    }

    // Ends the running application and starts another on the same folders.
    void newRun() {
        _app.reset();
        _app = std::make_unique<testing_support::TestApp>(1280, 768, device());
    }
    // A device that keeps the application's folders under the test's root.
    platform::DeviceInfo device() const {
        platform::DeviceInfo d;
        d.storageRoot = _root;
        return d;
    }
    platform::Storage& storage() { return _app->app().service<platform::Storage>(); }
    platform::KeyValueStore& store(std::string_view name) { return storage().store(name); }
    fs::path storeFile(std::string_view name) {
        return _root / "private" / "localStore" / platform::Storage::fileNameOf(name);
    }

    static std::string fileContent(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path _root;
    std::unique_ptr<testing_support::TestApp> _app;
};

inline platform::Value::Bytes bytesOf(std::string_view s) {
    return platform::Value::Bytes(s.begin(), s.end());
}

}  // namespace storage_tests
