#pragma once
// The slime lab ("scene_1", on the object "Scene1"): the colour choice, three piping bags cut and
// squeezed into the bowl, the add-on of the menu choice, the paintable and squishable slime and
// the panel of play activities. Its progress is static so the drag handles (drag_1) can advance
// it and other scenes can read the chosen colour.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "platform/scene/Resources.h"
#include "shell/ActivityController.h"
#include "shell/Session.h"

class scene_1 : public ActivityController {
 public:
  // --- lab progress, shared for the whole run ---
  static inline bool play_it = false;  // a pour moved this frame
  static inline bool doWater = true, doClr = true, doGlue = true;
  static inline bool doGlove = true, doPaste = true;
  static inline bool goBalon = true, gofoam = true;
  static inline bool playorbiz = false, playfoam = false;
  static inline float glueVal = 0;     // progress of the current pour, 0 to 100
  static inline float pasteVal = 100;  // its complement: drives the shrinking streams
  static inline float waterLayer = 0;  // the bowl layer of the current pour
  static inline int itemVal = 0;       // 1 glue, 2 water, 3 colour, 4 paste, 5 glove, 6 orbeez, 7 foam
  static inline int countItems = 0;
  static inline int balonVal = 0;      // bead-spawn calls so far
  // Read by other scenes, so kept in the session record.
  static inline std::string& nameColor = Session::current().nameColor;  // "Magnatic": the magnetic palette
  static inline int& clrVal = Session::current().clrVal;  // the chosen colour: from 1 from the lab, from 0 from the soap scene

  // The entry values of the progress (the colour and its palette name are kept).
  static void resetProgress();

  using ObjectRef = platform::Ref<platform::GameObject>;
  ObjectRef glue, scissor, glue1_obj, glue2_obj, bowl_glue;
  ObjectRef water, scissor2, waterObj1, waterObj2, bowlWater;
  ObjectRef pipingClr, scissorClr, clrObj, dropClr, bowlClr;
  ObjectRef paste, paste_drag, pasteObj;
  ObjectRef glove, scissorGovle, gloveDroping, bowlActivator;
  ObjectRef baloon, knife, baloon4, orbizDrag, balon5;
  platform::TemplateRef orbeez;
  ObjectRef shavefoam, foamtop, foambtn, foam;
  ObjectRef slimeStrip, cam, finalSlime;
  ObjectRef panel1, panel2, next, ind, ind2;
  std::vector<ObjectRef> allObj;        // the bags: 0 water, 1 glue, 2 colour
  std::vector<ObjectRef> selectionObj;  // the add-on of each menu choice
  std::vector<ObjectRef> locks;         // 0 stainer, 1 rope and magnet
  std::vector<platform::MaterialRef> clrmat;  // slime materials, by clrVal - 1
  std::vector<platform::MaterialRef> orbmat;  // bead materials
  std::vector<platform::Color> mycolors;      // brush colours, by clrVal
  int val = 0;                                // the balloon's inflation

  scene_1();
  static void describe(platform::TypeBuilder<scene_1>& t);
  void start() override;
  void update() override;
  void dump(nlohmann::json& out) const override;

  void selectClr(int clr);
  void play_orbiz();
  void stop_orbiz();
  void play_foam();
  void stop_foam();
  void Select_activity(int activity);
  void clickNext();
  void enable_panel();
  void disable_box();
  void enable_box();
  void create_orbeez();
  void ShowResult(bool result);
  void ShowResult2(bool result);
  void ShowResult3(bool result);

  platform::Routine change_baloon();
  platform::Routine active_btns();
  platform::Routine active_panel2();
  platform::Routine enablePanel();

  // clrmat[clrVal - 1]; out of range, the first (with one warning per colour choice).
  const platform::MaterialRef& slimeMaterial();

  // Spawners of create_orbeez registered since the button was last released.
  int pendingSpawners() const { return spawners_; }

 private:
  void applyLocks();
  void handleTap();
  void tapBag(const ObjectRef& bag, const ObjectRef& bagScissors, int item, size_t bagIndex);
  void pour();
  void complete();
  void completeBag(const ObjectRef& bag, const ObjectRef& stream, bool& flag, const char* handleName);
  void revealAddOn();
  void startNewPour(int item);
  void showAddOnDone();
  void loadUnlocked(const char* scene);
  void unlock(size_t lock, const char* scene);

  int spawners_ = 0;
  platform::MaterialRef slimeMaterial_;
  int slimeMaterialFor_ = -1;
};
