// Feeds arbitrary text to the symbol library's reader as one library file, then runs the
// library-wide checks: every fault must come back as an error line, never as a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/library/SymbolLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setQuiet(true);
    // Art files are looked up under an assets folder with nothing in it.
    static const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / "hs-symbol-fuzz-assets";
    platform::SymbolLoader loader(assets);
    loader.readText("library/fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    loader.finish([](const std::string& name) {
        return name == "CodeThing" ? std::string("code") : std::string();
    });
    (void)loader.errors().size();
    return 0;
}
