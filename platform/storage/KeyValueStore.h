#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

struct sqlite3;

namespace platform {

// One named local store of Values ("tbEU", "localization", "TallyBird_data"), kept in its own
// SQLite database. The whole store is read at opening and held in memory, so reads cost no disk
// access; every change is written through at once in a transaction, so a crash leaves either the
// old or the new value, never a mix.
//
// Failures never reach the game as errors, and damage loses only what is damaged:
// - every value is stored with a checksum of its key and bytes; a value whose checksum fails
//   reads as missing (one log line). Values of older files, without checksums, still read.
// - a damaged file gives up the rows that can still be read (read from both ends around the
//   damage); they go to a fresh file at once and the damaged one is kept as "<file>.corrupt"
//   (then "<file>.corrupt-2", ...: no copy overwrites another). A file with nothing readable
//   opens empty and is moved aside by the next change.
// - a file that cannot be opened for writing (read-only folder, full disk) is read read-only.
// A change that cannot be written stays in memory for this run, is logged, and is written again
// with the next change that succeeds.
class KeyValueStore {
  public:
    KeyValueStore(std::string name, std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::string& name() const { return _name; }
    const std::filesystem::path& file() const { return _file; }

    // An empty Value when the key is not there.
    const Value& get(std::string_view key) const;
    bool contains(std::string_view key) const;
    std::vector<std::string> keys() const;

    // Each returns true when the store on disk holds the change afterwards.
    bool set(std::string_view key, Value value);
    bool remove(std::string_view key);
    bool clear();

  private:
    // ReadOnly: the values were read, the file is closed and not writable for now.
    enum class DiskState { Closed, Open, Corrupt, ReadOnly };
    void open();
    void openReadOnly();
    void closeDatabase();
    bool prepareSchema();
    void load();
    // Reads what can still be read of a damaged file into memory.
    void salvage();
    void scan(const char* sql, std::map<std::string, Value, std::less<>>& found, int& unreadable,
              int& rc);
    void merge(std::map<std::string, Value, std::less<>>& found, int unreadable);
    bool ensureWritable();
    // The name the damaged file now has.
    std::string moveAside();
    bool writePending();
    bool commit(const std::string& doing);
    bool execute(const char* sql);
    void logFailure(std::string_view doing);

    std::string _name;
    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    DiskState _state = DiskState::Closed;
    std::map<std::string, Value, std::less<>> _entries;
    // Keys whose memory state the disk does not hold yet (set or removed).
    std::set<std::string, std::less<>> _pending;
    // Set by clear() until the disk has dropped every entry too.
    bool _clearPending = false;
    std::string _lastError;
};

}  // namespace platform
