#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/KeyValueStore.h"

namespace platform {

enum class Folder { Private, Documents, Home };

// The application's local storage: the named key-value stores and the three folders.
// `app.service<Storage>().store("tbEU")` opens a store on first use and keeps it open, so every
// part of the game that names the same store shares one copy of it.
//
// On Linux the folders lie under the data home (DesktopFolders): the private folder is
// <application id>, the documents and home folders, which the maker's games share, are
// "documents" and "home" in the maker's folder; what earlier builds left in the user's own
// documents and home folders is moved there at the first start. A device that names a storage
// root (DeviceInfo::storageRoot) keeps all three under it instead. The stores live in the
// private folder.
class Storage : public Service {
  public:
    explicit Storage(Application& app);
    ~Storage() override;

    KeyValueStore& store(std::string_view name);
    std::filesystem::path folder(Folder which) const;
    FileStore& files(Folder which);

    // The file of a store: its name turned into a plain file name, whatever the name holds.
    static std::string fileNameOf(std::string_view storeName);

  private:
    std::filesystem::path _folders[3];
    std::unique_ptr<FileStore> _files[3];
    std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> _stores;
};

}  // namespace platform
