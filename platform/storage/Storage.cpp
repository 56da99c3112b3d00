#include "platform/storage/Storage.h"

#include <cstdint>
#include <system_error>

#include "platform/storage/DesktopFolders.h"
#include "platform/storage/EarlierFiles.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Kept short of the usual 255-byte limit on a file name, with room for the journal suffixes.
constexpr std::size_t MAX_FILE_STEM = 200;
constexpr const char* STORE_FOLDER = "localStore";
constexpr const char* STORE_SUFFIX = ".kvdb";

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

Storage::Storage(Application& app) {
    const fs::path& root = app.device().storageRoot;
    if (!root.empty()) {
        _folders[0] = root / "private";
        _folders[1] = root / "documents";
        _folders[2] = root / "home";
    } else {
        const std::string& id = app.device().applicationId;
        _folders[0] = DesktopFolders::application(id);
        _folders[1] = DesktopFolders::sharedDocuments(id);
        _folders[2] = DesktopFolders::sharedHome(id);
        // The maker's promotion client of earlier builds kept these in the user's documents
        // and home folders.
        EarlierFiles::moveOnce(
            DesktopFolders::earlierDocuments(), _folders[1],
            {"tallybirdmoreApps", "tallybird/interstitialAds", "tallybirdinstalledList"});
        EarlierFiles::moveOnce(DesktopFolders::home(), _folders[2], {"tallybirdinstalledList"});
    }
    for (int i = 0; i < 3; ++i) _files[i] = std::make_unique<FileStore>(_folders[i]);
}

Storage::~Storage() {
    if (_opener.joinable()) _opener.join();
}

void Storage::openAhead(std::vector<std::string> names) {
    adoptAhead();
    std::erase_if(names, [this](const std::string& name) { return _stores.contains(name); });
    if (names.empty()) return;
    std::vector<std::pair<std::string, fs::path>> files;
    for (std::string& name : names) {
        fs::path file = _folders[0] / STORE_FOLDER / fileNameOf(name);
        files.emplace_back(std::move(name), std::move(file));
    }
    _ahead.clear();
    _ahead.resize(files.size());
    try {
        _opener = std::thread([this, files = std::move(files)] {
            for (std::size_t i = 0; i < files.size(); ++i) {
                try {
                    _ahead[i] = std::make_unique<KeyValueStore>(files[i].first, files[i].second);
                } catch (const std::exception&) {
                    // Left to open on first use, where whatever went wrong is met as before.
                }
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: each store opens on first use, as without opening ahead.
        _ahead.clear();
    }
}

void Storage::adoptAhead() {
    if (!_opener.joinable()) return;
    _opener.join();
    for (auto& made : _ahead) {
        if (!made) continue;
        std::string name = made->name();
        _stores.try_emplace(std::move(name), std::move(made));
    }
    _ahead.clear();
}

KeyValueStore& Storage::store(std::string_view name) {
    adoptAhead();
    auto it = _stores.find(name);
    if (it != _stores.end()) return *it->second;
    fs::path file = _folders[0] / STORE_FOLDER / fileNameOf(name);
    auto made = std::make_unique<KeyValueStore>(std::string(name), file);
    return *_stores.emplace(std::string(name), std::move(made)).first->second;
}

fs::path Storage::folder(Folder which) const {
    return _folders[static_cast<int>(which)];
}

FileStore& Storage::files(Folder which) {
    return *_files[static_cast<int>(which)];
}

std::string Storage::fileNameOf(std::string_view storeName) {
    // Letters, digits, "-" and "_" stay; every other byte becomes %XX, so two names never share
    // a file and no name can reach outside the store folder.
    static const char* HEX = "0123456789ABCDEF";
    std::string stem;
    for (unsigned char c : storeName) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_';
        if (plain) {
            stem += static_cast<char>(c);
        } else {
            stem += '%';
            stem += HEX[c >> 4];
            stem += HEX[c & 0xF];
        }
    }
    // "%" alone cannot come from any other name, and keeps the empty name's file visible.
    if (stem.empty()) stem.push_back('%');
    if (stem.size() > MAX_FILE_STEM) {
        // A long name keeps its start for people looking at the folder, and its hash tells it
        // apart from other names with the same start.
        std::string hash;
        for (std::uint64_t h = fnv1a(storeName), i = 0; i < 16; ++i, h >>= 4) hash += HEX[h & 0xF];
        stem = stem.substr(0, MAX_FILE_STEM - 17) + "~" + hash;
    }
    return stem + STORE_SUFFIX;
}

}  // namespace platform
