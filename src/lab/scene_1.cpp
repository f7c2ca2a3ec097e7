/*
 * Runs the slime lab from the first tapped bag to the choice of an activity. A tap sets itemVal
 * and resets glueVal and pasteVal; drag_1, or pour itself for beads and foam, then moves them, and
 * update draws them as mesh weights and completes the item at 100. Three finished bags reveal the
 * chosen add-on, and the end of that turns on painting and squishing. Unlocked activities are kept
 * in Store, which is read when the lab starts and again when an activity is chosen.
 */
#include "lab/scene_1.h"

#include <nlohmann/json.hpp>

#include "ads/AdsHandler.h"
#include "lab/LabScene.h"
#include "platform/ads/AdProvider.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/paint/TexturePainter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Random.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/EventSystem.h"
#include "shell/SceneNames.h"
#include "shell/home_script.h"
#include "shell/selection_scene.h"
#include "slime_body/MeshDeformerMultiInput.h"

using namespace platform;
using lab::playTween;
using lab::setActive;
using lab::setWeight;

namespace {

constexpr float kTapReach = 100;
constexpr float kPourLayerStart = 60;
constexpr int kMostBeads = 200;
// One schedule drops its first bead after 0.3 seconds and the next at 1.2 and 2.1.
constexpr float kFirstBeadAfter = 0.3f;
constexpr float kBeadEvery = 0.9f;

// A completion may arrive after the lab is gone; it must not reach a destroyed behaviour.
std::function<void(bool)> completion(scene_1* self, void (scene_1::*op)(bool)) {
  Ref<scene_1> ref(self);
  return [ref, op](bool watched) {
    if (scene_1* s = ref.get()) (s->*op)(watched);
  };
}

// A missing object or component is passed over, so callers need no check of their own.
template <class T>
void enableOn(GameObject* object, bool enabled) {
  if (!object) return;
  if (auto* c = object->getComponent<T>()) c->setEnabled(enabled);
}

}  // namespace

scene_1::scene_1() { backScene = SceneNames::kActivitySelection; }

// startRoutine and invokeRepeating are given these names as strings, so a name changed here must
// change in those calls as well.
void scene_1::describe(TypeBuilder<scene_1>& t) {
  t.field("glue", &scene_1::glue).field("scissor", &scene_1::scissor).field("glue1_obj", &scene_1::glue1_obj)
      .field("glue2_obj", &scene_1::glue2_obj).field("bowl_glue", &scene_1::bowl_glue)
      .field("water", &scene_1::water).field("scissor2", &scene_1::scissor2).field("waterObj1", &scene_1::waterObj1)
      .field("waterObj2", &scene_1::waterObj2).field("bowlWater", &scene_1::bowlWater)
      .field("pipingClr", &scene_1::pipingClr).field("scissorClr", &scene_1::scissorClr).field("clrObj", &scene_1::clrObj)
      .field("dropClr", &scene_1::dropClr).field("bowlClr", &scene_1::bowlClr)
      .field("paste", &scene_1::paste).field("paste_drag", &scene_1::paste_drag).field("pasteObj", &scene_1::pasteObj)
      .field("glove", &scene_1::glove).field("scissorGovle", &scene_1::scissorGovle)
      .field("gloveDroping", &scene_1::gloveDroping).field("bowlActivator", &scene_1::bowlActivator)
      .field("baloon", &scene_1::baloon).field("knife", &scene_1::knife).field("baloon4", &scene_1::baloon4)
      .field("orbizDrag", &scene_1::orbizDrag).field("balon5", &scene_1::balon5).field("orbeez", &scene_1::orbeez)
      .field("shavefoam", &scene_1::shavefoam).field("foamtop", &scene_1::foamtop).field("foambtn", &scene_1::foambtn)
      .field("foam", &scene_1::foam)
      .field("slimeStrip", &scene_1::slimeStrip).field("cam", &scene_1::cam).field("finalSlime", &scene_1::finalSlime)
      .field("panel1", &scene_1::panel1).field("panel2", &scene_1::panel2).field("next", &scene_1::next)
      .field("ind", &scene_1::ind).field("ind2", &scene_1::ind2)
      .field("allObj", &scene_1::allObj).field("selectionObj", &scene_1::selectionObj).field("locks", &scene_1::locks)
      .field("clrmat", &scene_1::clrmat).field("orbmat", &scene_1::orbmat).field("mycolors", &scene_1::mycolors)
      .field("val", &scene_1::val)
      .op("selectClr", &scene_1::selectClr)
      .op("play_orbiz", &scene_1::play_orbiz).op("stop_orbiz", &scene_1::stop_orbiz)
      .op("play_foam", &scene_1::play_foam).op("stop_foam", &scene_1::stop_foam)
      .op("Select_activity", &scene_1::Select_activity)
      .op("clickNext", &scene_1::clickNext).op("enable_panel", &scene_1::enable_panel)
      .op("disable_box", &scene_1::disable_box).op("enable_box", &scene_1::enable_box)
      .op("create_orbeez", &scene_1::create_orbeez)
      .op("ShowResult", &scene_1::ShowResult).op("ShowResult2", &scene_1::ShowResult2)
      .op("ShowResult3", &scene_1::ShowResult3)
      .op("Home", &ActivityController::Home).op("Back", &ActivityController::Back)
      .routine("change_baloon", &scene_1::change_baloon).routine("active_btns", &scene_1::active_btns)
      .routine("active_panel2", &scene_1::active_panel2).routine("enablePanel", &scene_1::enablePanel);
}

// glueVal and pasteVal start as a pair that adds up to 100, and a pour step moves 1 from one to
// the other: at glueVal 30, pasteVal is 70. clrVal is not touched, so the chosen colour stays.
void scene_1::resetProgress() {
  play_it = false;
  doWater = doClr = doGlue = true;
  doGlove = doPaste = true;
  goBalon = gofoam = true;
  playorbiz = playfoam = false;
  glueVal = 0;
  pasteVal = 100;
  waterLayer = 0;
  itemVal = 0;
  countItems = 0;
  balonVal = 0;
}

void scene_1::start() {
  // The counters that drag_1 shares are static and outlive the scene, so without this a new lab
  // would begin with the values the last one ended on.
  resetProgress();
  Log::info("value of coloe is =" + std::to_string(clrVal));
  applyLocks();
  // Opens straight on panel2 and passes over panel1, the one that selectClr closes.
  if (home_script::activeBtns == 1) {
    setActive(panel2, true);
    setActive(panel1, false);
  }
  hideBanner();
}

// Hides the locks of what Store already holds as unlocked. An index past the end of locks is
// ignored, so a shorter list does no harm.
void scene_1::applyLocks() {
  auto hide = [this](size_t i) {
    if (i < locks.size()) setActive(locks[i], false);
  };
  if (Store::getInt("stainer") == 1) hide(0);
  if (Store::getInt("rope") == 1) hide(1);
  if (Store::getString("MagnaticSlime") == "Watched") hide(1);
}

void scene_1::selectClr(int clr) {
  // Must be set before slimeMaterial is called, which decides by clrVal whether it needs a new
  // material.
  clrVal = clr;
  for (auto& bag : allObj) setActive(bag, true);
  setActive(panel1, false);
  const MaterialRef slime = slimeMaterial();
  lab::setSkinnedMaterial(clrObj.get(), slime);
  if (GameObject* tip = lab::find("pCone4")) {
    // The tip is given the material both as a plain and as a skinned mesh, so it matches the bag
    // whichever renderer it has.
    if (auto* r = tip->getComponent<MeshRenderer>()) r->setSharedMaterial(slime);
    lab::setSkinnedMaterial(tip, slime);
  }
  if (GameObject* camera = lab::find("Main Camera"))
    if (auto* painter = camera->getComponent<TexturePainter>()) {
      // An index outside mycolors gives the first colour and a warning; with an empty list the
      // brush keeps the colour it has.
      if (clrVal >= 0 && static_cast<size_t>(clrVal) < mycolors.size()) painter->setBrushColor(mycolors[static_cast<size_t>(clrVal)]);
      else if (!mycolors.empty()) {
        Log::warning("scene_1: no brush colour " + std::to_string(clrVal) + ", the first one instead");
        painter->setBrushColor(mycolors.front());
      }
    }
  lab::playSound(lab::clip::kClick);
}

// Keeps the material until clrVal changes. The bag, its tip, the stream and the bowl layer ask for
// it at different times, pour even frame after frame, and in this way they all get the same one.
const MaterialRef& scene_1::slimeMaterial() {
  if (slimeMaterialFor_ != clrVal) {
    slimeMaterialFor_ = clrVal;
    slimeMaterial_ = ordinaryMaterial(clrmat, "clrmat of scene_1");
  }
  return slimeMaterial_;
}

// The order matters. A tap resets the counters before pour reads them, a step that reaches 100
// here is completed in the same frame, and the third finished bag reveals the add-on at once.
// play_it is cleared last, so the frame of the release can still pour and complete.
void scene_1::update() {
  if (Input::getMouseButtonDown(0)) handleTap();
  if (glueVal < 100 && play_it) pour();
  if (glueVal >= 100 && play_it) complete();
  if (countItems == 3) revealAddOn();
  if (playfoam) lab::keepPlaying(lab::clip::kFoam);  // the spray goes on while its button is held
  if (Input::getMouseButtonUp(0)) play_it = false;
}

void scene_1::startNewPour(int item) {
  // Item 0 leaves itemVal as it was. The balloon uses it, because there is nothing to pour until
  // change_baloon sets item 6.
  if (item) itemVal = item;
  glueVal = 0;
  pasteVal = 100;
}

void scene_1::tapBag(const ObjectRef& bag, const ObjectRef& bagScissors, int item, size_t bagIndex) {
  playTween(bag, "move_1");
  playTween(bagScissors, "move_1");
  startNewPour(item);
  waterLayer = 0;
  // All the bags' colliders go off first and then this one's comes back on; the other way round it
  // would be switched off too. The other bags stay out of reach of a tap until completeBag calls
  // enable_box.
  disable_box();
  if (bagIndex < allObj.size()) lab::setBoxCollider(allObj[bagIndex], true);
}

// Chooses the step by the name of the object under the pointer, up to kTapReach units away. A miss
// or an unknown name returns before the click sound.
void scene_1::handleTap() {
  Camera* camera = Camera::main();
  if (!camera) return;
  RaycastHit hit;
  if (!Physics::raycast(camera->screenPointToRay(Input::mousePosition()), hit, kTapReach)) return;
  const std::string& name = hit.gameObject()->name();
  // The last argument is the bag's place in allObj, where water is 0, glue 1 and colour 2. It is
  // not the item number, which is 2, 1 and 3 for the same bags.
  if (name == "piping_glue") tapBag(glue, scissor, 1, 1);
  else if (name == "piping_water") tapBag(water, scissor2, 2, 0);
  else if (name == "piping_color") tapBag(pipingClr, scissorClr, 3, 2);
  else if (name == "paste") {
    playTween(paste, "move_1");
    setActive(paste_drag, true);
    startNewPour(4);
  } else if (name == "glove") {
    playTween(glove, "move_1");
    playTween(scissorGovle, "move_1");
    startNewPour(5);
  } else if (name == "orbeez_balloon") {
    playTween(baloon, "move_1");
    playTween(baloon, "scale_1");
    playTween(baloon, "rotate1");
    playTween(knife, "move_1");
    startNewPour(0);
    lab::setBoxCollider(baloon, false);
  } else if (name == "Knife") {
    playTween(knife, "move_2");
    playTween(knife, "move_3");
    startRoutine("change_baloon");
  } else if (name == "shavefoam") {
    playTween(shavefoam, "move_1");
    playTween(shavefoam, "scale_1");
    playTween(shavefoam, "rotate_1");
    startNewPour(7);
    setActive(foambtn, true);
    // A second tap would set glueVal back to 0 in the middle of the spray. The balloon's collider
    // goes off above for the same reason.
    hit.collider->setEnabled(false);
  } else {
    return;
  }
  lab::playSound(lab::clip::kClick);
}

// For items 1 to 5 this only draws, since drag_1 moves their counters. With glue at glueVal 40,
// glue1_obj has weight 40 and the stream glue2_obj 60.
void scene_1::pour() {
  // The layer is shown from 60 on, while drag_1 raises waterLayer only from 61, so a bag's layer
  // first appears at weight 0 and grows from there.
  const bool layerRises = glueVal >= kPourLayerStart;
  switch (itemVal) {
    case 1:
      setWeight(glue1_obj, glueVal);
      setWeight(glue2_obj, pasteVal);
      if (layerRises) {
        setActive(bowl_glue, true);
        setWeight(bowl_glue, waterLayer);
      }
      break;
    case 2:
      if (layerRises) {
        setActive(bowlWater, true);
        setWeight(bowlWater, waterLayer);
      }
      setWeight(waterObj1, glueVal);
      setWeight(waterObj2, pasteVal);
      break;
    case 3:
      if (layerRises) {
        setActive(bowlClr, true);
        lab::setSkinnedMaterial(bowlClr.get(), slimeMaterial());
        setWeight(bowlClr, waterLayer);
      }
      setWeight(clrObj, glueVal);
      setWeight(dropClr, pasteVal);
      break;
    case 4:
      setWeight(paste, 100);
      setWeight(pasteObj, pasteVal);
      break;
    case 5:
      if (layerRises) {
        setActive(bowlActivator, true);
        setWeight(bowlActivator, waterLayer);
      }
      setWeight(glove, pasteVal);
      setWeight(gloveDroping, pasteVal);
      break;
    default: break;
  }
  // Beads advance here by 1 a frame while playorbiz is set. spawners_ counts the schedules made
  // since the last stop_orbiz.
  if (playorbiz && itemVal == 6) {
    pasteVal -= 1;
    glueVal += 1;
    setWeight(balon5, pasteVal);
    invokeRepeating("create_orbeez", kFirstBeadAfter, kBeadEvery);
    ++spawners_;
  }
  // From glueVal 0 the foam takes 100 frames of spraying, about 1.7 seconds at 60 frames a second.
  // Letting go in between keeps the count.
  if (playfoam && itemVal == 7) {
    pasteVal -= 1;
    glueVal += 1;
    setWeight(foam, pasteVal);
  }
}

// flag is the item's own do field, passed by reference. glueVal stays at 100 and play_it may still
// be set in the next frame, so without clearing it the bag would be counted twice and the add-on
// would come too early.
void scene_1::completeBag(const ObjectRef& bag, const ObjectRef& stream, bool& flag, const char* handleName) {
  ++countItems;
  playTween(bag, "move_2");
  playTween(stream, "move_1");
  enable_box();
  flag = false;
  // With its handle gone, a finished bag cannot go on pouring.
  if (GameObject* handle = lab::find(handleName)) World::current().destroy(*handle);
  lab::stopSound(lab::clip::kPour);
  setActive(ind, false);
}

void scene_1::showAddOnDone() {
  setActive(ind2, true);
  startRoutine("active_btns");
}

// update calls this in each frame that finds play_it set and glueVal at 100 or more, so each case
// has a flag that lets it run once. Once revealAddOn has set countItems to 4, the add-ons that
// still raise it no longer set anything off.
void scene_1::complete() {
  switch (itemVal) {
    case 1:
      if (doGlue) completeBag(glue, glue2_obj, doGlue, "glue_drag");
      break;
    case 2:
      if (doWater) completeBag(water, waterObj2, doWater, "water_drag");
      break;
    case 3:
      if (doClr) completeBag(pipingClr, dropClr, doClr, "color_drag");
      break;
    case 4:
      if (!doPaste) break;
      // Hung under the slime so that it moves along with it from now on; the foam gets the same
      // parent below.
      if (GameObject* slime = lab::find("final slime"); slime && pasteObj)
        pasteObj->transform().setParent(&slime->transform());
      playTween(pasteObj, "move_1");
      playTween(paste, "move_2");
      lab::playSound(lab::clip::kPaste);
      startRoutine("active_btns");
      setActive(ind2, true);
      doPaste = false;
      break;
    case 5:
      if (!doGlove) break;
      playTween(glove, "move_2");
      playTween(gloveDroping, "move_1");
      ++countItems;
      doGlove = false;
      startRoutine("active_btns");
      lab::stopSound(lab::clip::kPour);
      setActive(ind2, true);
      setActive(ind, false);
      break;
    case 6:
      if (!goBalon) break;
      playTween(baloon, "move_2");
      ++countItems;
      goBalon = false;
      showAddOnDone();
      break;
    case 7:
      if (!gofoam) break;
      playTween(shavefoam, "move_2");
      if (GameObject* slime = lab::find("final slime"); slime && foam) foam->transform().setParent(&slime->transform());
      playTween(foam, "move_foam");
      playTween(foam, "rotate_1");
      playTween(foam, "scale_1");
      ++countItems;
      gofoam = false;
      setActive(foambtn, false);
      lab::stopSound(lab::clip::kFoam);
      showAddOnDone();
      break;
    default: break;
  }
}

// selectionVal counts from 1 and the list from 0, so choice 2 shows selectionObj[1]. countItems
// moves on to 4 before either way out, or update would come here again in the next frame.
void scene_1::revealAddOn() {
  const int index = selection_scene::selectionVal - 1;
  countItems = 4;
  if (index >= 0 && static_cast<size_t>(index) < selectionObj.size()) {
    setActive(selectionObj[static_cast<size_t>(index)], true);
    return;
  }
  // No add-on for this choice (the magnetic slime): the slime is done with the three bags, and
  // without this the lab would have no step left to reach its activities.
  showAddOnDone();
}

// balonVal counts calls, not beads. The call that finds it at 200 drops nothing: it sets glueVal
// to 100, so that update can complete the item, hides orbizDrag and ends the sound.
void scene_1::create_orbeez() {
  if (balonVal >= kMostBeads) {
    glueVal = 100;
    setActive(orbizDrag, false);
    lab::stopSound(lab::clip::kBeads);
  } else if (orbeez) {
    Transform* parent = nullptr;
    if (GameObject* pile = lab::find("orbiz_p")) parent = &pile->transform();
    // Beads start at balon5, failing that at the pile orbiz_p, and failing both at the origin. The
    // pile, if there is one, is their parent in any case.
    Vec3 at = parent ? parent->position() : Vec3{};
    if (GameObject* spout = balon5.get()) at = spout->transform().position();
    // A little scatter so the beads tumble over each other instead of stacking in a column.
    at.x += Random::range(-0.15f, 0.15f);
    at.z += Random::range(-0.15f, 0.15f);
    if (GameObject* bead = orbeez.instantiate(Placement::at(at, Quat::identity(), parent))) {
      // With a single material the range below would have nothing to draw from, so the bead then
      // keeps the one it came with.
      if (orbmat.size() >= 2) {
        const int r = Random::range(0, static_cast<int>(orbmat.size()) - 1);  // the last is never drawn
        if (auto* renderer = bead->getComponent<MeshRenderer>()) renderer->setSharedMaterial(orbmat[static_cast<size_t>(r)]);
      }
      // Without a body the bead would hang in the air where it was made.
      if (!bead->getComponent<Rigidbody>()) bead->addComponent<Rigidbody>();
    }
    lab::playSound(lab::clip::kBeads);
  }
  ++balonVal;
}

// Both flags are needed: play_it makes update call pour, and playorbiz makes pour advance the
// beads.
void scene_1::play_orbiz() {
  playorbiz = true;
  play_it = true;
}

void scene_1::stop_orbiz() {
  playorbiz = false;
  play_it = false;
  // The repeating call goes on by itself once scheduled, so beads would keep falling after the
  // button is let go.
  cancelInvoke("create_orbeez");
  spawners_ = 0;
}

void scene_1::play_foam() {
  playfoam = true;
  play_it = true;
  playTween(foamtop, "move_cap");
  setActive(foam, true);
  lab::playSound(lab::clip::kFoam);
}

void scene_1::stop_foam() {
  playfoam = false;
  play_it = true;
  if (GameObject* top = foamtop.get())
    if (auto* tweens = top->getComponent<TweenAnimation>()) tweens->pauseAll();
  lab::stopSound(lab::clip::kFoam);
}

Routine scene_1::change_baloon() {
  co_await seconds(0.6f);
  // The 21 steps add 105 to val: from 0, step 20 brings the weight to 100 and the last one to 105.
  // Only then is the mesh hidden.
  for (int i = 0; i < 21; ++i) {
    val += 5;
    setWeight(baloon4, static_cast<float>(val));
    co_await seconds(0.0001f);
  }
  if (GameObject* b = baloon4.get()) enableOn<SkinnedMeshRenderer>(b, false);
  co_await seconds(0.6f);
  playTween(knife, "move_4");
  // Set at the very end, so that no bead can be poured before the balloon is open.
  itemVal = 6;
  setActive(orbizDrag, true);
}

Routine scene_1::active_btns() {
  // The tweens started by complete run during this wait, which is longer for choice 3. Painting
  // and squishing come on only after it.
  co_await seconds(selection_scene::selectionVal == 3 ? 2.2f : 1.0f);
  setActive(slimeStrip, true);
  // The colour button pressed at the start is still the interface's selected element, and the
  // squish input leaves the finger alone while anything is selected.
  ui::EventSystem::setSelectedGameObject(nullptr);
  if (GameObject* c = cam.get()) {
    enableOn<TexturePainter>(c, true);
    enableOn<MeshDeformerMultiInput>(c, true);
  }
}

// An op for starting the routine: next appears 7 seconds later, and clickNext leads on from there
// to panel2.
void scene_1::enable_panel() { startRoutine("active_panel2"); }

Routine scene_1::active_panel2() {
  co_await seconds(7);
  setActive(next, true);
}

void scene_1::clickNext() {
  AdsHandler& ads = AdsHandler::Instance();
  ads.ShowIntestitialAdmob();
  // Hidden at once, so the button cannot be pressed again during the 0.7 seconds before panel2
  // opens.
  setActive(next, false);
  ads.ShowBanner(true);
  startRoutine("enablePanel");
}

Routine scene_1::enablePanel() {
  co_await seconds(0.7f);
  setActive(panel2, true);
}

void scene_1::disable_box() {
  for (auto& bag : allObj) lab::setBoxCollider(bag, false);
}

void scene_1::enable_box() {
  for (auto& bag : allObj) lab::setBoxCollider(bag, true);
}

// For activities that need no video now. unlock, which follows a watched one, loads its scene
// without the ad call.
void scene_1::loadUnlocked(const char* scene) {
  AdsHandler::Instance().SkipOnClickAd();
  SceneManager::loadScene(scene);
}

// Activities 1, 2 and 6 load at once if Store has them as unlocked and otherwise show a rewarded
// video; 3, 4 and 5 need no unlocking. After a video the scene is loaded by the matching
// ShowResult method, not here.
void scene_1::Select_activity(int activity) {
  switch (activity) {
    case 1:
      if (Store::getInt("stainer") == 1) loadUnlocked(SceneNames::kStainer);
      else AdProvider::showRewardedVideo(AdNetwork::AdMob, completion(this, &scene_1::ShowResult));
      break;
    case 2:
      if (Store::getInt("rope") == 1) loadUnlocked(SceneNames::kRope);
      else AdProvider::showRewardedVideo(AdNetwork::Vendor, completion(this, &scene_1::ShowResult2));
      break;
    case 3: loadUnlocked(SceneNames::kStretch); break;
    case 4: loadUnlocked(SceneNames::kSlimeSimulate); break;
    case 5: loadUnlocked(SceneNames::kHotBallFromLab); break;
    case 6:
      if (Store::getString("MagnaticSlime") == "Watched") loadUnlocked(SceneNames::kMagnet);
      else AdProvider::showRewardedVideo(AdNetwork::Vendor, completion(this, &scene_1::ShowResult3));
      break;
    default: break;
  }
}

void scene_1::unlock(size_t lock, const char* scene) {
  if (lock < locks.size()) setActive(locks[lock], false);
  SceneManager::loadScene(scene);
}

// A false result changes nothing: the lock stays, and choosing the activity again offers the video
// again.
void scene_1::ShowResult(bool result) {
  if (!result) return;
  // Written before unlock leaves for the other scene, because Store is all that applyLocks and
  // Select_activity go by next time.
  Store::setInt("stainer", 1);
  unlock(0, SceneNames::kStainer);
}

void scene_1::ShowResult2(bool result) {
  if (!result) return;
  Store::setInt("rope", 1);
  unlock(1, SceneNames::kRope);
}

void scene_1::ShowResult3(bool result) {
  if (!result) return;
  // This unlock is kept as a word, not as the number 1, and it must be exactly the word that
  // applyLocks and Select_activity compare with.
  Store::setString("MagnaticSlime", "Watched");
  unlock(1, SceneNames::kMagnet);
}

// Puts the whole state under the one key lab and changes none of it. itemVal tells which pour is
// meant and glueVal how far it has got.
void scene_1::dump(nlohmann::json& out) const {
  out["lab"] = {{"play_it", play_it},     {"doWater", doWater},       {"doClr", doClr},       {"doGlue", doGlue},
                {"doGlove", doGlove},     {"doPaste", doPaste},       {"goBalon", goBalon},   {"gofoam", gofoam},
                {"playorbiz", playorbiz}, {"playfoam", playfoam},     {"glueVal", glueVal},   {"pasteVal", pasteVal},
                {"waterLayer", waterLayer}, {"itemVal", itemVal},     {"countItems", countItems},
                {"balonVal", balonVal},   {"clrVal", clrVal},         {"nameColor", nameColor},
                {"val", val},             {"spawners", spawners_}};
}

REGISTER_TYPE(scene_1);
