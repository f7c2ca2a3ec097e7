/*
 * Finds asset files under two root folders and reads them as text or JSON. The roots are
 * process-wide and start from paths fixed at build time until a setter replaces them. JSON goes
 * from readJson through readText to parseJson, which turns the library's exceptions into an error
 * text with a position, so callers test an optional instead of catching.
 */
#include "platform/scene/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {
std::string& rootDir() {
  static std::string r = std::string(SLIME_SOURCE_DIR) + "/assets";
  return r;
}
std::string& generatedDir() {
  static std::string g = std::string(SLIME_BINARY_DIR) + "/generated";
  return g;
}

// Line and column (from 1) of a byte offset.
std::string lineColumn(const std::string& text, size_t offset) {
  // For the text "{", newline, space, "x", offset 3 gives 2:2: the newline resets the column to 1
  // and the space moves it to 2.
  size_t line = 1, col = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') { ++line; col = 1; } else { ++col; }
  }
  return std::to_string(line) + ":" + std::to_string(col);
}
}  // namespace

void Assets::setRoot(const std::string& dir) { rootDir() = dir; }
const std::string& Assets::root() { return rootDir(); }
void Assets::setGeneratedRoot(const std::string& dir) { generatedDir() = dir; }
const std::string& Assets::generatedRoot() { return generatedDir(); }

std::optional<std::string> Assets::find(const std::string& relative) {
  namespace fs = std::filesystem;
  // The first match wins, so a file in the asset folder hides a generated one of the same relative
  // path.
  for (const std::string* base : {&rootDir(), &generatedDir()}) {
    fs::path p = fs::path(*base) / relative;
    std::error_code ec;
    // The error_code form reports a missing or unreadable path as false instead of throwing, and a
    // directory does not count as a match.
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

bool Assets::readText(const std::string& path, std::string& out) {
  // Binary mode keeps the bytes as they are on disk. An empty file is a success with empty text.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::optional<nlohmann::json> Assets::readJson(const std::string& path, std::string& error) {
  std::string text;
  if (!readText(path, text)) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  return parseJson(text, path, error);
}

std::optional<nlohmann::json> Assets::parseJson(const std::string& text, const std::string& path, std::string& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // This handler must stay ahead of the general one below, which would also match a parse_error.
    // The library counts bytes from 1 and lineColumn takes an offset from 0, hence the
    // subtraction.
    std::string what = e.what();
    // nlohmann's message starts with its own prefix; keep the reason after the last ": ".
    size_t cut = what.find("syntax error");
    error = path + ":" + lineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + (cut == std::string::npos ? what : what.substr(cut));
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double ("1e309"): the message quotes it, which finds its place.
    std::string what = e.what();
    size_t open = what.find('\''), close = what.rfind('\'');
    std::string number = open != std::string::npos && close > open ? what.substr(open + 1, close - open - 1) : "";
    // Points at the first place where the quoted number occurs in the text, or at 1:1 when it
    // cannot be found.
    size_t at = number.empty() ? std::string::npos : text.find(number);
    error = path + ":" + lineColumn(text, at == std::string::npos ? 0 : at) + ": " +
            (number.empty() ? what : "the number " + number + " is beyond the range of a number");
    return std::nullopt;
  }
}

}  // namespace platform
