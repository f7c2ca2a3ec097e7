// The user interface: layout, fill, text and buttons, built from components.

#include "SceneRenderFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/pointer/ScreenHitTesters.h"
#include "platform/ui/UiInput.h"

namespace platform::testing {

namespace {

// Counts calls of its one operation, as a scene controller bound to a button would.
class ClickCounter : public Behaviour {
 public:
  int clicks = 0;
  int lastArg = 0;
  // Buttons name an operation by text, so these strings must match the ones used in onClick
  // entries.
  static void describe(TypeBuilder<ClickCounter>& t) {
    t.op("Count", &ClickCounter::Count).op("CountWith", &ClickCounter::CountWith);
  }
  void Count() { ++clicks; }
  // Both operations raise the same count; lastArg shows that the argument arrived as well.
  void CountWith(int value) {
    ++clicks;
    lastArg = value;
  }
};
REGISTER_TYPE(ClickCounter);

// A plain function has no object to keep its count in, hence the global. It outlives a test, so
// the test resets it before use.
int codeClicks = 0;
void countCodeClick() { ++codeClicks; }

}  // namespace

// Adds a canvas to the base scene, with helpers to place elements on it and to play pointer input.
// The canvas pointer does not own its object; the world does, so it is valid until TearDown.
class UiScene : public SceneRenderTest {
 protected:
  void SetUp() override {
    // Has to come first: it makes the world the canvas is created in.
    SceneRenderTest::SetUp();
    canvas = &world->createObject("Canvas");
    auto& c = *canvas->addComponent<ui::Canvas>();
    // A reference as large as the target gives a scale of 1, so interface units equal pixels and
    // the centre is (64, 64).
    c.referenceResolution = {kTargetSize, kTargetSize};
  }
  // An element under the canvas (or under parent): anchored at the parent's centre.
  GameObject& element(const std::string& name, Vec2 position, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = world->createObject(name);
    o.transform().setParent(&(parent ? parent : canvas)->transform(), false);
    auto& r = *o.addComponent<ui::RectTransform>();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
  }
  ui::Image& image(GameObject& o, Color color) {
    auto& i = *o.addComponent<ui::Image>();
    i.color = color;
    return i;
  }
  // Sets position and button, then runs one frame so that the interface sees them. A click
  // therefore takes two calls, one down and one up.
  void pointer(Vec2 at, bool down) {
    Input::setPointer(at);
    Input::setPointerButton(0, down);
    world->frame(1.0 / 60);
  }

  GameObject* canvas = nullptr;
};

TEST_F(UiScene, FillAmountOfHalfFillsHalfTheImageFromItsOrigin) {
  struct Case {
    ui::ImageType type;
    FillOrigin origin;
    bool leftShown, rightShown;
  };
  for (const Case& c : {Case{ui::ImageType::Filled, FillOrigin::Left, true, false},
                        Case{ui::ImageType::Filled, FillOrigin::Right, false, true},
                        Case{ui::ImageType::Simple, FillOrigin::Left, true, true}}) {
    // Joins origin and type into one number, so a failure names its case.
    SCOPED_TRACE(static_cast<int>(c.origin) * 10 + static_cast<int>(c.type));
    GameObject& bar = element("Bar", {0, 0}, {100, 40});
    ui::Image& fill = image(bar, {1, 1, 1, 1});
    fill.type = c.type;
    fill.fillOrigin = c.origin;
    fill.fillAmount = 0.5f;
    Image picture = draw();
    const Rgba8 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // The bar spans 14 to 114, so half of it ends at 64. The probes at 39 and 89 sit in the middle
    // of each half. A Simple image ignores the fill amount and shows both.
    EXPECT_TRUE(near(pixelAtScreen(picture, 64 - 25, 64), c.leftShown ? white : black));
    EXPECT_TRUE(near(pixelAtScreen(picture, 64 + 25, 64), c.rightShown ? white : black));
    world->destroy(bar);
    // A bar left over from this case would show through the unfilled half of the next.
    world->frame(1.0 / 60);
  }
}

TEST_F(UiScene, ChildrenAreLaidOutInTheirParentsRect) {
  GameObject& panel = element("Panel", {-20, -20}, {60, 60});
  GameObject& corner = element("Corner", {0, 0}, {10, 10}, &panel);
  auto& r = *corner.getComponent<ui::RectTransform>();
  r.anchorMin = r.anchorMax = {1, 1};  // the panel's top-right corner
  // The pivot puts the square's own top-right corner on the anchor at (74, 74), so it grows
  // inwards and its centre is 69. A centred pivot would leave it half outside the panel.
  r.pivot = {1, 1};
  image(corner, {1, 0, 0, 1});
  Image picture = draw();
  // Panel spans 14..74 on both axes; the corner square fills 64..74.
  EXPECT_TRUE(near(pixelAtScreen(picture, 69, 69), {255, 0, 0, 255}));
  // This point is inside the panel but outside the corner; the panel has no image and draws
  // nothing itself.
  EXPECT_TRUE(near(pixelAtScreen(picture, 60, 60), {0, 0, 0, 255}));
  EXPECT_EQ(ui::UiInput::centreOf("Corner"), std::optional<Vec2>(Vec2{69, 69}));
}

TEST_F(UiScene, TextLineIsDrawnInItsColour) {
  GameObject& label = element("Label", {0, 0}, {120, 60});
  auto& text = *label.addComponent<ui::Text>();
  text.text = "Slime";
  text.fontSize = 40;
  text.color = {1, 1, 0, 1};
  Image picture = draw();
  int inked = 0;
  for (int y = 40; y < 88; ++y)
    for (int x = 10; x < 118; ++x)
      if (near(pixelAtScreen(picture, static_cast<float>(x), static_cast<float>(y)), {255, 255, 0, 255}, 40)) ++inked;
  // Counts pixels near the text colour rather than comparing shapes, so the test does not depend
  // on exact glyph outlines. The scanned area lies inside the label's rect, which spans 4 to 124
  // by 34 to 94.
  EXPECT_GT(inked, 100) << "the glyphs cover a good part of the line";
  EXPECT_TRUE(near(pixelAtScreen(picture, 64, 10), {0, 0, 0, 255})) << "nothing below the rect";
}

TEST(Canvas, ScaleFollowsWidthHeightOrABlend) {
  struct Case {
    float match;
    Vec2 screen;
    float scale;
  };
  ui::Canvas c;
  c.referenceResolution = {1280, 720};
  // Match 0 takes the width ratio, 2560 / 1280 = 2, and match 1 the height ratio, 720 / 720 = 1.
  // The blend is geometric: at 2560 x 360 the ratios 2 and 0.5 give 1, where a plain average would
  // give 1.25.
  for (const Case& k : {Case{0, {2560, 720}, 2}, Case{1, {2560, 720}, 1}, Case{0.5f, {2560, 360}, 1},
                        Case{0.5f, {1280, 720}, 1}, Case{1, {640, 360}, 0.5f}}) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.scaleFactorFor(k.screen), k.scale, 1e-5) << k.match << " " << k.screen.x << "x" << k.screen.y;
  }
}

TEST(Canvas, MatchedByAspectTheWholeReferenceLayoutFitsEveryShape) {
  struct Case {
    Vec2 screen;
    float scale;  // width matched on narrower screens, height on wider ones
  };
  ui::Canvas c;
  c.referenceResolution = {1280, 720};
  c.matchByAspect = true;
  c.matchWidthOrHeight = 1;  // not used when matching by aspect
  // The expected scale is the smaller of the two ratios. 1024 x 768 gives 0.8 across and 1.067 up,
  // so 0.8; 2520 x 1080 gives 1.97 and 1.5, so 1.5.
  for (const Case& k : {Case{{1024, 768}, 0.8f}, Case{{1280, 720}, 1}, Case{{1680, 720}, 1}, Case{{2520, 1080}, 1.5f},
                        Case{{720, 1280}, 0.5625f}}) {
    SCOPED_TRACE(::testing::Message() << k.screen.x << "x" << k.screen.y);
    const float scale = c.scaleFactorFor(k.screen);
    EXPECT_NEAR(scale, k.scale, 1e-5);
    EXPECT_LE(1280 * scale, k.screen.x + 1e-3f);
    EXPECT_LE(720 * scale, k.screen.y + 1e-3f);
  }
}

TEST(Canvas, HoldingANarrowerLayoutItMatchesTheHeightDownToThatWidth) {
  struct Case {
    Vec2 screen;
    float scale;
  };
  ui::Canvas c;
  c.referenceResolution = {1280, 720};
  c.matchByAspect = true;
  c.narrowestWidth = 960;
  // The width ratio is now taken against 960 instead of 1280. 800 x 720 gives 0.833 across and 1
  // up, so the width decides; 1680 x 720 gives 1.75 and 1, so the height does. At 1024 x 768 both
  // are 1.067, and the full 1280 layout would overhang the sides.
  for (const Case& k : {Case{{1024, 768}, 768.0f / 720}, Case{{960, 720}, 1}, Case{{1280, 720}, 1},
                        Case{{1680, 720}, 1}, Case{{800, 720}, 800.0f / 960}, Case{{720, 1280}, 0.75f}}) {
    SCOPED_TRACE(::testing::Message() << k.screen.x << "x" << k.screen.y);
    const float scale = c.scaleFactorFor(k.screen);
    EXPECT_NEAR(scale, k.scale, 1e-5);
    EXPECT_LE(960 * scale, k.screen.x + 1e-3f) << "the narrowest layout fits across";
    EXPECT_LE(720 * scale, k.screen.y + 1e-3f);
  }
}

TEST_F(UiScene, ButtonClicksWhenPressedAndReleasedInsideIt) {
  GameObject& target = world->createObject("Controller");
  auto& counter = *target.addComponent<ClickCounter>();
  GameObject& play = element("Play", {0, 0}, {40, 40});
  image(play, {1, 1, 1, 1});
  auto& button = *play.addComponent<ui::Button>();
  // The button gets two listeners, a named operation with an argument and a plain function; one
  // click must reach both.
  button.onClick.push_back({Ref<GameObject>(&target), "CountWith", Arg{7}});
  codeClicks = 0;
  button.clicked.add(&countCodeClick);

  pointer({64, 64}, true);
  EXPECT_EQ(ui::EventSystem::currentSelectedGameObject(), &play) << "selected while pressed";
  EXPECT_TRUE(button.pressed());
  // The click comes with the release, not the press.
  pointer({64, 64}, false);
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_EQ(counter.lastArg, 7);
  EXPECT_EQ(codeClicks, 1);

  // Pressed inside, released outside: no click.
  pointer({64, 64}, true);
  // The button spans 44 to 84 on both axes, so (120, 120) is well outside it.
  pointer({120, 120}, false);
  EXPECT_EQ(counter.clicks, 1);

  // Not interactable: takes the press, does nothing.
  button.interactable = false;
  pointer({64, 64}, true);
  pointer({64, 64}, false);
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_TRUE(ScreenHitTesters::takes({64, 64})) << "the press stays away from colliders behind";
  // This point is on the canvas but on no element: the canvas by itself does not take presses, so
  // they can still reach what is behind it.
  EXPECT_FALSE(ScreenHitTesters::takes({5, 5}));
}

}  // namespace platform::testing
