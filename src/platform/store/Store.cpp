#include "platform/store/Store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/trace/Trace.h"

namespace platform {

namespace {

struct StoreState {
  sqlite3* db = nullptr;
  std::string path;
};

StoreState& st() {
  static StoreState s;
  return s;
}

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS game_keys (key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
    "CREATE TABLE IF NOT EXISTS provider_records (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      Log::error(std::string("store: cannot prepare statement: ") + sqlite3_errmsg(db));
      stmt_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  Statement& bind(int i, const std::string& v) {
    if (stmt_) sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int i, int v) {
    if (stmt_) sqlite3_bind_int(stmt_, i, v);
    return *this;
  }
  Statement& bindNull(int i) {
    if (stmt_) sqlite3_bind_null(stmt_, i);
    return *this;
  }
  int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  sqlite3_stmt* raw() { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Opens and checks the file; null when it is not a usable store.
sqlite3* openChecked(const std::string& path) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  // FULL synchronous with a rollback journal: a write that returned survives a crash or power cut.
  bool ok = exec(db, "PRAGMA journal_mode=DELETE;") && exec(db, "PRAGMA synchronous=FULL;") && exec(db, kSchema);
  if (ok) {
    Statement check(db, "PRAGMA quick_check;");
    ok = check.ok() && check.step() == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.raw(), 0))) == "ok";
  }
  if (!ok) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

std::string asideName(const std::string& path) {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(now).count();
  std::string base = path + ".broken-" + std::to_string(stamp);
  std::string name = base;
  for (int i = 1; std::filesystem::exists(name); ++i) name = base + "-" + std::to_string(i);
  return name;
}

void traceWrite(const std::string& key, const nlohmann::json& value) { Trace::emit("store", {{"key", key}, {"value", value}}); }

}  // namespace

std::string Store::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path dir;
  if (xdg && *xdg) dir = xdg;
  else if (home && *home) dir = std::filesystem::path(home) / ".local" / "share";
  else return ":memory:";
  dir /= "slime";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (dir / "store.sqlite").string();
}

void Store::open(const std::string& path) {
  close();
  StoreState& s = st();
  s.path = path;
  bool inMemory = path == ":memory:";
  if (!inMemory) {
    // Created owner-only before SQLite touches it.
    mode_t old = umask(077);
    s.db = openChecked(path);
    umask(old);
    // Only a file of our own is moved aside: never a device or anything else the system owns.
    if (!s.db && std::filesystem::is_regular_file(path)) {
      std::string aside = asideName(path);
      std::error_code ec;
      std::filesystem::rename(path, aside, ec);
      for (const char* suffix : {"-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
      Log::warning("store: " + path + " could not be read; moved aside to " + aside + ", starting with an empty store");
      old = umask(077);
      s.db = openChecked(path);
      umask(old);
    }
    if (s.db && std::filesystem::is_regular_file(path)) chmod(path.c_str(), 0600);
  }
  if (!s.db) {
    if (!inMemory) Log::warning("store: cannot open " + path + "; values will not survive this run");
    s.db = openChecked(":memory:");
  }
}

void Store::close() {
  StoreState& s = st();
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
}

bool Store::isOpen() { return st().db != nullptr; }

namespace {
sqlite3* db() {
  if (!st().db) Store::open(":memory:");
  return st().db;
}
}  // namespace

int Store::getInt(const std::string& key, int fallback) {
  Statement q(db(), "SELECT int_value FROM game_keys WHERE key = ?1 AND int_value IS NOT NULL;");
  q.bind(1, key);
  if (q.step() != SQLITE_ROW) return fallback;
  return sqlite3_column_int(q.raw(), 0);
}

std::string Store::getString(const std::string& key, const std::string& fallback) {
  Statement q(db(), "SELECT text_value FROM game_keys WHERE key = ?1 AND text_value IS NOT NULL;");
  q.bind(1, key);
  if (q.step() != SQLITE_ROW) return fallback;
  const unsigned char* text = sqlite3_column_text(q.raw(), 0);
  return text ? std::string(reinterpret_cast<const char*>(text)) : fallback;
}

bool Store::hasKey(const std::string& key) {
  Statement q(db(), "SELECT 1 FROM game_keys WHERE key = ?1;");
  q.bind(1, key);
  return q.step() == SQLITE_ROW;
}

void Store::setInt(const std::string& key, int value) {
  Statement q(db(), "INSERT INTO game_keys(key, int_value, text_value) VALUES(?1, ?2, NULL) "
                    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL;");
  q.bind(1, key).bind(2, value);
  if (q.step() != SQLITE_DONE) Log::error("store: cannot write " + key + ": " + sqlite3_errmsg(db()));
  traceWrite(key, value);
}

void Store::setString(const std::string& key, const std::string& value) {
  Statement q(db(), "INSERT INTO game_keys(key, int_value, text_value) VALUES(?1, NULL, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET text_value = excluded.text_value, int_value = NULL;");
  q.bind(1, key).bind(2, value);
  if (q.step() != SQLITE_DONE) Log::error("store: cannot write " + key + ": " + sqlite3_errmsg(db()));
  traceWrite(key, value);
}

void Store::deleteKey(const std::string& key) {
  Statement q(db(), "DELETE FROM game_keys WHERE key = ?1;");
  q.bind(1, key);
  q.step();
}

std::vector<std::string> Store::keys() {
  std::vector<std::string> out;
  Statement q(db(), "SELECT key FROM game_keys ORDER BY key;");
  while (q.step() == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q.raw(), 0)));
  return out;
}

std::optional<std::string> Store::getProviderRecord(const std::string& key) {
  Statement q(db(), "SELECT value FROM provider_records WHERE key = ?1;");
  q.bind(1, key);
  if (q.step() != SQLITE_ROW) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(sqlite3_column_text(q.raw(), 0)));
}

void Store::setProviderRecord(const std::string& key, const std::string& value) {
  Statement q(db(), "INSERT INTO provider_records(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value;");
  q.bind(1, key).bind(2, value);
  if (q.step() != SQLITE_DONE) Log::error(std::string("store: cannot write a provider record: ") + sqlite3_errmsg(db()));
}

}  // namespace platform
