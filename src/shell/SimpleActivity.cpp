#include "SimpleActivity.h"

using namespace platform;

void SimpleActivity::describe(TypeBuilder<SimpleActivity>& t) {
  t.inherit<ActivityController>()
      .enumField("colourFrom", &SimpleActivity::colourFrom, {"Recipe", "Lab"})
      .field("colours", &SimpleActivity::colours);
}

void SimpleActivity::start() {
  std::vector<MaterialRef> list = colours;
  if (list.empty())
    for (size_t i = 0; i < MaterialLibrary::slimePalette().size(); ++i) list.push_back(MaterialLibrary::slimeColor(i));
  paint(slime.get(), ordinaryMaterial(list, "SimpleActivity", colourFrom));
  pauseMusic();
}

REGISTER_TYPE(SimpleActivity);
