// The colouring activity: brushes, and saving the picture of the painted slime.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../slime_body/SlimeWorld.h"
#include "../support/LogCapture.h"
#include "../support/TestWorld.h"
#include "../support/TraceCapture.h"
#include "lab/SlimeColoring.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/runner/LaunchOptions.h"
#include "shell/SlimePalette.h"

using namespace platform;
using testing_support::LogCapture;
using testing_support::TempDir;
using testing_support::TraceCapture;

namespace {

// Warnings of the activity itself (the test has no sound manager, which warns on its own).
int warningsFrom(const LogCapture& log) {
  int n = 0;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; each hit adds one.
  for (auto& t : log.texts(LogLevel::Warning)) n += t.rfind("SlimeColoring", 0) == 0;
  return n;
}

// A painter on the camera, a small paintable ball and the activity that joins them, with two
// colours and two sizes so that an index past the end is easy to reach. Tests change the
// process-wide launch options to steer where pictures go, so the fixture copies them first and
// puts them back at the end.
class Coloring : public SlimeWorld {
 protected:
  Coloring() : options_(LaunchOptions::current()) {
    painter = camera->gameObject().addComponent<TexturePainter>();
    GameObject& slime = slimeBall("slime", {0, 0, 0}, "PaintSlime");
    slime.addComponent<MeshRenderer>()->setSharedMaterial(SlimePalette::material(11));
    surface = slime.addComponent<PaintableSurface>();
    // Small enough to address by hand: pixel 16, 16 is the middle and 0, 0 a corner.
    surface->resolution = 32;
    GameObject& o = world().createObject("SlimeColoring");
    coloring = o.addComponent<SlimeColoring>();
    coloring->painter = Ref<TexturePainter>(painter);
    coloring->surface = Ref<PaintableSurface>(surface);
    coloring->colors = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    coloring->sizes = {0.02f, 0.1f};
    LaunchOptions::current().headless = true;  // pictures go next to the store
    frame();
  }
  // Runs even when an assert ends a test early, so a store path in a deleted temporary folder does
  // not reach later tests.
  ~Coloring() override { LaunchOptions::current() = options_; }
  TexturePainter* painter = nullptr;
  PaintableSurface* surface = nullptr;
  SlimeColoring* coloring = nullptr;

 private:
  LaunchOptions options_;
};

TEST_F(Coloring, BrushesSetTheColourSizeAndEraser) {
  coloring->SelectColor(1);
  coloring->SelectSize(1);
  EXPECT_EQ(painter->brushColor, (Color{0, 0, 1, 1}));
  EXPECT_EQ(painter->brushSize, 0.1f);
  coloring->Eraser();
  EXPECT_TRUE(painter->erasing);
  coloring->SelectColor(0);
  EXPECT_FALSE(painter->erasing) << "a colour puts the eraser down";
  LogCapture log;
  // Only indices 0 and 1 exist, so 9 falls back to the first colour, red, with one warning.
  coloring->SelectColor(9);
  EXPECT_EQ(painter->brushColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(warningsFrom(log), 1);
}

TEST_F(Coloring, TheCameraSavesThePaintedSlimeNextToTheStoreInHeadlessRuns) {
  TempDir dir;
  // Only the folder part matters here: the picture is written beside this path.
  LaunchOptions::current().store = (dir.path() / "store.sqlite").string();
  // One press and release in the middle leaves paint there for the saved picture to show.
  pressAt({0, 0, 0});
  frame();
  release();
  frame();
  TraceCapture trace;
  coloring->SavePicture();
  const auto saved = trace.of("saved");
  ASSERT_EQ(saved.size(), 1u);
  const std::filesystem::path path = saved[0]["path"].get<std::string>();
  EXPECT_EQ(path.parent_path(), dir.path());
  EXPECT_EQ(path.extension(), ".png");
  // The 20 is the start of the year.
  EXPECT_NE(path.filename().string().find("slime-20"), std::string::npos) << "named by date and time";
  RenderStatus status;
  Image picture = Image::loadPng(path.string(), status);
  ASSERT_TRUE(status.ok) << status.message;
  // The same coordinates are read from both images, so the picture must keep the surface's size
  // and orientation.
  EXPECT_EQ(picture.pixel(16, 16), surface->image().pixel(16, 16)) << "the painted middle";
  EXPECT_EQ(picture.pixel(0, 0).a, 0) << "outside the slime is clear";

  // Called again at once, so the time in the name is most likely the same and the name needs
  // something more to differ.
  coloring->SavePicture();
  ASSERT_EQ(trace.of("saved").size(), 2u);
  EXPECT_NE(trace.of("saved")[1]["path"], saved[0]["path"]) << "a second picture in the same second keeps the first";
}

TEST_F(Coloring, AFolderThatCannotBeWrittenGivesOneWarningAndTheGameGoesOn) {
  TempDir dir;
  std::filesystem::path blocker = dir.path() / "not-a-folder";
  // An ordinary file where the store's folder should be: nothing can be created beneath it,
  // whatever rights the user running the test has. The temporary stream closes at the end of the
  // statement, so the file exists before the save.
  std::ofstream(blocker) << "x";
  LaunchOptions::current().store = (blocker / "store.sqlite").string();
  LogCapture log;
  TraceCapture trace;
  coloring->SavePicture();
  EXPECT_EQ(warningsFrom(log), 1);
  // A failed save must not report a picture.
  EXPECT_EQ(trace.count("saved"), 0u);
  // A further frame and a colour change show that the activity still responds after the failure.
  frame();
  coloring->SelectColor(1);
  EXPECT_EQ(painter->brushColor, (Color{0, 0, 1, 1}));
}

}  // namespace
