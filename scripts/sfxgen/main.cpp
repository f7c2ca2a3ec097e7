// sfxgen: synthesises every sound of the game from the clip table, at build time.
//   sfxgen CLIPS.json OUT_DIR [NAME...]
// With names, only those clips are written (handy while tuning a recipe); without, every clip is
// written and WAV files in OUT_DIR that the table no longer names are removed.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ClipTable.h"
#include "platform/audio/WavCodec.h"

namespace fs = std::filesystem;

namespace {

void removeStaleClips(const fs::path& dir, const std::set<std::string>& names) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".wav" && !names.contains(entry.path().stem().string())) fs::remove(entry.path());
  }
}

int run(const fs::path& tablePath, const fs::path& outDir, const std::set<std::string>& only) {
  const sfxgen::ClipTable table = sfxgen::loadClipTable(tablePath);
  fs::create_directories(outDir);
  std::set<std::string> names;
  double seconds = 0.0;
  std::uintmax_t bytes = 0;
  for (const auto& clip : table.clips) {
    names.insert(clip.name);
    if (!only.empty() && !only.contains(clip.name)) continue;
    sfxgen::Signal samples = sfxgen::renderClip(clip, table.rate);
    seconds += static_cast<double>(samples.size()) / table.rate;
    const fs::path file = outDir / (clip.name + ".wav");
    platform::writeWavFile(file, platform::WavData{table.rate, 1, std::move(samples)});
    bytes += fs::file_size(file);
  }
  for (const auto& name : only) {
    if (!names.contains(name)) throw std::runtime_error("no clip named \"" + name + "\" in " + tablePath.string());
  }
  if (only.empty()) removeStaleClips(outDir, names);
  std::printf("sfxgen: %zu clips, %.1f s of sound, %ju KiB in %s\n", only.empty() ? names.size() : only.size(), seconds,
              bytes / 1024, outDir.string().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sfxgen CLIPS.json OUT_DIR [NAME...]\n");
    return 2;
  }
  try {
    return run(argv[1], argv[2], std::set<std::string>(argv + 3, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sfxgen: %s\n", e.what());
    return 1;
  }
}
