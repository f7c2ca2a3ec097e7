#pragma once
// Fonts for UI text through SDL_ttf. The standard font is found at run time from a list of
// places where Debian (and other systems) install common fonts; SLIME_FONT overrides it.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gpu/RenderHandles.h"
#include "platform/gpu/RenderStatus.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Starts SDL_ttf and registers the standard font as FontId{0}. Fails when SDL_ttf cannot start
  // or no standard font exists; text then draws nothing (one log line) and the rest still works.
  RenderStatus init();
  void shutdown();

  FontId load(const std::string& path, RenderStatus* status = nullptr);
  // The face at a pixel size (em height), opened on first use; null if the font is unusable.
  TTF_Font* face(FontId font, int pixelSize);
  const std::string& defaultFontPath() const { return defaultPath_; }

  static const std::vector<std::string>& standardFontCandidates();
  // SLIME_FONT if it names a readable file, else the first candidate that exists; empty if none.
  static std::string findStandardFont();

 private:
  struct Font {
    std::string path;
    std::unordered_map<int, TTF_Font*> sizes;
    bool reportedFailure = false;
  };

  std::vector<Font> fonts_;
  std::string defaultPath_;
  bool ttfStarted_ = false;
};

}  // namespace platform
