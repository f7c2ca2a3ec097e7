// Bakes SVG pictures into a folder of disk cache entries:
//   slime_bake_pictures SPRITES_DIR LIST OUT_DIR
// LIST holds one picture a line, "PATH WIDTH HEIGHT" with PATH under SPRITES_DIR ('#' starts a
// comment). Every SVG under SPRITES_DIR also has its own size baked (asked for before drawing),
// and one that fits an atlas page its picture at the size a screen of up to 720 rows draws it
// at, which no scene changes: a picture that shows only later in play is baked too.
// A listed file that no longer exists is skipped with a note: the game draws it if it asks.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cache/DiskCache.h"
#include "platform/drawing/SpriteTextures.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/gpu/SvgPictureCache.h"

namespace fs = std::filesystem;
using platform::DiskCache;
using platform::RenderStatus;
using platform::SpriteTextures;
using platform::SvgPictureCache;
using platform::TextureAtlas;

namespace {

struct Tally {
  int pictures = 0, sizes = 0, skipped = 0;
};

void bakeOwnSizes(const fs::path& sprites, DiskCache& out, Tally& tally) {
  for (const auto& entry : fs::recursive_directory_iterator(sprites)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    int width = 0, height = 0;
    if (!SvgPictureCache::intrinsicSize(entry.path().string(), width, height, out)) continue;
    ++tally.sizes;
    if (std::max(width, height) > TextureAtlas::kMaxSide) continue;
    const SpriteTextures::SvgSize drawn = SpriteTextures::svgDrawnSize(width, height, 1, 0);
    RenderStatus status;
    SvgPictureCache::rasterizeBled(entry.path().string(), drawn.width, drawn.height, status, out);
    if (status) ++tally.pictures;
  }
}

bool bakeList(const fs::path& sprites, const fs::path& list, DiskCache& out, Tally& tally) {
  std::ifstream in(list);
  if (!in) {
    std::fprintf(stderr, "bake-pictures: cannot read %s\n", list.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string path;
    int width = 0, height = 0;
    if (!(fields >> path >> width >> height) || width <= 0 || height <= 0) {
      std::fprintf(stderr, "bake-pictures: %s: not \"PATH WIDTH HEIGHT\": %s\n", list.c_str(), line.c_str());
      return false;
    }
    const fs::path svg = sprites / path;
    if (!fs::is_regular_file(svg)) {
      std::fprintf(stderr, "bake-pictures: %s is listed but gone; skipped\n", svg.c_str());
      ++tally.skipped;
      continue;
    }
    RenderStatus status;
    SvgPictureCache::rasterizeBled(svg.string(), width, height, status, out);
    if (!status) {
      std::fprintf(stderr, "bake-pictures: %s\n", status.message.c_str());
      return false;
    }
    ++tally.pictures;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: slime_bake_pictures SPRITES_DIR LIST OUT_DIR\n");
    return 2;
  }
  const fs::path sprites = argv[1], list = argv[2], outDir = argv[3];
  DiskCache out(outDir);
  Tally tally;
  bakeOwnSizes(sprites, out, tally);
  if (!bakeList(sprites, list, out, tally)) return 1;
  std::printf("bake-pictures: %d pictures and %d sizes in %s (%d skipped)\n", tally.pictures, tally.sizes,
              outDir.c_str(), tally.skipped);
  return 0;
}
