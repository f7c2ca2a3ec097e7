/*
 * Keeps integers and strings by key in SQLite, through one connection held in a function-local
 * static. Opening closes the previous connection, checks the file, sorts the outcome into a kind
 * and, when no file can be used, falls back to an in-memory database. The getters and setters
 * prepare a short-lived statement on that connection, and using one before any open starts an
 * in-memory store. Writes of game keys are upserts whose result goes to the trace, and to the log
 * on failure.
 */
#include "platform/store/Store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/log/Log.h"
#include "platform/trace/Trace.h"

namespace platform {

namespace {

struct StoreState {
  sqlite3* db = nullptr;
  std::string path;
};

StoreState& storeState() {
  static StoreState s;
  return s;
}

// IF NOT EXISTS makes this harmless to run again, but it also passes over a table of another
// layout. The columns must agree with tableShapes(): a column added only here would make the fresh
// table look foreign, and each open would set it aside and start empty.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS game_keys (key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
    "CREATE TABLE IF NOT EXISTS provider_records (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Owns one prepared statement. When preparing fails, stmt_ stays null, the binds do nothing and
// step() returns SQLITE_ERROR, so callers only need to look at the result of step().
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      Log::error(std::string("store: cannot prepare statement: ") + sqlite3_errmsg(db));
      stmt_ = nullptr;
    }
  }
  // Finalizing null is a no-op. A statement must be gone before its connection closes, or
  // sqlite3_close refuses with SQLITE_BUSY.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  Statement& bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound and
    // destroyed before step().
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

// The columns the game's tables have: name, declared type, NOT NULL, place in the primary key.
struct Column {
  const char* name;
  const char* type;
  int notNull;
  int primaryKey;
};
struct TableShape {
  const char* name;
  std::vector<Column> columns;
};
// Column order matters, because tableState compares by position. The key has notNull 0 although it
// is the primary key: SQLite does not imply NOT NULL for a TEXT primary key.
const std::vector<TableShape>& tableShapes() {
  static const std::vector<TableShape> shapes = {
      {"game_keys", {{"key", "TEXT", 0, 1}, {"int_value", "INTEGER", 0, 0}, {"text_value", "TEXT", 0, 0}}},
      {"provider_records", {{"key", "TEXT", 0, 1}, {"value", "TEXT", 1, 0}}},
  };
  return shapes;
}

// Copies the text, since SQLite's pointer is valid only until the statement steps again or is
// finalized. NULL becomes "", as a std::string cannot be built from a null pointer.
std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Absent, of the game's own shape, or of some other shape.
enum class TableState { Absent, Ours, Foreign };

TableState tableState(sqlite3* db, const TableShape& shape) {
  Statement info(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1);");
  info.bind(1, std::string(shape.name));
  size_t seen = 0;
  bool same = info.ok();
  int rc = SQLITE_ROW;
  while (same && (rc = info.step()) == SQLITE_ROW) {
    // A column beyond the expected ones makes the table foreign, and stopping here keeps the index
    // in range.
    if (seen >= shape.columns.size()) { same = false; break; }
    const Column& c = shape.columns[seen++];
    same = columnText(info.raw(), 0) == c.name && columnText(info.raw(), 1) == c.type &&
           sqlite3_column_int(info.raw(), 2) == c.notNull && sqlite3_column_int(info.raw(), 3) == c.primaryKey;
  }
  // The loop also ends on an error. Without this test, a failure on the first step would pass for
  // an absent table.
  if (same && rc != SQLITE_DONE) same = false;
  if (same && seen == 0) return TableState::Absent;
  return same && seen == shape.columns.size() ? TableState::Ours : TableState::Foreign;
}

// quick_check answers with the single row "ok" when it finds nothing wrong, and with descriptions
// of the problems otherwise.
bool intact(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check;");
  return check.ok() && check.step() == SQLITE_ROW && columnText(check.raw(), 0) == "ok";
}

// What opening a file found.
struct Opened {
  // Set only for Usable and ReadOnly; the other kinds have closed their handle. Store::open takes
  // over ownership.
  sqlite3* db = nullptr;
  enum Kind { Usable, ReadOnly, ReadOnlyWithoutTables, Unreadable, NotOpened } kind = NotOpened;
  std::string repaired;  // tables of another shape set aside inside the file, by name
};

std::string stampNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Tables of another shape (an older or foreign writer) are renamed inside the file, kept for
// anyone who wants them, and the game's own are made fresh; the game's other table stays.
bool repairForeignTables(sqlite3* db, std::string& repaired) {
  for (const TableShape& shape : tableShapes()) {
    // The schema has already run by now, so a missing table has been created and what is left to
    // find is a table of another layout.
    if (tableState(db, shape) != TableState::Foreign) continue;
    std::string aside = std::string(shape.name) + "_foreign_" + stampNow();
    std::string sql = std::string("ALTER TABLE ") + shape.name + " RENAME TO \"" + aside + "\";";
    // A failed rename makes openChecked report the file as Unreadable, which leads Store::open to
    // move the whole file aside.
    if (!exec(db, sql.c_str())) return false;
    repaired += (repaired.empty() ? "" : ", ") + std::string(shape.name) + " (kept as " + aside + ")";
  }
  // Creates the tables whose names the renames have just freed; it does nothing for the ones that
  // stayed.
  return exec(db, kSchema);
}

// Opens and checks the file.
Opened openChecked(const std::string& path) {
  Opened o;
  // READWRITE still opens a write-protected file, but read-only, which is why sqlite3_db_readonly
  // is asked further down.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &o.db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(o.db);
    o.db = nullptr;
    return o;
  }
  // Waits up to 2000 ms for another connection's lock instead of failing at once, because a failed
  // statement below makes the file count as Unreadable.
  sqlite3_busy_timeout(o.db, 2000);
  // FULL synchronous with a rollback journal: a write that returned survives a crash or power cut.
  bool ok = exec(o.db, "PRAGMA journal_mode=DELETE;") && exec(o.db, "PRAGMA synchronous=FULL;") && intact(o.db);
  if (ok && sqlite3_db_readonly(o.db, "main") == 1) {
    // Read-only media or a newer writer's file: read what is there, change nothing.
    bool ours = true;
    // Nothing can be created or renamed in a read-only file, so both tables must already have the
    // right layout.
    for (const TableShape& shape : tableShapes()) ours = ours && tableState(o.db, shape) == TableState::Ours;
    o.kind = ours ? Opened::ReadOnly : Opened::ReadOnlyWithoutTables;
    if (!ours) {
      sqlite3_close(o.db);
      o.db = nullptr;
    }
    return o;
  }
  // The order matters: the schema fills in absent tables first, then the repair replaces those of
  // another layout.
  ok = ok && exec(o.db, kSchema) && repairForeignTables(o.db, o.repaired);
  if (!ok) {
    sqlite3_close(o.db);
    o.db = nullptr;
    o.kind = Opened::Unreadable;
    return o;
  }
  o.kind = Opened::Usable;
  return o;
}

Opened openOwnerOnly(const std::string& path) {
  // Created owner-only before SQLite touches it.
  mode_t old = umask(077);
  Opened o = openChecked(path);
  // The mask belongs to the whole process, so it is put back at once; files created elsewhere
  // would otherwise become owner-only too.
  umask(old);
  return o;
}

// The stamp counts whole seconds, so a second move within the same second needs a suffix:
// ".broken-100", then ".broken-100-1", then ".broken-100-2".
std::string asideName(const std::string& path) {
  std::string base = path + ".broken-" + stampNow();
  std::string name = base;
  std::error_code ec;
  for (int i = 1; std::filesystem::exists(name, ec); ++i) name = base + "-" + std::to_string(i);
  return name;
}

// A write that did not reach the file is traced as failed, with the reason, and logged.
void traceWrite(sqlite3* db, int rc, const std::string& key, const nlohmann::json& value) {
  if (rc == SQLITE_DONE) {
    Trace::emit("store", {{"key", key}, {"value", value}});
    return;
  }
  // sqlite3_errmsg describes the latest call on the connection, so it is copied before anything
  // else can use the store.
  std::string reason = db ? sqlite3_errmsg(db) : "no store";
  Log::error("store: cannot write " + key + ": " + reason);
  Trace::emit("store", {{"key", key}, {"value", value}, {"failed", true}, {"error", reason}});
}

}  // namespace

std::string Store::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path dir;
  // An empty variable counts as unset. With only HOME=/home/a the result is
  // /home/a/.local/share/slime/store.sqlite.
  if (xdg && *xdg) dir = xdg;
  else if (home && *home) dir = std::filesystem::path(home) / ".local" / "share";
  else return ":memory:";
  dir /= "slime";
  // A failure to create the folder is not reported here; opening the file then fails and
  // Store::open falls back to memory with a warning.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (dir / "store.sqlite").string();
}

void Store::open(const std::string& path) {
  close();
  StoreState& s = storeState();
  s.path = path;
  if (path.empty()) Log::warning("store: no file named; values will not survive this run");
  // An in-memory store has no file to protect, repair or move aside, so it skips the steps below.
  if (path.empty() || path == ":memory:") {
    s.db = openChecked(":memory:").db;
    return;
  }
  Opened o = openOwnerOnly(path);
  // Only a file of our own is moved aside: never a device or anything else the system owns.
  if (o.kind == Opened::Unreadable && std::filesystem::is_regular_file(path)) {
    std::string aside = asideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      Log::warning("store: " + path + " could not be read and could not be moved aside (" + ec.message() +
                   "); it is left as it is and values will not survive this run");
    } else {
      // SQLite finds these companion files by name. A journal left from the old file could be
      // rolled back into the new one.
      for (const char* suffix : {"-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
      Log::warning("store: " + path + " could not be read; moved aside to " + aside + ", starting with an empty store");
      // If this second attempt fails too, o.db is null and the in-memory fallback below takes
      // over.
      o = openOwnerOnly(path);
    }
  } else if (o.kind == Opened::ReadOnly) {
    Log::warning("store: " + path + " is read-only; its values are read, changes will not survive this run");
  } else if (o.kind == Opened::ReadOnlyWithoutTables) {
    Log::warning("store: " + path + " is read-only and holds no store of this game; it is left as it is and values will not survive this run");
  } else if (!o.repaired.empty()) {
    Log::warning("store: " + path + " had tables of another layout: " + o.repaired + "; those start empty");
  } else if (!o.db && o.kind != Opened::Unreadable) {
    Log::warning("store: cannot open " + path + "; values will not survive this run");
  }
  s.db = o.db;
  // The umask affects only files being created; this narrows the mode of one that already existed.
  if (s.db && o.kind == Opened::Usable && std::filesystem::is_regular_file(path)) chmod(path.c_str(), 0600);
  if (!s.db) {
    // An unreadable path that is not a regular file is not moved aside above, and the last branch
    // there excludes it, so its warning is given here.
    if (o.kind == Opened::Unreadable && !std::filesystem::is_regular_file(path))
      Log::warning("store: cannot open " + path + "; values will not survive this run");
    s.db = openChecked(":memory:").db;
  }
}

// May be called repeatedly. Closing an in-memory store discards its values.
void Store::close() {
  StoreState& s = storeState();
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
}

bool Store::isOpen() { return storeState().db != nullptr; }

namespace {
// Lets the accessors work before any open. Values stored this way are lost when Store::open is
// called later, since it closes this connection first.
sqlite3* db() {
  if (!storeState().db) Store::open(":memory:");
  return storeState().db;
}
}  // namespace

// A key that holds a string has a NULL int_value and so counts as absent: after setString("a",
// "5"), getInt("a", 3) returns 3.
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

// True for a key of either type, so it can be true while getInt or getString returns its fallback.
bool Store::hasKey(const std::string& key) {
  Statement q(db(), "SELECT 1 FROM game_keys WHERE key = ?1;");
  q.bind(1, key);
  return q.step() == SQLITE_ROW;
}

// Setting one column clears the other, so a key holds one type at a time and the last write
// decides which.
void Store::setInt(const std::string& key, int value) {
  Statement q(db(), "INSERT INTO game_keys(key, int_value, text_value) VALUES(?1, ?2, NULL) "
                    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL;");
  q.bind(1, key).bind(2, value);
  // q is finalized only after traceWrite returns, so the error text still belongs to this step.
  traceWrite(db(), q.step(), key, value);
}

void Store::setString(const std::string& key, const std::string& value) {
  Statement q(db(), "INSERT INTO game_keys(key, int_value, text_value) VALUES(?1, NULL, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET text_value = excluded.text_value, int_value = NULL;");
  q.bind(1, key).bind(2, value);
  traceWrite(db(), q.step(), key, value);
}

void Store::deleteKey(const std::string& key) {
  Statement q(db(), "DELETE FROM game_keys WHERE key = ?1;");
  q.bind(1, key);
  q.step();
}

std::vector<std::string> Store::keys() {
  std::vector<std::string> out;
  // SQLite's default collation compares bytes, so "B" sorts before "a".
  Statement q(db(), "SELECT key FROM game_keys ORDER BY key;");
  while (q.step() == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q.raw(), 0)));
  return out;
}

// An empty record comes back as "", distinct from nullopt for an absent one.
std::optional<std::string> Store::getProviderRecord(const std::string& key) {
  Statement q(db(), "SELECT value FROM provider_records WHERE key = ?1;");
  q.bind(1, key);
  if (q.step() != SQLITE_ROW || sqlite3_column_type(q.raw(), 0) == SQLITE_NULL) return std::nullopt;
  return columnText(q.raw(), 0);
}

void Store::setProviderRecord(const std::string& key, const std::string& value) {
  Statement q(db(), "INSERT INTO provider_records(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value;");
  q.bind(1, key).bind(2, value);
  // Unlike the game's setters, this emits no trace line, and its log line names neither the key
  // nor the value.
  if (q.step() != SQLITE_DONE) Log::error(std::string("store: cannot write a provider record: ") + sqlite3_errmsg(db()));
}

}  // namespace platform
