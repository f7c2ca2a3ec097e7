/*
 * On start, paints the slime with a material from the scene's own list, or from the whole shared
 * palette when that list is empty, then pauses the music.
 */
#include "SimpleActivity.h"

#include "SlimePalette.h"

using namespace platform;

void SimpleActivity::describe(TypeBuilder<SimpleActivity>& t) {
  t.inherit<ActivityController>()
      .enumField("colourFrom", &SimpleActivity::colourFrom, {"Recipe", "Lab"})
      .field("colours", &SimpleActivity::colours);
}

void SimpleActivity::start() {
  // Works on a copy, so the palette fallback is not written back into colours.
  std::vector<MaterialRef> list = colours;
  if (list.empty())
    for (size_t i = 0; i < SlimePalette::colours().size(); ++i) list.push_back(SlimePalette::material(i));
  paint(slime.get(), ordinaryMaterial(list, "SimpleActivity", colourFrom));
  pauseMusic();
}

REGISTER_TYPE(SimpleActivity);
