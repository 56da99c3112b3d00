#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>
#include <zlib.h>

#include <optional>
#include <span>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Another process (a second copy of the game) may hold the file for a moment; waiting longer
// than this would stall a tick.
constexpr int BUSY_TIMEOUT_MS = 200;

bool damaged(int rc) {
    int primary = rc & 0xFF;
    // SQLITE_ERROR while reading our own table means the file holds something else.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// Steps a statement to its end; false on an error.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return _rc == SQLITE_OK || _rc == SQLITE_ROW || _rc == SQLITE_DONE; }
    int rc() const { return _rc; }
    sqlite3_stmt* get() { return _stmt; }

    void bind(int index, const void* data, std::size_t size) {
        if (ok()) _rc = sqlite3_bind_blob64(_stmt, index, data, size, SQLITE_TRANSIENT);
    }
    // True while there is a row to read.
    bool step() {
        if (!ok()) return false;
        _rc = sqlite3_step(_stmt);
        return _rc == SQLITE_ROW;
    }

  private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc;
};

// A stored value is a checked blob: CHECKED, a CRC-32 (big-endian) of the key and the value's
// bytes, then the value's bytes. Blobs of older versions are the value's bytes alone; they start
// with the value format's own first byte, which is never CHECKED.
constexpr std::uint8_t CHECKED = 0xC5;

std::uint32_t checksum(std::string_view key, std::span<const std::uint8_t> value) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(key.data()), uInt(key.size()));
    crc = crc32(crc, value.data(), uInt(value.size()));
    return std::uint32_t(crc);
}

Value::Bytes checkedBlob(std::string_view key, const Value& value) {
    Value::Bytes bytes = value.toBytes();
    std::uint32_t crc = checksum(key, bytes);
    Value::Bytes out{CHECKED, std::uint8_t(crc >> 24), std::uint8_t(crc >> 16),
                     std::uint8_t(crc >> 8), std::uint8_t(crc)};
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// The value of a stored blob; nothing when its checksum fails or its bytes do not read.
std::optional<Value> fromBlob(std::string_view key, std::span<const std::uint8_t> blob) {
    if (blob.empty() || blob[0] != CHECKED) return Value::fromBytes(blob);
    if (blob.size() < 5) return std::nullopt;
    std::uint32_t stored = std::uint32_t(blob[1]) << 24 | std::uint32_t(blob[2]) << 16 |
                           std::uint32_t(blob[3]) << 8 | std::uint32_t(blob[4]);
    auto bytes = blob.subspan(5);
    if (checksum(key, bytes) != stored) return std::nullopt;
    return Value::fromBytes(bytes);
}

// A path as an SQLite URI, for the read-only ways of opening a file.
std::string fileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
            static const char HEX[] = "0123456789ABCDEF";
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0xF];
        } else {
            uri += char(c);
        }
    }
    return uri + "?" + query;
}

std::string blobText(sqlite3_stmt* stmt, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

}  // namespace

KeyValueStore::KeyValueStore(std::string name, fs::path file)
    : _name(std::move(name)), _file(std::move(file)) {
    open();
    if (_state == DiskState::Open)
        load();
    else if (_state == DiskState::Corrupt)
        salvage();
    if (_state == DiskState::Closed) openReadOnly();
    if (_state == DiskState::Corrupt && !_entries.empty()) {
        // What could be read goes to a fresh file at once; the damaged one is kept aside.
        std::string why = _lastError;
        std::string aside = moveAside();
        std::size_t salvaged = _entries.size();
        open();
        if (_state == DiskState::Open) {
            for (const auto& entry : _entries) _pending.insert(entry.first);
            if (!writePending()) _state = DiskState::Closed;
        }
        Log::line("[Platform] Local store \"" + _name + "\" was damaged (" + why + "); " +
                  std::to_string(salvaged) +
                  " entries were read from it and the damaged file is "
                  "kept as \"" +
                  aside + "\"");
    } else if (_state == DiskState::Corrupt) {
        Log::line("[Platform] Local store \"" + _name + "\" could not be read (" + _lastError +
                  "); it starts empty and the next change replaces its file");
    } else if (_state == DiskState::ReadOnly) {
        Log::line("[Platform] Local store \"" + _name + "\" cannot be written (" + _lastError +
                  "); its values are read, and changes hold for this run until a write "
                  "succeeds");
    } else if (_state == DiskState::Closed) {
        Log::line("[Platform] Local store \"" + _name + "\" could not be opened (" + _lastError +
                  "); it starts empty");
    }
}

KeyValueStore::~KeyValueStore() {
    closeDatabase();
}

const Value& KeyValueStore::get(std::string_view key) const {
    static const Value none;
    auto it = _entries.find(key);
    return it == _entries.end() ? none : it->second;
}

bool KeyValueStore::contains(std::string_view key) const {
    return _entries.contains(key);
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const auto& entry : _entries) out.push_back(entry.first);
    return out;
}

bool KeyValueStore::set(std::string_view key, Value value) {
    auto it = _entries.find(key);
    if (it != _entries.end() && it->second == value && !_pending.contains(key)) return true;
    if (it == _entries.end())
        _entries.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    _pending.emplace(key);
    return commit("save \"" + std::string(key) + "\" in");
}

bool KeyValueStore::remove(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end() && !_pending.contains(key)) return true;
    if (it != _entries.end()) _entries.erase(it);
    _pending.emplace(key);
    return commit("remove \"" + std::string(key) + "\" from");
}

bool KeyValueStore::clear() {
    if (_entries.empty() && _pending.empty() && !_clearPending) return true;
    _entries.clear();
    _pending.clear();
    _clearPending = true;
    return commit("clear");
}

bool KeyValueStore::commit(const std::string& doing) {
    // A file found damaged while writing is replaced, and the write tried once more on the
    // fresh one; any other failure waits for the next change.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (ensureWritable() && writePending()) return true;
        if (_state != DiskState::Corrupt) break;
    }
    Log::line("[Platform] Could not " + doing + " local store \"" + _name + "\" (" + _lastError +
              "); the change holds for this run only until a later write succeeds");
    return false;
}

void KeyValueStore::open() {
    std::error_code ec;
    fs::create_directories(_file.parent_path(), ec);
    int rc =
        sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        _lastError = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        closeDatabase();
        _state = DiskState::Closed;
        return;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    // WAL keeps a commit to one appended, synced record; FULL syncs it before the commit
    // returns, which is what "written through at once" promises.
    const char* schema[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=FULL",
        ("CREATE TABLE IF NOT EXISTS entries (key BLOB PRIMARY KEY NOT NULL, value BLOB NOT NULL)"
         " WITHOUT ROWID"),
    };
    for (const char* sql : schema) {
        if (!execute(sql)) {
            int failed = sqlite3_extended_errcode(_db);
            closeDatabase();
            _state = damaged(failed) ? DiskState::Corrupt : DiskState::Closed;
            return;
        }
    }
    _state = DiskState::Open;
}

void KeyValueStore::openReadOnly() {
    std::error_code ec;
    if (!fs::exists(_file, ec)) return;  // nothing to read: an empty store, as before
    std::string writeError = _lastError;
    // Read-only with its journal when the folder allows that much, else the main file alone
    // (changes still in a journal that cannot be opened are not seen).
    for (const char* query : {"mode=ro", "immutable=1"}) {
        std::string uri = fileUri(_file, query);
        if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            closeDatabase();
            continue;
        }
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
        _state = DiskState::Open;
        load();
        if (_state == DiskState::Open) {
            closeDatabase();
            _state = DiskState::ReadOnly;
            _lastError = writeError;
            return;
        }
        if (_state == DiskState::Corrupt) return;
        closeDatabase();
        _state = DiskState::Closed;
    }
    _lastError = writeError;
}

void KeyValueStore::closeDatabase() {
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void KeyValueStore::scan(const char* sql, std::map<std::string, Value, std::less<>>& found,
                         int& unreadable, int& rc) {
    Statement select(_db, sql);
    while (select.step()) {
        std::string key = blobText(select.get(), 0);
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(select.get(), 1));
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1));
        auto value = fromBlob(key, std::span(data, data ? size : 0));
        if (value)
            found.insert_or_assign(std::move(key), std::move(*value));
        else
            ++unreadable;
    }
    rc = select.ok() ? SQLITE_OK : select.rc();
    if (rc != SQLITE_OK) _lastError = sqlite3_errmsg(_db);
}

void KeyValueStore::merge(std::map<std::string, Value, std::less<>>& found, int unreadable) {
    if (unreadable > 0)
        Log::line("[Platform] Local store \"" + _name + "\" skipped " + std::to_string(unreadable) +
                  " damaged entries; they read as missing");
    // Changes made while the file was out of reach win over what the file held.
    for (auto& [key, value] : found)
        if (!_pending.contains(key) && !_clearPending) _entries.insert_or_assign(key, value);
}

void KeyValueStore::load() {
    std::map<std::string, Value, std::less<>> found;
    int unreadable = 0, rc = SQLITE_OK;
    scan("SELECT key, value FROM entries ORDER BY key", found, unreadable, rc);
    if (rc != SQLITE_OK) {
        bool isDamaged = damaged(rc);
        closeDatabase();
        _state = isDamaged ? DiskState::Corrupt : DiskState::Closed;
        if (isDamaged) salvage();
        return;
    }
    merge(found, unreadable);
}

void KeyValueStore::salvage() {
    std::string why = _lastError;
    std::string uri = fileUri(_file, "mode=ro");
    if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        // A damaged page stops a scan where it lies; the rows behind it are read from the
        // other end, so only the rows on damaged pages are lost. A file cut short is refused
        // as a whole unless its schema is taken as it is; this connection only reads.
        execute("PRAGMA writable_schema=ON");
        std::map<std::string, Value, std::less<>> found;
        int unreadable = 0, rc = SQLITE_OK;
        scan("SELECT key, value FROM entries ORDER BY key", found, unreadable, rc);
        if (rc != SQLITE_OK)
            scan("SELECT key, value FROM entries ORDER BY key DESC", found, unreadable, rc);
        merge(found, unreadable);
    }
    closeDatabase();
    _lastError = why;
}

bool KeyValueStore::ensureWritable() {
    if (_state == DiskState::Open) return true;
    if (_state == DiskState::Corrupt) {
        std::string aside = moveAside();
        Log::line("[Platform] Local store \"" + _name + "\": moved the damaged file aside to \"" +
                  aside + "\" and started a fresh one");
        open();
        if (_state != DiskState::Open) return false;
        // Memory holds everything the store has; the fresh file must get all of it.
        for (const auto& entry : _entries) _pending.insert(entry.first);
        return true;
    }
    DiskState before = _state;
    open();
    if (_state == DiskState::Open) load();
    if (_state == DiskState::Closed && before == DiskState::ReadOnly) _state = DiskState::ReadOnly;
    return _state == DiskState::Open;
}

std::string KeyValueStore::moveAside() {
    closeDatabase();
    std::error_code ec;
    // Every damaged copy keeps a name of its own: a second damage must not overwrite the first.
    fs::path aside = _file;
    aside += ".corrupt";
    for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = _file;
        aside += ".corrupt-" + std::to_string(n);
    }
    fs::rename(_file, aside, ec);
    if (ec) fs::remove(_file, ec);
    // The journal files belong to the damaged database; a fresh one must not replay them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = _file;
        side += suffix;
        fs::path sideAside = aside;
        sideAside += suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, sideAside, ec);
        if (ec) fs::remove(side, ec);
    }
    return aside.filename().string();
}

bool KeyValueStore::writePending() {
    auto fail = [this]() {
        _lastError = sqlite3_errmsg(_db);
        int rc = sqlite3_extended_errcode(_db);
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT) {
            closeDatabase();
            _state = DiskState::Corrupt;
        }
        return false;
    };
    if (!execute("BEGIN IMMEDIATE")) return fail();
    if (_clearPending && !execute("DELETE FROM entries")) return fail();
    for (const std::string& key : _pending) {
        auto it = _entries.find(key);
        if (it != _entries.end()) {
            Statement upsert(_db, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)");
            Value::Bytes bytes = checkedBlob(key, it->second);
            upsert.bind(1, key.data(), key.size());
            upsert.bind(2, bytes.data(), bytes.size());
            upsert.step();
            if (upsert.rc() != SQLITE_DONE) return fail();
        } else {
            Statement erase(_db, "DELETE FROM entries WHERE key = ?");
            erase.bind(1, key.data(), key.size());
            erase.step();
            if (erase.rc() != SQLITE_DONE) return fail();
        }
    }
    if (!execute("COMMIT")) return fail();
    _pending.clear();
    _clearPending = false;
    return true;
}

bool KeyValueStore::execute(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    _lastError = sqlite3_errmsg(_db);
    return false;
}

}  // namespace platform
