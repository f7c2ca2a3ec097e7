#pragma once
// The persistent store: integers and strings by key on SQLite. Every write is committed before the
// call returns. Absent keys read 0 or "". The ad provider keeps its records in a table of its own.

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

class Store {
 public:
  // Opens the store file (created, owner-only); a file that cannot be read is moved aside with a
  // warning and a new empty store is used. Without a usable path the store lives in memory.
  static void open(const std::string& path);
  static void close();
  static bool isOpen();
  // The per-user data folder's store file.
  static std::string defaultPath();

  static int getInt(const std::string& key, int fallback = 0);
  static std::string getString(const std::string& key, const std::string& fallback = "");
  static bool hasKey(const std::string& key);
  static void setInt(const std::string& key, int value);
  static void setString(const std::string& key, const std::string& value);
  static void deleteKey(const std::string& key);
  // Every game key, in key order.
  static std::vector<std::string> keys();

  // The ad provider's own records (consent), apart from the game's keys.
  static std::optional<std::string> getProviderRecord(const std::string& key);
  static void setProviderRecord(const std::string& key, const std::string& value);
};

}  // namespace platform
