// The wallpaper gallery's storage as files in the application's private folder: integers and
// integer lists as length-prefixed texts (the integer 3 is the three bytes 00 01 33), pictures
// as whole PNG files.
#pragma once

#include "platform/app/Application.h"
#include "platform/storage/FileStore.h"
#include "services/IStorageManager.h"

namespace services {

class StorageManagerAir : public IStorageManager {
  public:
    explicit StorageManagerAir(platform::Application& app);

    void saveInt(std::int32_t value, const std::string& name) override;
    std::int32_t loadInt(std::int32_t defaultValue, const std::string& name) override;
    void saveArr(const platform::Value::List& list, const std::string& name) override;
    void loadArr(std::vector<std::int32_t>& target, const std::string& name) override;
    std::optional<std::filesystem::path> saveBmd(const platform::BitmapData& picture,
                                                 const std::string& name) override;
    bool loadBmd(const std::string& name, BitmapReady done) override;
    // Numbered series and the store's name mean nothing to files.
    void saveBmdArr(int, const std::string&, const Bitmaps&) override {}
    void loadBmdArr(int, const std::string&, BitmapReady) override {}
    bool fileExist(const std::string& name) override;
    void gameTitle(const std::string&) override {}

    // The elements' texts joined with ",", a list inside the list joined the same way.
    static std::string join(const platform::Value::List& list);

  private:
    // The stored text, or nothing when the file is missing, unreadable or damaged.
    std::optional<std::string> readText(const std::string& name) const;

    platform::Application& _app;
    platform::FileStore& _files;
};

}  // namespace services
