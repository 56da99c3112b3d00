/*
 * Finds compiled-in resources by exact name with a linear search that get() and has() share; the
 * spans returned point at the compiled-in bytes, not at copies.
 */
#include "localization/DictionaryResources.h"

#include <string>

#include "platform/core/Log.h"

namespace {
const DictionaryResources::Entry* findEntry(std::span<const DictionaryResources::Entry> table,
                                            std::string_view name) {
    // On a repeated name the first entry wins.
    for (const DictionaryResources::Entry& e : table)
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

std::span<const std::uint8_t> DictionaryResources::get(std::string_view name) {
    const Entry* e = findEntry(table(), name);
    if (!e) {
        platform::Log::line("[DictionaryResources] no such resource: " + std::string(name));
        return {};
    }
    return {e->data, e->size};
}

bool DictionaryResources::has(std::string_view name) {
    // The pointer turns into a yes or no; unlike get(), a miss is not logged.
    return findEntry(table(), name);
}

std::vector<std::string_view> DictionaryResources::names() {
    std::vector<std::string_view> out;
    for (const Entry& e : table()) out.push_back(e.name);
    return out;
}
