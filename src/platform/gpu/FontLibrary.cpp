/*
 * Hands out font faces by id and pixel size, opening each on first use and keeping it until
 * shutdown. An id is an index into the font list, whose slot 0 init reserves for the standard
 * font. init must come first, since face returns null until SDL_ttf has started. The library owns
 * the faces, so shutdown or another init invalidates every pointer and id given out.
 */
#include "platform/gpu/FontLibrary.h"

#include <SDL2/SDL_log.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <fstream>

namespace platform {

namespace {

// Tests only that the file opens; whether it holds a usable font shows when face opens it.
bool readable(const std::string& path) { return !path.empty() && std::ifstream(path, std::ios::binary).good(); }

}  // namespace

FontLibrary::~FontLibrary() { shutdown(); }

const std::vector<std::string>& FontLibrary::standardFontCandidates() {
  static const std::vector<std::string> candidates{
      // Bold reads best at a child's glance; fonts-dejavu-core ships it.
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
      "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
      "/System/Library/Fonts/Supplemental/Arial Bold.ttf",
      "C:/Windows/Fonts/arialbd.ttf",
  };
  return candidates;
}

std::string FontLibrary::findStandardFont() {
  const char* chosen = std::getenv("SLIME_FONT");
  // An unreadable SLIME_FONT is passed over without a message and the candidates are tried
  // instead.
  if (chosen && readable(chosen)) return chosen;
  for (const std::string& candidate : standardFontCandidates())
    if (readable(candidate)) return candidate;
  return {};
}

RenderStatus FontLibrary::init() {
  shutdown();
  if (TTF_Init() != 0) return RenderStatus::failure(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
  ttfStarted_ = true;
  defaultPath_ = findStandardFont();
  // Pushed even when no font was found, so slot 0 stays the fallback and loaded fonts start at 1.
  fonts_.push_back({defaultPath_, {}, false});
  if (defaultPath_.empty())
    return RenderStatus::failure("text: no standard font found (install fonts-dejavu-core or set SLIME_FONT)");
  return RenderStatus::success();
}

void FontLibrary::shutdown() {
  // Faces have to be closed while SDL_ttf is still running. Null ones are remembered failures to
  // open.
  for (Font& f : fonts_)
    for (auto& [size, face] : f.sizes)
      if (face) TTF_CloseFont(face);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
  ttfStarted_ = false;
}

FontId FontLibrary::load(const std::string& path, RenderStatus* status) {
  // A path already listed gets its existing id, so its opened faces are shared.
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].path == path) return {static_cast<uint32_t>(i)};
  RenderStatus result = readable(path) ? RenderStatus::success() : RenderStatus::failure("text: cannot read font " + path);
  if (status) *status = result;
  if (!result) {
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "%s; using the standard font", result.message.c_str());
    return {};
  }
  fonts_.push_back({path, {}, false});
  return {static_cast<uint32_t>(fonts_.size() - 1)};
}

TTF_Font* FontLibrary::face(FontId font, int pixelSize) {
  if (!ttfStarted_ || fonts_.empty()) return nullptr;
  // An id past the end of the list falls back to the standard font.
  Font& f = fonts_[font.value < fonts_.size() ? font.value : 0];
  if (auto it = f.sizes.find(pixelSize); it != f.sizes.end()) return it->second;
  TTF_Font* opened = f.path.empty() ? nullptr : TTF_OpenFont(f.path.c_str(), pixelSize);
  if (opened) {
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(opened, 1);
  } else if (!f.reportedFailure) {
    f.reportedFailure = true;
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "text: cannot open font '%s': %s; its text is not drawn", f.path.c_str(),
                 TTF_GetError());
  }
  // Stores a failed open as null too, so the same size is not tried again on every call. The error
  // is logged once per font, whichever size fails first.
  f.sizes.emplace(pixelSize, opened);
  return opened;
}

}  // namespace platform
