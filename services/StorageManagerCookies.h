// The wallpaper gallery's storage for runtimes without a file system: everything in one named
// key-value store (the game's title), a name's key being the name without its first "." and
// its first "/" ("screenNum.svf" is kept under screenNumsvf). It holds no files, so saveBmd
// gives none and fileExist is always true.
#pragma once

#include "platform/app/Application.h"
#include "platform/storage/KeyValueStore.h"
#include "services/IStorageManager.h"

namespace services {

class StorageManagerCookies : public IStorageManager {
  public:
    explicit StorageManagerCookies(platform::Application& app) : _app(app) {}

    void saveInt(std::int32_t value, const std::string& name) override;
    std::int32_t loadInt(std::int32_t defaultValue, const std::string& name) override;
    void saveArr(const platform::Value::List& list, const std::string& name) override;
    void loadArr(std::vector<std::int32_t>& target, const std::string& name) override;
    std::optional<std::filesystem::path> saveBmd(const platform::BitmapData& picture,
                                                 const std::string& name) override;
    bool loadBmd(const std::string& name, BitmapReady done) override;
    void saveBmdArr(int index, const std::string& name, const Bitmaps& pictures) override;
    void loadBmdArr(int index, const std::string& name, BitmapReady done) override;
    bool fileExist(const std::string&) override { return true; }
    void gameTitle(const std::string& title) override;

    static std::string keyOf(const std::string& name);
    static std::string seriesKeyOf(int index, const std::string& name);

  private:
    // The store, or null (logged once) before the title named it.
    platform::KeyValueStore* store();
    bool decode(const platform::Value& value, BitmapReady done);

    platform::Application& _app;
    platform::KeyValueStore* _store = nullptr;
    bool _warned = false;
};

}  // namespace services
