#pragma once

#include <string>
#include <vector>

namespace platform {
class FileStore;
}

namespace tallybird {

// The maker's games installed on this device, as their game keys. Every game of the maker
// writes its own key into two shared user folders and into its own storage, so each sees the
// others; the client sends the whole list with its requests.
//
// The list lives in four copies, merged at construction in this order: the private file, the
// documents file and the home file (the two shared ones only when the documents folder can be
// written), then the local store. Any copy may be missing or damaged; it then adds nothing.
class StorageInstalledGames {
  public:
    static constexpr const char* DIRECTORY = "tallybirdinstalledList";
    static constexpr const char* FILE_NAME = "installedGames.str";
    static constexpr const char* SUPPORT_FILE = "support.tss";
    static constexpr const char* STORE_ENTRY = "list";
    static constexpr int DIR_APP = 0;
    static constexpr int DIR_DOC = 1;
    static constexpr int DIR_USER = 2;
    // Pieces shorter than this are left out while merging: no game key is that short.
    static constexpr std::size_t MIN_KEY_LENGTH = 3;

    explicit StorageInstalledGames(const std::string& gameKey);

    void installedGamesAddThis(const std::string& gameKey);
    void installedGamesRemoveThis(const std::string& gameKey);
    // The list joined by ","; the empty text for an empty list.
    std::string istalledGames() const;
    const std::vector<std::string>& list() const { return _list; }
    bool documentsWritable() const { return _documents; }

  private:
    static std::string filePath();
    static platform::FileStore& files(int place);
    void loadInstalledGames();
    void addFromString(const std::string& text);
    void saveInstalledGames();

    bool _documents = false;
    std::vector<std::string> _list;
};

}  // namespace tallybird
