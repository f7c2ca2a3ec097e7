#pragma once
// The command line of the game executable, shared by the services that read a part of it.

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AdsMode { Watch, Skip, Never };
// How a headless run meets the parental gate: passed or failed at once, or shown and answered.
enum class GateMode { Ask, Pass, Fail };

struct LaunchOptions {
  // Bounds that keep every run finite: the longest game time a run may ask for and the smallest
  // frame step (a wait's frames are its seconds over the step).
  static constexpr double kMaxRunSeconds = 86400;
  static constexpr double kMinFrameStep = 0.0001;

  bool headless = false;
  bool dumpDefaults = false;  // print every component type's field defaults (for the scene formatter) and end
  std::optional<std::string> scene;
  std::optional<std::string> script;
  std::optional<std::string> trace;
  std::optional<std::string> store;
  std::optional<std::string> assets;
  std::optional<std::string> screenshot;
  double screenshotAt = 0;
  bool drawEveryFrame = false;  // headless: draw each frame off screen, as a window would
  double dt = 1.0 / 60.0;
  unsigned seed = 1;
  std::optional<double> seconds;
  AdsMode ads = AdsMode::Watch;
  GateMode gate = GateMode::Ask;
  bool mute = false;  // music and sound effects silent for this run, whatever the settings say
  int screenWidth = 1280;
  int screenHeight = 720;
  bool fps = false;  // print frame-time figures when the run ends
  std::optional<std::string> listPictures;  // append each SVG picture asked for, with its size (what the build bakes)

  // False with a message for a bad command line.
  bool parse(const std::vector<std::string>& args, std::string& error);
  static std::string usage();
  static LaunchOptions& current();
};

}  // namespace platform
