#pragma once
// Scripts that play the lab as a player would, for the runner: from the activity selection,
// colour choice, the three bags cut and squeezed, the add-on of the menu choice, painting and
// squishing the slime, Next. Each "dump Scene1" line marks a moment (the screenshots use them).

#include <string>

namespace lab_scripts {

// Tap the bag, drag its scissors onto it, then squeeze its handle for two seconds of movement.
inline std::string bag(const std::string& name, const std::string& scissors, const std::string& handle) {
  return "tap " + name + "\nwait 1\ndrag " + scissors + " 1.55 0.6 0.4\nwait 2.2\ndump Scene1\ndrag " + handle +
         " 2.6 0.2 2\nwait 1.2\n";
}

inline std::string threeBags() {
  return "dump Scene1\ntap ColourLime\nwait 0.5\n" + bag("piping_water", "scissor_water", "water_drag") +
         bag("piping_glue", "scissor_glue", "glue_drag") + bag("piping_color", "scissor_color", "color_drag");
}

struct AddOn {
  int selectVal;
  const char* button;  // on the activity selection
  const char* flag;  // the add-on's completion flag, cleared when it is done
  int countItems;    // the paste is the one add-on that does not count
  const char* steps;
  float busyAfter;   // seconds into its steps when the add-on is in full flow
};

inline const AddOn kAddOns[] = {
    {0, "Magnet", "", 4, "", 0},
    {1, "Lab", "doPaste", 4, "tap paste\nwait 1\ndrag paste_drag 2.6 2.0 2\nwait 1\n", 2.2f},
    {2, "Gooey", "doGlove", 5, "tap glove\nwait 1\ndrag scissor_glove 1.55 0.6 0.4\nwait 2.2\ndrag glove_drag 2.6 0.2 2\nwait 1\n", 4.9f},
    {3, "Stretchy", "goBalon", 5, "tap orbeez_balloon\nwait 1\ntap Knife\nwait 2.5\npressw 3.4 -0.4\nframes 110\nrelease\nframes 2\n", 5.6f},
    {4, "Foamy", "gofoam", 5, "tap shavefoam\nwait 1\npressw 3.4 -0.4\nframes 110\nrelease\nframes 2\n", 2.6f},
};

// Two strokes across the finished slime in the bowl (it paints and squishes).
inline std::string kPaintSlime() {
  std::string s;
  auto stroke = [&s](float x0, float y0, float x1, float y1) {
    s += "pressw " + std::to_string(x0) + " " + std::to_string(y0) + "\nframes 1\n";
    for (int i = 1; i <= 8; ++i) {
      const float t = static_cast<float>(i) / 8;
      s += "movew " + std::to_string(x0 + (x1 - x0) * t) + " " + std::to_string(y0 + (y1 - y0) * t) + "\nframes 1\n";
    }
    s += "release\nframes 1\n";
  };
  stroke(0.0f, -1.2f, 1.6f, -1.1f);
  stroke(0.2f, -1.6f, 1.5f, -1.75f);
  stroke(0.6f, -1.0f, 0.9f, -1.8f);
  return s;
}

// From the activity selection, the lab with its add-on, to its activity panel. Its moments, in
// the order of the "dump Scene1" lines: colour choice, the water, glue and colour pours, the
// add-on, the painted slime, the slime before Next.
inline std::string toActivities(const AddOn& a) {
  return std::string("frames 2\ntap ") + a.button + "\nwait 7\n" + threeBags() + "dump Scene1\n" + a.steps +
         "wait 2.5\n" + kPaintSlime() + "dump Scene1\ndump \"slime strip\"\nwait 8.5\ndump Scene1\ntap Next\nwait 3.3\n" +
         "dump panel2\n";
}

}  // namespace lab_scripts
