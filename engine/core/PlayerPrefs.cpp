#include "engine/core/PlayerPrefs.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <type_traits>
#include <variant>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// The file holds one table: prefs(key, type, value), where type is the index of the
// value's alternative in Value (0 int, 1 float, 2 string) and value is stored as an
// SQLite integer, real or text.
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* SelectAllSql = "SELECT key, type, value FROM prefs";
constexpr const char* UpsertSql = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// An SQLite result code with the text explaining it.
struct Status {
  int code = SQLITE_OK;
  std::string message;

  bool Ok() const { return code == SQLITE_OK; }
  static Status Of(sqlite3* db) { return {sqlite3_errcode(db), sqlite3_errmsg(db)}; }
};

// Only a file that is damaged or is no preference file of ours is moved aside. Any
// other failure (no permission, a read-only folder, no file descriptors left, a busy
// or full disk) says nothing about the file, which the next run may open as it is.
bool IsDamaged(int code) {
  switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

Status Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  out.reset(raw);
  return code == SQLITE_OK ? Status{} : Status::Of(db);
}

Status Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? Status{} : Status::Of(db);
}

// Runs a statement that answers one text row (a pragma) and hands back that text.
Status QueryText(sqlite3* db, const char* sql, std::string& out) {
  Statement statement;
  Status status = Prepare(db, sql, statement);
  if (!status.Ok()) return status;
  if (sqlite3_step(statement.get()) != SQLITE_ROW) return Status::Of(db);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  out = text ? text : "";
  return {};
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

// Reads one row's value; false when the row does not hold a value of its type.
bool DecodeValue(sqlite3_stmt* row, Value& out) {
  int storage = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int64(row, 1)) {
    case 0: {
      sqlite3_int64 number = sqlite3_column_int64(row, 2);
      if (storage != SQLITE_INTEGER || number < INT_MIN || number > INT_MAX) return false;
      out = static_cast<int>(number);
      return true;
    }
    case 1:
      // SQLite stores a NaN as NULL.
      if (storage == SQLITE_NULL) {
        out = std::nanf("");
        return true;
      }
      if (storage != SQLITE_FLOAT) return false;
      out = static_cast<float>(sqlite3_column_double(row, 2));
      return true;
    case 2:
      if (storage != SQLITE_TEXT) return false;
      out = std::string(ColumnText(row, 2));
      return true;
    default:
      return false;
  }
}

Status LoadAll(sqlite3* db, Values& out) {
  Statement select;
  Status status = Prepare(db, SelectAllSql, select);
  // A readable database whose "prefs" table has other columns is someone else's.
  if (status.code == SQLITE_ERROR) return {SQLITE_NOTADB, "not a preference file: " + status.message};
  if (!status.Ok()) return status;
  int code;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key(ColumnText(select.get(), 0));
    Value value;
    if (DecodeValue(select.get(), value)) {
      out.insert_or_assign(std::move(key), std::move(value));
    } else {
      Debug::LogWarning(Str("PlayerPrefs: ignoring the unreadable value of key \"", key, "\""));
    }
  }
  return code == SQLITE_DONE ? Status{} : Status::Of(db);
}

// Opens the file, checks it and reads every key. Nothing is written to a file that
// fails the checks, so a file moved aside keeps the bytes it had.
Status OpenDatabase(const std::filesystem::path& file, Database& db, Values& out) {
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db.reset(raw);
  if (code != SQLITE_OK) return raw ? Status::Of(raw) : Status{code, sqlite3_errstr(code)};
  sqlite3_busy_timeout(raw, 2000);

  std::string text;
  Status status = QueryText(raw, "PRAGMA quick_check", text);
  if (!status.Ok()) return status;
  if (text != "ok") return {SQLITE_CORRUPT, "integrity check failed: " + text};
  if (status = Exec(raw, CreateTableSql); !status.Ok()) return status;
  if (status = LoadAll(raw, out); !status.Ok()) return status;
  // Opened for reading only (the file is write-protected): what it holds is read, and
  // nothing will be written to it.
  if (sqlite3_db_readonly(raw, "main") == 1) return {SQLITE_READONLY, "the file is read-only"};

  if (status = QueryText(raw, "PRAGMA journal_mode=WAL", text); !status.Ok()) return status;
  if (text != "wal") Debug::LogWarning(Str("PlayerPrefs: journal mode \"", text, "\" instead of WAL"));
  return Exec(raw, "PRAGMA synchronous=FULL");
}

// Renames a damaged file (and its write-ahead log) out of the way; answers the new name.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
  std::error_code ignored;
  std::filesystem::path target = file.string() + ".corrupt";
  for (int n = 1; std::filesystem::exists(target, ignored); ++n) target = Str(file.string(), ".corrupt.", n);
  std::filesystem::rename(file, target, error);
  if (error) return {};
  for (const char* suffix : {"-wal", "-journal"}) {
    std::filesystem::path sidecar = file.string() + suffix;
    if (std::filesystem::exists(sidecar, ignored)) std::filesystem::rename(sidecar, target.string() + suffix, ignored);
  }
  std::filesystem::remove(file.string() + "-shm", ignored);
  return target;
}

struct Store {
  std::recursive_mutex mutex;  // recursive: a log listener may use the store
  Values values;
  std::set<std::string, std::less<>> changed;  // set or deleted since the last save
  bool clearAll = false;                       // DeleteAll since the last save
  Database db;
  bool warnedNotOpen = false;

  void Reset() {
    db.reset();
    values.clear();
    changed.clear();
    clearAll = false;
    warnedNotOpen = false;
  }

  void Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex);
    values.insert_or_assign(std::string(key), std::move(value));
    changed.emplace(key);
  }

  template <typename T>
  T Get(std::string_view key, T defaultValue) {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
  }

  Status WriteChanges() {
    sqlite3* raw = db.get();
    Statement upsert, remove;
    Status status = Prepare(raw, UpsertSql, upsert);
    if (status.Ok()) status = Prepare(raw, DeleteSql, remove);
    if (status.Ok()) status = Exec(raw, "BEGIN IMMEDIATE");
    if (!status.Ok()) return status;
    if (clearAll) status = Exec(raw, DeleteAllSql);
    for (auto key = changed.begin(); status.Ok() && key != changed.end(); ++key) {
      auto entry = values.find(*key);
      sqlite3_stmt* statement = entry == values.end() ? remove.get() : upsert.get();
      BindText(statement, 1, *key);
      if (entry != values.end()) {
        sqlite3_bind_int(statement, 2, static_cast<int>(entry->second.index()));
        std::visit(
            [&](const auto& value) {
              using T = std::decay_t<decltype(value)>;
              if constexpr (std::is_same_v<T, int>) sqlite3_bind_int(statement, 3, value);
              if constexpr (std::is_same_v<T, float>) sqlite3_bind_double(statement, 3, value);
              if constexpr (std::is_same_v<T, std::string>) BindText(statement, 3, value);
            },
            entry->second);
      }
      if (sqlite3_step(statement) != SQLITE_DONE) status = Status::Of(raw);
      sqlite3_reset(statement);
    }
    if (status.Ok()) status = Exec(raw, "COMMIT");
    if (!status.Ok()) Exec(raw, "ROLLBACK");
    return status;
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { TheStore().Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { TheStore().Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { TheStore().Set(key, std::string(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return TheStore().Get(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return TheStore().Get(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return TheStore().Get(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  return store.values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  if (auto it = store.values.find(key); it != store.values.end()) store.values.erase(it);
  store.changed.emplace(key);
}

void PlayerPrefs::DeleteAll() {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.values.clear();
  store.changed.clear();
  store.clearAll = true;
}

bool PlayerPrefs::Save() {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  if (!store.db) {
    if (!store.warnedNotOpen) {
      store.warnedNotOpen = true;
      Debug::LogWarning("PlayerPrefs.Save: no preference file is open; changes are kept in memory only");
    }
    return false;
  }
  if (store.changed.empty() && !store.clearAll) return true;
  Status status = store.WriteChanges();
  if (!status.Ok()) {
    Debug::LogError(Str("PlayerPrefs.Save failed, changes kept for the next save: ", status.message));
    return false;
  }
  store.changed.clear();
  store.clearAll = false;
  return true;
}

bool PlayerPrefs::Open(const std::filesystem::path& file) {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.Reset();

  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    Debug::LogError(Str("PlayerPrefs: cannot create the folder of \"", file.string(), "\": ", error.message()));
    return false;
  }

  Database db;
  Values loaded;
  Status status = OpenDatabase(file, db, loaded);
  if (!status.Ok() && IsDamaged(status.code)) {
    db.reset();
    std::filesystem::path aside = MoveAside(file, error);
    if (error) {
      Debug::LogError(Str("PlayerPrefs: \"", file.string(), "\" is unreadable (", status.message,
                          ") and cannot be moved aside: ", error.message()));
      return false;
    }
    Debug::LogError(Str("PlayerPrefs: \"", file.string(), "\" is unreadable (", status.message, "); moved to \"",
                        aside.string(), "\", starting with empty preferences"));
    loaded.clear();
    status = OpenDatabase(file, db, loaded);
  }
  if (!status.Ok()) {
    // Left exactly as it is; what could be read of it is kept for this run.
    Debug::LogError(Str("PlayerPrefs: cannot open \"", file.string(), "\" for writing (", status.message,
                        "); the file is left as it is and this run keeps its preferences in memory only"));
    if ((status.code & 0xFF) == SQLITE_READONLY) store.values = std::move(loaded);
    return false;
  }
  store.db = std::move(db);
  store.values = std::move(loaded);
  return true;
}

void PlayerPrefs::Close() {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.Reset();
}

bool PlayerPrefs::IsOpen() {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  return store.db != nullptr;
}

}  // namespace engine
