// The small storage the wallpaper gallery keeps its numbers, integer lists and pictures in,
// under file-like names ("screenNum.svf", "bg1.png"). Failures never reach the caller: loads
// give their defaults or leave the target as it was, saves are lost silently.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/render/BitmapData.h"

namespace services {

class IStorageManager {
  public:
    using BitmapReady = std::function<void(std::shared_ptr<platform::BitmapData>)>;
    using Bitmaps = std::vector<std::shared_ptr<platform::BitmapData>>;

    virtual ~IStorageManager() = default;

    virtual void saveInt(std::int32_t value, const std::string& name) = 0;
    virtual std::int32_t loadInt(std::int32_t defaultValue, const std::string& name) = 0;
    // A list of integers; a list inside it is kept as the storage can (flat in files).
    virtual void saveArr(const platform::Value::List& list, const std::string& name) = 0;
    // Replaces the target's elements by the stored integers; nothing stored leaves it as it is.
    virtual void loadArr(std::vector<std::int32_t>& target, const std::string& name) = 0;
    // The written file, or nothing (the key-value storage has no files).
    virtual std::optional<std::filesystem::path> saveBmd(const platform::BitmapData& picture,
                                                         const std::string& name) = 0;
    // True when there was nothing to load; false when decoding started, and `done` then gets
    // the picture on a later tick.
    virtual bool loadBmd(const std::string& name, BitmapReady done) = 0;
    virtual void saveBmdArr(int index, const std::string& name, const Bitmaps& pictures) = 0;
    virtual void loadBmdArr(int index, const std::string& name, BitmapReady done) = 0;
    virtual bool fileExist(const std::string& name) = 0;
    // Names the key-value store; set before anything else.
    virtual void gameTitle(const std::string& title) = 0;

    // A text as a 32-bit integer the way the stored texts are read: surrounding blanks are
    // ignored, a fraction is cut off, a number beyond 32 bits wraps, and no number gives 0.
    static std::int32_t toInt32(std::string_view text);
    static std::int32_t toInt32(std::int64_t value);
};

}  // namespace services
