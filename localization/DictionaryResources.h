#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The dictionary files compiled into the application. Each resource is named like its file
// without the ".txt" ending ("LocalizationGAMETITLE_EN") and yields the file's bytes unchanged,
// byte-order mark and CR LF line ends included.
class DictionaryResources {
  public:
    struct Entry {
        std::string_view name;
        const std::uint8_t* data;
        std::size_t size;
    };

    // The named resource's bytes; an unknown name is logged and yields no bytes.
    static std::span<const std::uint8_t> get(std::string_view name);
    static bool has(std::string_view name);
    static std::vector<std::string_view> names();

  private:
    // Written by the build from the files in localization/dictionaries/.
    static std::span<const Entry> table();
};
