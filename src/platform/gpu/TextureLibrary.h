#pragma once
// Every texture the device draws with, handed out as TextureId. Files are loaded once per path
// (and per size, for SVG); a file that cannot be loaded logs one line and gives no texture, so
// the item shows as its plain colour. Small static pictures share atlas pages (see
// TextureAtlas); a texture's region() says where in its GL texture it lies.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gpu/RenderHandles.h"
#include "platform/gpu/RenderStatus.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/TextureAtlas.h"

namespace platform {

class TextureLibrary {
 public:
  // Needs a current GL context: makes the built-in white texel and soft particle dot.
  void init();
  void clear();

  TextureId loadPng(const std::string& path, RenderStatus* status = nullptr);
  // mipmaps false: no smaller copies, for a picture drawn at about the size it shows (nor packed).
  TextureId loadSvg(const std::string& path, int width, int height, RenderStatus* status = nullptr, bool mipmaps = true);
  // A picture that never changes: packed into an atlas page when small enough.
  TextureId createPacked(const Image& image);
  // A texture of its own, whose contents update() may replace (a picture the game paints into).
  TextureId create(const Image& image, bool mipmaps = true);
  void update(TextureId id, const Image& image);
  // Replaces one rectangle (pixels, top row 0) of a texture of its own with the same part of
  // image, which has the texture's size; no smaller copies are made again.
  void updateRegion(TextureId id, const Image& image, int x, int y, int width, int height);
  void release(TextureId id);
  // Deletes the textures released since the last frame; call as a frame starts.
  void prepareForFrame() {
    retired_.clear();
    atlas_.prepareForFrame();
  }

  // The GL name to bind: the white texel for "no texture" or an unknown id.
  GLuint glName(TextureId id) const;
  // Where the texture lies in that GL texture, in texture coordinates with the top row at y.
  DrawRect region(TextureId id) const;
  // The picture's own size in pixels.
  Vec2 size(TextureId id) const;
  // Changes whenever the texture's pixels may have: made, updated, a region updated. Never the
  // same for two different contents, even across a released and reused id; 0 for no texture.
  uint64_t revision(TextureId id) const;
  TextureId softDot() const { return softDot_; }
  size_t atlasPageCount() const { return atlas_.pageCount(); }

 private:
  struct Entry {
    Texture own;            // valid for textures of their own
    int page = -1;          // atlas page otherwise
    int atlasX = 0, atlasY = 0;  // where in the page
    DrawRect region{0, 0, 1, 1};  // of a texture of its own
    int width = 0, height = 0;
    uint64_t revision = 0;
    bool used = false;
  };

  Entry* find(TextureId id);
  const Entry* find(TextureId id) const;
  TextureId store(Entry entry);
  TextureId remember(const std::string& key, TextureId id);
  uint64_t nextRevision() { return ++revisions_; }
  TextureId loadImage(const std::string& key, Image image, const RenderStatus& loaded, RenderStatus* status,
                      bool mipmaps = true);

  std::vector<Entry> entries_;
  std::vector<Texture> retired_;
  std::vector<uint32_t> freeEntries_;
  std::unordered_map<std::string, TextureId> byKey_;
  TextureAtlas atlas_;
  std::vector<uint8_t> regionScratch_;  // rows of a region on their way to the device
  Texture white_;
  TextureId softDot_;
  uint64_t revisions_ = 0;  // not reset by clear(): a revision is never handed out twice
};

}  // namespace platform
