// The installed-games list and its four copies.
#include "tallybird/StorageInstalledGames.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"

namespace tallybird {
namespace {
platform::Storage& storage() {
    return platform::Application::instance().service<platform::Storage>();
}
}  // namespace

// The empty support file is a write test, and it must come first: loading and saving both consult
// _documents. This game's key is added after the merge, so the files are written here only if no
// copy held it already.
StorageInstalledGames::StorageInstalledGames(const std::string& gameKey) {
    _documents =
        files(DIR_DOC).write(std::string(DIRECTORY) + "/" + SUPPORT_FILE, std::string_view());
    loadInstalledGames();
    installedGamesAddThis(gameKey);
}

std::string StorageInstalledGames::filePath() {
    return std::string(DIRECTORY) + "/" + FILE_NAME;
}

platform::FileStore& StorageInstalledGames::files(int place) {
    switch (place) {
        case DIR_DOC:
            return storage().files(platform::Folder::Documents);
        case DIR_USER:
            return storage().files(platform::Folder::Home);
        default:
            return storage().files(platform::Folder::Private);
    }
}

// Earlier copies decide the order, as a key met again later is skipped. The documents test also
// stands for the home folder, which is not tried by itself.
void StorageInstalledGames::loadInstalledGames() {
    _list.clear();
    for (int place : {DIR_APP, DIR_DOC, DIR_USER}) {
        if (place != DIR_APP && !_documents) continue;
        addFromString(platform::LengthPrefixedText::read(files(place), filePath()));
    }
    addFromString(storage().store(DIRECTORY).get(STORE_ENTRY).asText());
}

// From last to first, so the newest additions of the other games come first.
void StorageInstalledGames::addFromString(const std::string& text) {
    if (text.empty()) return;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        // After the last comma the length wraps to a huge number, and substr then takes the rest
        // of the text. With "aaa,b,ccc" the pieces are aaa, b and ccc; b is too short, so an empty
        // list becomes ccc, aaa.
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (it->size() < MIN_KEY_LENGTH) continue;
        if (std::find(_list.begin(), _list.end(), *it) != _list.end()) continue;
        _list.push_back(std::move(*it));
    }
}

void StorageInstalledGames::installedGamesAddThis(const std::string& gameKey) {
    if (std::find(_list.begin(), _list.end(), gameKey) != _list.end()) return;
    _list.push_back(gameKey);
    saveInstalledGames();
}

// Merging and adding keep the keys unique, so erasing one match is enough. The copies are
// rewritten even if the key was not there.
void StorageInstalledGames::installedGamesRemoveThis(const std::string& gameKey) {
    auto it = std::find(_list.begin(), _list.end(), gameKey);
    if (it != _list.end()) _list.erase(it);
    saveInstalledGames();
}

// Joins in list order while addFromString reads backwards: a list saved as "aaa,bbb" loads as bbb,
// aaa.
std::string StorageInstalledGames::istalledGames() const {
    std::string joined;
    for (const std::string& key : _list) {
        if (!joined.empty()) joined += ',';
        joined += key;
    }
    return joined;
}

// A copy that cannot be written is logged and the remaining ones are still saved.
void StorageInstalledGames::saveInstalledGames() {
    std::string text = istalledGames();
    for (int place : {DIR_APP, DIR_DOC, DIR_USER}) {
        if (place != DIR_APP && !_documents) continue;
        if (!platform::LengthPrefixedText::write(files(place), filePath(), text))
            platform::Log::line(
                "[TallyBird] ERROR in StorageInstalledGames function saveStringFile");
    }
    storage().store(DIRECTORY).set(STORE_ENTRY, text);
}

}  // namespace tallybird
