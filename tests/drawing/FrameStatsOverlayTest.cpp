// The F3 frame-time figures over the picture: the recent frames' percentiles and frames over
// budget, only while shown.

#include "SceneRenderFixture.h"
#include "platform/drawing/FrameStatsOverlay.h"
#include "platform/time/FrameStats.h"

namespace platform::testing {

namespace {

// The bar after each text keeps neighbouring items apart, so a search cannot match across two of
// them. No text at all gives an empty string.
std::string allTexts(const FrameDrawList& frame) {
  std::string out;
  for (const UiItem& item : frame.ui)
    if (const auto* t = std::get_if<UiText>(&item)) out += std::string(t->text) + "|";
  return out;
}

}  // namespace

class FrameStatsDisplay : public SceneRenderTest {
 protected:
  // The session figures and the shown flag are static state. Clearing before and after, and hiding
  // the overlay at the end, keeps one test's frames out of another's percentiles.
  void SetUp() override {
    SceneRenderTest::SetUp();
    FrameStats::session().clear();
    FrameStats::session().setBudget(1.0 / 60.0);
  }
  void TearDown() override {
    FrameStatsOverlay::setShown(false);
    FrameStats::session().clear();
    SceneRenderTest::TearDown();
  }
};

TEST_F(FrameStatsDisplay, ShowsTheRecentFiguresOnlyWhileTurnedOn) {
  addSprite("Under", {0, 0, 0}, 128, {0, 1, 0, 1});
  // Nine frames of 10 ms and one of 40 ms give a median of 10, a worst of 40 and one frame over
  // the 16.7 ms budget.
  for (int i = 0; i < 9; ++i) FrameStats::session().record(0.010);
  FrameStats::session().record(0.040);

  draw();
  EXPECT_EQ(allTexts(renderSystem().lastFrame()), "");

  FrameStatsOverlay::toggle();
  draw();
  const std::string shown = allTexts(renderSystem().lastFrame());
  EXPECT_NE(shown.find("p50 10.0 ms"), std::string::npos) << shown;
  EXPECT_NE(shown.find("worst 40.0 ms"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1 of 10 over 16.7 ms"), std::string::npos) << shown;

  FrameStatsOverlay::toggle();
  draw();
  EXPECT_EQ(allTexts(renderSystem().lastFrame()), "");
}

}  // namespace platform::testing
