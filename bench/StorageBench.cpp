#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/storage/Storage.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// An application whose storage lives in a temporary folder, removed afterwards.
class BenchStorage {
  public:
    BenchStorage() {
        std::string pattern = (fs::temp_directory_path() / "hs-storage-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _root = pattern;
        DeviceInfo device;
        device.storageRoot = _root;
        _app = std::make_unique<Application>(std::make_unique<HeadlessBackend>(), device);
    }
    ~BenchStorage() {
        _app.reset();
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    KeyValueStore& store() { return _app->service<Storage>().store("tbEU"); }

  private:
    fs::path _root;
    std::unique_ptr<Application> _app;
};

// One change written through to disk: a transaction and its sync.
void BM_KeyValueWrite(benchmark::State& state) {
    BenchStorage storage;
    KeyValueStore& kv = storage.store();
    std::int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(kv.set("int_age", Value(++i)));
}
BENCHMARK(BM_KeyValueWrite)->Unit(benchmark::kMicrosecond);

// Setting the value a key already holds, as callers that save every tick do.
void BM_KeyValueWriteUnchanged(benchmark::State& state) {
    BenchStorage storage;
    KeyValueStore& kv = storage.store();
    kv.set("loc", Value("de"));
    for (auto _ : state) benchmark::DoNotOptimize(kv.set("loc", Value("de")));
}
BENCHMARK(BM_KeyValueWriteUnchanged);

void BM_KeyValueRead(benchmark::State& state) {
    BenchStorage storage;
    KeyValueStore& kv = storage.store();
    kv.set("loc", Value("de"));
    for (auto _ : state) benchmark::DoNotOptimize(kv.get("loc").asText().size());
}
BENCHMARK(BM_KeyValueRead);

}  // namespace
