#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
//
// A start-up can have stores opened ahead on a thread of their own (openAhead): making a store's
// file syncs it to the disk several times, which the window's opening can hide. The thread
// touches nothing but the stores it makes; the first store() (or the storage's end) waits for
// it and takes them over, so every store is used on the game's thread alone.
class Storage : public Service {
  public:
    explicit Storage(Application& app);
    ~Storage() override;

    KeyValueStore& store(std::string_view name);
    // Opens the named stores on a thread of its own; names already open or asked for are left.
    void openAhead(std::vector<std::string> names);
    std::filesystem::path folder(Folder which) const;
    FileStore& files(Folder which);

    // The file of a store: its name turned into a plain file name, whatever the name holds.
    static std::string fileNameOf(std::string_view storeName);

  private:
    std::filesystem::path _folders[3];
    std::unique_ptr<FileStore> _files[3];
    // Takes over the stores opened ahead, once their thread is done.
    void adoptAhead();

    std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> _stores;
    std::vector<std::unique_ptr<KeyValueStore>> _ahead;
    std::thread _opener;
};

}  // namespace platform
