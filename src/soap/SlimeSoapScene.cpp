/*
 * Runs the slime and soap activity as a chain of stages in one scene. Corn leads to the tube and
 * then the borax; after that come mixing the slime, choosing soap, colour and knife, breaking
 * chips, breaking rolls and mixing the soap layer, which ends with the panel of further
 * activities. Boolean flags tell update() which steps to run, while events and outside calls drive
 * the methods in between. The two mixing stages share scalingValue, so it has to be reset before
 * either begins.
 */
#include "soap/SlimeSoapScene.h"

#include "ads/AdsHandler.h"
#include "audio/SoundManager.h"
#include "cream/SplineTester.h"
#include "lab/scene_1.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "slime_body/MeshDeformer.h"
#include "slime_body/ScreenRay.h"
#include "soap/ChipsBreak.h"
#include "soap/CornRayCasting.h"
#include "soap/SoapController.h"

using namespace platform;

namespace {

constexpr float kPoseSeconds = 1;
constexpr float kTitleShownX = 0;
constexpr float kTitleHiddenX = -300;
constexpr float kTurnDegrees = 5.729578f;  // 0.1 radian
constexpr Vec3 kTopRotation{75, 0, 0};
constexpr Vec3 kTopPosition{3.46f, 16.46f, -6};
constexpr float kSideFieldOfView = 53;
constexpr float kSoapFieldOfView = 43;
constexpr Vec3 kTubeStart{4, 5, -3.76f};
// The soap view: the camera low and to the right, looking up at the bowl, which leans towards it.
constexpr Vec3 kSoapBowlRotation{-31, 0, 0};
constexpr Vec3 kSoapBowlScaling{0.78f, 0.68f, 1};
constexpr Vec3 kSoapCamRotation{-16.44f, -14, 4};
constexpr Vec3 kSoapCamPosition{8.9f, -3.97f, -25.53f};
constexpr Vec3 kSideCamRotation{15, 0, 0};
constexpr Vec3 kSideCamPosition{3.46f, 11.18f, -28.81f};

// The activities of the final panel, by button number (1 to 6).
struct PanelActivity {
  const char* scene;
  bool skipOnClickAd;
};
// Select_activity() reads this with its number minus one, so the order matters: 1 loads "slime
// stainer" and 6 loads "magnet and slime", the one entry that leaves SkipOnClickAd() uncalled.
constexpr PanelActivity kPanel[6] = {{"slime stainer", true}, {"rope", true},        {"slime stretch", true},
                                     {"SlimeSimulate", true}, {"HOT BALL 1", true}, {"magnet and slime", false}};

// An index below 0 or past the end gives nullptr, so callers can skip a bad choice or an empty
// list. The negative test comes first because -1 cast to size_t would be a huge number. The
// pointer leads into the list's own storage.
template <class T>
T* at(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? const_cast<T*>(&list[static_cast<size_t>(index)]) : nullptr;
}

}  // namespace

// "MoveToChips" and "MOveTORolls" are also the names startRoutine is given further down, so a
// change here has to be made there too.
void SlimeSoapScene::describe(TypeBuilder<SlimeSoapScene>& t) {
  t.field("Bowl", &SlimeSoapScene::Bowl)
      .field("bowlRotation", &SlimeSoapScene::bowlRotation)
      .field("bowlScaling", &SlimeSoapScene::bowlScaling)
      .field("mainCamera", &SlimeSoapScene::mainCamera)
      .field("camRotation", &SlimeSoapScene::camRotation)
      .field("localCameraRotaitonValue", &SlimeSoapScene::localCameraRotaitonValue)
      .field("camPosition", &SlimeSoapScene::camPosition)
      .field("localCamPosition", &SlimeSoapScene::localCamPosition)
      .field("ExtraDestroy", &SlimeSoapScene::ExtraDestroy)
      .field("Tube", &SlimeSoapScene::Tube)
      .field("cornLayers", &SlimeSoapScene::cornLayers)
      .field("cornColor", &SlimeSoapScene::cornColor)
      .field("boraxDown", &SlimeSoapScene::boraxDown)
      .field("BoraxModle", &SlimeSoapScene::BoraxModle)
      .field("CornSlime", &SlimeSoapScene::CornSlime)
      .field("CountBreakItem", &SlimeSoapScene::CountBreakItem)
      .field("boraxSound", &SlimeSoapScene::boraxSound)
      .field("slimeMixingSound", &SlimeSoapScene::slimeMixingSound)
      .field("chipsSingleSound", &SlimeSoapScene::chipsSingleSound)
      .field("chipsFlowerSound", &SlimeSoapScene::chipsFlowerSound)
      .field("scalingValue", &SlimeSoapScene::scalingValue)
      .field("isMixing", &SlimeSoapScene::isMixing)
      .field("waterLayer", &SlimeSoapScene::waterLayer)
      .field("TopSlimeLayer", &SlimeSoapScene::TopSlimeLayer)
      .field("TubePipeObject", &SlimeSoapScene::TubePipeObject)
      .field("Board", &SlimeSoapScene::Board)
      .field("SoapBar", &SlimeSoapScene::SoapBar)
      .field("ColorBar", &SlimeSoapScene::ColorBar)
      .field("Soaps", &SlimeSoapScene::Soaps)
      .field("SoapsColorMaterail", &SlimeSoapScene::SoapsColorMaterail)
      .field("soapbarNextButton", &SlimeSoapScene::soapbarNextButton)
      .field("colorBarNextButton", &SlimeSoapScene::colorBarNextButton)
      .field("knifeBar", &SlimeSoapScene::knifeBar)
      .field("rollsSoap", &SlimeSoapScene::rollsSoap)
      .field("FlowerSoap", &SlimeSoapScene::FlowerSoap)
      .field("soapValue", &SlimeSoapScene::soapValue)
      .field("buttonSound", &SlimeSoapScene::buttonSound)
      .field("chips", &SlimeSoapScene::chips)
      .field("isSoapChips", &SlimeSoapScene::isSoapChips)
      .field("breakChipsNumber", &SlimeSoapScene::breakChipsNumber)
      .field("rolls", &SlimeSoapScene::rolls)
      .field("isSoaprolls", &SlimeSoapScene::isSoaprolls)
      .field("breakRollsNumber", &SlimeSoapScene::breakRollsNumber)
      .field("isMixingSoapLayer", &SlimeSoapScene::isMixingSoapLayer)
      .field("BaseMixLayer", &SlimeSoapScene::BaseMixLayer)
      .field("ColorLayer", &SlimeSoapScene::ColorLayer)
      .field("BubblesParticle", &SlimeSoapScene::BubblesParticle)
      .field("SidBubbles", &SlimeSoapScene::SidBubbles)
      .field("Bubble2Particles", &SlimeSoapScene::Bubble2Particles)
      .field("SelectionPanel", &SlimeSoapScene::SelectionPanel)
      .field("activitiesName", &SlimeSoapScene::activitiesName)
      .op("ChangeCameraToTop", &SlimeSoapScene::ChangeCameraToTop)
      .op("ChangeCamera", &SlimeSoapScene::ChangeCamera)
      .op("CameraToSoap", &SlimeSoapScene::CameraToSoap)
      .op("CornComplete", &SlimeSoapScene::CornComplete)
      .op("ActiveBorax", &SlimeSoapScene::ActiveBorax)
      .op("ActiveMeshDeformer", &SlimeSoapScene::ActiveMeshDeformer)
      .op("ChangeForSoap", &SlimeSoapScene::ChangeForSoap)
      .op("SelectSoap", &SlimeSoapScene::SelectSoap)
      .op("SoapBarOff", &SlimeSoapScene::SoapBarOff)
      .op("SoapColorSelection", &SlimeSoapScene::SoapColorSelection)
      .op("ColorBarOff", &SlimeSoapScene::ColorBarOff)
      .op("KnifeSelection", &SlimeSoapScene::KnifeSelection)
      .op("SoapToChipsMove", &SlimeSoapScene::SoapToChipsMove)
      .routine("MoveToChips", &SlimeSoapScene::MoveToChips)
      .op("ChipsToRollsMove", &SlimeSoapScene::ChipsToRollsMove)
      .routine("MOveTORolls", &SlimeSoapScene::MOveTORolls)
      .op("RollsComplete", &SlimeSoapScene::RollsComplete)
      .op("Select_activity", &SlimeSoapScene::Select_activity)
      .op("Home", &ActivityController::Home)
      .op("Back", &ActivityController::Back);
}

// --- lifecycle ---------------------------------------------------------------------------------

void SlimeSoapScene::awake() {
  if (Camera* camera = Camera::main()) mainCamera = &camera->gameObject();
  // The poses are the controller's own: the room is laid out round them, whatever a scene holds.
  bowlRotation = kSoapBowlRotation;
  bowlScaling = kSoapBowlScaling;
  camRotation = kSoapCamRotation;
  camPosition = kSoapCamPosition;
  localCameraRotaitonValue = kSideCamRotation;
  localCamPosition = kSideCamPosition;
  // CameraChange gets two handlers, one for the camera and one for the borax stage. These events
  // are static and can outlive this object, so onDisable() has to take the handlers off again.
  SplineTester::CameraChange.add(this, &SlimeSoapScene::ChangeCamera);
  SplineTester::CameraChange.add(this, &SlimeSoapScene::ActiveBorax);
  CornRayCasting::CornCastComplete.add(this, &SlimeSoapScene::CornComplete);
  pauseMusic();
}

void SlimeSoapScene::onDisable() {
  SplineTester::CameraChange.remove(this, &SlimeSoapScene::ChangeCamera);
  SplineTester::CameraChange.remove(this, &SlimeSoapScene::ActiveBorax);
  CornRayCasting::CornCastComplete.remove(this, &SlimeSoapScene::CornComplete);
}

void SlimeSoapScene::start() {
  if (!mainCamera)
    if (Camera* camera = Camera::main()) mainCamera = &camera->gameObject();
  isMixingSoapLayer = false;
  colourCorn();
  setActive(CornSlime, true);
  showTitle(0);
}

// Draws one colour at random and gives it to the direct children of the corn layers, so the layers
// match. The empty list is ruled out first because no index into it would be valid.
void SlimeSoapScene::colourCorn() {
  if (cornColor.empty()) {
    Log::warning("SlimeSoapScene has no corn colours; the corn keeps its own");
    return;
  }
  const MaterialRef& colour = cornColor[static_cast<size_t>(Random::range(0, static_cast<int>(cornColor.size())))];
  if (!colour) {
    Log::warning("SlimeSoapScene: the chosen corn colour is absent; the corn keeps its own");
    return;
  }
  for (const auto& layer : cornLayers)
    if (GameObject* l = layer.get())
      for (Transform* piece : l->transform().children())
        if (auto* renderer = piece->gameObject().getComponent<Renderer>()) renderer->setSharedMaterial(colour);
}

// The flags are tested in stage order, so a stage opened by an earlier step can act in the same
// frame: when boraxStep() drops the last piece and sets isMixing, slimeMixingStep() runs at once
// if the button is held. The mixing steps advance a little on each frame the button is down.
void SlimeSoapScene::update() {
  if (boraxDown) boraxStep();
  if (isMixing && Input::getMouseButton(0)) slimeMixingStep();
  if (isSoapChips) chipsStep();
  if (isSoaprolls) rollsStep();
  if (isMixingSoapLayer && Input::getMouseButton(0)) soapLayerMixingStep();
}

// --- helpers -----------------------------------------------------------------------------------

void SlimeSoapScene::setActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* g = object.get()) g->setActive(active);
}

// Titles go by stage: 0 corn, 1 tube, 2 borax, 3 soap, 4 chips, 5 rolls. For a missing one,
// showTitle() and hideTitle() do nothing.
GameObject* SlimeSoapScene::title(int index) const {
  const Ref<GameObject>* ref = at(activitiesName, index);
  return ref ? ref->get() : nullptr;
}

void SlimeSoapScene::showTitle(int index) {
  if (GameObject* t = title(index)) Tween::moveLocalAxisTo(*t, Axis::X, kTitleShownX, 1);
}

void SlimeSoapScene::hideTitle(int index) {
  if (GameObject* t = title(index)) Tween::moveLocalAxisTo(*t, Axis::X, kTitleHiddenX, 0.2f);
}

// The order of the bowl's children matters: child 0 is used as the slime layer that grows while
// mixing, child 1 as the water. Gives nullptr when the bowl or the child is missing.
GameObject* SlimeSoapScene::bowlChild(int index) const {
  GameObject* bowl = Bowl.get();
  Transform* child = bowl ? bowl->transform().child(index) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

// Turns by a fixed step per call, not by elapsed time: a full turn takes about 63 calls. World
// space keeps the axis upright even if the object leans.
void SlimeSoapScene::turnAboutVertical(GameObject* object) {
  if (object) object->transform().rotate(Vec3::up(), kTurnDegrees, Space::World);
}

void SlimeSoapScene::cameraPose(Vec3 euler, Vec3 position) {
  GameObject* camera = mainCamera.get();
  if (!camera) return;
  Tween::rotateTo(*camera, euler, kPoseSeconds);
  Tween::moveTo(*camera, position, kPoseSeconds);
}

// Leaves the field of view as it is, unlike the two poses below; a caller coming from the narrower
// soap view has to widen it itself, as MOveTORolls() does.
void SlimeSoapScene::ChangeCameraToTop() { cameraPose(kTopRotation, kTopPosition); }

void SlimeSoapScene::ChangeCamera() {
  cameraPose(localCameraRotaitonValue, localCamPosition);
  if (GameObject* camera = mainCamera.get()) Tween::fieldOfViewTo(*camera, kSideFieldOfView, kPoseSeconds);
}

void SlimeSoapScene::CameraToSoap() {
  cameraPose(camRotation, camPosition);
  if (GameObject* camera = mainCamera.get()) Tween::fieldOfViewTo(*camera, kSoapFieldOfView, kPoseSeconds);
}

// --- stage 2: tube -----------------------------------------------------------------------------

void SlimeSoapScene::CornComplete() {
  setActive(CornSlime, false);
  ChangeCameraToTop();
  setActive(Tube, true);
  setActive(ExtraDestroy, false);
  if (GameObject* tube = Tube.get()) Tween::moveLocalTo(*tube, kTubeStart, 1);
  if (GameObject* water = bowlChild(1)) water->transform().setLocalScale({2, 2, 2});
  hideTitle(0);
  showTitle(1);
}

// --- stage 3: borax ----------------------------------------------------------------------------

void SlimeSoapScene::ActiveBorax() {
  setActive(BoraxModle, true);
  setActive(ExtraDestroy, true);
  boraxDown = true;
  // The bowl and the water get their mesh colliders before boraxStep() can make a piece
  // non-kinematic, so the colliders are there when the first piece is let go.
  for (GameObject* g : {Bowl.get(), bowlChild(1)})
    if (g)
      if (auto* collider = g->getComponent<MeshCollider>()) collider->setEnabled(true);
  hideTitle(1);
  showTitle(2);
}

void SlimeSoapScene::boraxStep() {
  RaycastHit hit;
  if (!ScreenRay::castFromPointer(hit)) return;
  GameObject* piece = hit.gameObject();
  if (!piece || !piece->compareTag("Breakable")) return;
  // The new tag does two jobs: the piece no longer passes the test above, so a pointer resting on
  // it counts it once, and slimeMixingStep() later destroys what carries "Player".
  piece->setTag("Player");
  ++CountBreakItem;
  Log::info(std::to_string(CountBreakItem));
  if (auto* body = piece->getComponent<Rigidbody>()) body->setKinematic(false);
  // The count rises by one per piece, so it cannot jump past the target. Dropping the flag makes
  // the step ignore further pieces.
  if (CountBreakItem == kBoraxPieces) {
    Log::info("FinishThat Part");
    boraxDown = false;
    ActiveMeshDeformer();
    ChangeCameraToTop();
    hideTitle(2);
  }
  SoundManager::PlaySfxOneShot(boraxSound);
}

// --- stage 4: slime mixing ---------------------------------------------------------------------

void SlimeSoapScene::ActiveMeshDeformer() {
  // One number drives both halves of the mixing, first as the layer's scale and then as its blend
  // shape weight, so it has to start at 0.
  scalingValue = 0;
  waterLayer = bowlChild(1);
  TopSlimeLayer = bowlChild(0);
  // The layer waits hidden until it grows: a slime in the picture costs a copy of the screen.
  if (GameObject* layer = TopSlimeLayer.get()) layer->setActive(true);
  if (GameObject* water = waterLayer.get())
    if (auto* deformer = water->getComponent<MeshDeformer>()) deformer->setEnabled(true);
  isMixing = true;
}

// Advances the mixing by one held frame, whether or not the ray hits something. The layer first
// grows by 0.1 a frame (0.1, 0.2, 0.3 and so on) until its x scale reaches kLayerFullScale. The
// same counter then goes on in steps of 0.5 as the blend shape weight up to kBlendFull, and the
// next held frame ends the stage.
void SlimeSoapScene::slimeMixingStep() {
  RaycastHit hit;
  if (ScreenRay::castFromPointer(hit) && hit.gameObject() && hit.gameObject()->compareTag("Player")) {
    World::current().destroy(*hit.gameObject());
    SoundManager::PlaySfxOneShot(boraxSound);
  }
  turnAboutVertical(waterLayer.get());
  SoundManager::PlaySfxInDrag(slimeMixingSound);
  GameObject* layer = TopSlimeLayer.get();
  if (!layer) return;
  // Tests the layer's own scale, not the counter, so the growing stays finished once the counter
  // has turned into a weight.
  if (layer->transform().localScale().x < kLayerFullScale) {
    scalingValue += 0.1f;
    layer->transform().setLocalScale({scalingValue, scalingValue, scalingValue});
    return;
  }
  if (GameObject* piped = TubePipeObject.get(); piped && piped->activeSelf()) piped->setActive(false);
  if (scalingValue < kBlendFull) {
    scalingValue += 0.5f;
    if (auto* skin = layer->getComponent<SkinnedMeshRenderer>()) skin->setBlendShapeWeight(0, scalingValue);
    return;
  }
  isMixing = false;
  ChangeForSoap();
}

// --- stage 5: soap choice ----------------------------------------------------------------------

void SlimeSoapScene::ChangeForSoap() {
  if (GameObject* bowl = Bowl.get()) {
    Tween::scaleTo(*bowl, bowlScaling, 1);
    // Delayed by the second the scaling takes, so the bowl leans after it has changed size and is
    // in place two seconds after the call.
    Tween::rotateTo(*bowl, bowlRotation, 1).delay(1);
  }
  CameraToSoap();
  // Borax left over is mixed in by now; as the bowl leans it would only spill over the room.
  setActive(BoraxModle, false);
  setActive(Board, true);
  setActive(SoapBar, true);
  hideTitle(2);
  showTitle(3);
  // The title takes one second to slide in and this tween waits three, so it rests in view for
  // about two seconds unless SoapToChipsMove() hides it sooner.
  if (GameObject* t = title(3)) Tween::moveLocalAxisTo(*t, Axis::X, kTitleHiddenX, 1).delay(3);
  AdsHandler::Instance().RemoveBanner();
}

// soapValue is kept even when the list has no such entry; later stages look the soap up through
// at() and then skip it. Hiding the soaps first makes a second choice replace the first.
void SlimeSoapScene::SelectSoap(int num) {
  soapValue = num;
  for (const auto& soap : Soaps) setActive(soap, false);
  if (const Ref<GameObject>* chosen = at(Soaps, num))
    setActive(*chosen, true);
  else
    Log::warning("SlimeSoapScene has no soap " + std::to_string(num));
  setActive(soapbarNextButton, true);
  SoundManager::PlaySfxClip(buttonSound);
}

void SlimeSoapScene::SoapBarOff() {
  setActive(SoapBar, false);
  setActive(soapbarNextButton, false);
  setActive(ColorBar, true);
}

// Spreads one colour over the chosen soap, the layer mixed in at the end, and the fragments of the
// rolls and flowers, so later stages match. With no such material, the layer and the fragments
// keep theirs, and the next button still appears.
void SlimeSoapScene::SoapColorSelection(int num) {
  scene_1::clrVal = num;
  scene_1::nameColor = "Magnatic";
  const MaterialRef* chosen = at(SoapsColorMaterail, num);
  const MaterialRef colour = chosen ? *chosen : nullptr;
  if (!colour) Log::warning("SlimeSoapScene has no soap colour " + std::to_string(num));
  const Ref<GameObject>* soap = at(Soaps, soapValue);
  if (GameObject* s = soap ? soap->get() : nullptr)
    if (auto* controller = s->getComponent<SoapController>()) controller->ChangeColor(colour);
  if (GameObject* layer = ColorLayer.get(); layer && colour)
    if (auto* skin = layer->getComponent<SkinnedMeshRenderer>()) skin->setSharedMaterial(colour);
  for (const auto* list : {&rollsSoap, &FlowerSoap})
    for (const auto& piece : *list)
      if (GameObject* p = piece.get())
        if (auto* breaker = p->getComponent<ChipsBreak>()) breaker->ChangeColor(colour);
  setActive(colorBarNextButton, true);
  SoundManager::PlaySfxClip(buttonSound);
}

void SlimeSoapScene::ColorBarOff() {
  setActive(ColorBar, false);
  setActive(colorBarNextButton, false);
  setActive(knifeBar, true);
}

void SlimeSoapScene::KnifeSelection(int num) {
  const Ref<GameObject>* soap = at(Soaps, soapValue);
  if (GameObject* s = soap ? soap->get() : nullptr)
    if (auto* controller = s->getComponent<SoapController>()) controller->ChangeCutter(num);
  setActive(knifeBar, false);
  SoundManager::PlaySfxClip(buttonSound);
}

// --- stage 7: chips ----------------------------------------------------------------------------

void SlimeSoapScene::SoapToChipsMove() {
  startRoutine("MoveToChips");
  hideTitle(3);
  showTitle(4);
}

// The pause comes first, so soapValue is read two seconds after the call. The flag is set last, so
// chipsStep() starts with the chips shown and the counter at 0.
Routine SlimeSoapScene::MoveToChips() {
  co_await seconds(2);
  const Ref<GameObject>* soap = at(Soaps, soapValue);
  if (GameObject* s = soap ? soap->get() : nullptr)
    if (Transform* knives = s->transform().child(1)) knives->gameObject().setActive(false);
  setActive(Board, false);
  setActive(chips, true);
  breakChipsNumber = 0;
  isSoapChips = true;
}

// Breaks the piece under the pointer and returns true for the last one. With beforeLast at 2, the
// first two pieces raise broken to 1 and 2, play the sound and return false; the third leaves
// broken at 2, plays nothing here and returns true. A miss or an object not tagged "Breakable"
// returns false and changes nothing.
bool SlimeSoapScene::breakPieceUnderPointer(int& broken, int beforeLast, const AudioClipRef& sound) {
  RaycastHit hit;
  if (!ScreenRay::castFromPointer(hit)) return false;
  GameObject* piece = hit.gameObject();
  if (!piece || !piece->compareTag("Breakable")) return false;
  piece->setTag("Player");
  // The ray may hit a part below the object that carries ChipsBreak, so the parents are searched
  // next.
  ChipsBreak* breaker = piece->getComponent<ChipsBreak>();
  if (!breaker) breaker = piece->getComponentInParent<ChipsBreak>();
  if (broken < beforeLast) {
    ++broken;
    if (breaker) breaker->Break();
    SoundManager::PlaySfxOneShot(sound);
    return false;
  }
  if (breaker) breaker->Break();
  return true;
}

void SlimeSoapScene::chipsStep() {
  if (!breakPieceUnderPointer(breakChipsNumber, kChipsBeforeLast, chipsSingleSound)) return;
  Log::info("Chips Done");
  // Cleared before the move begins, so no further chip is counted while MOveTORolls() waits.
  isSoapChips = false;
  ChipsToRollsMove();
}

// --- stage 8: rolls ----------------------------------------------------------------------------

void SlimeSoapScene::ChipsToRollsMove() {
  startRoutine("MOveTORolls");
  hideTitle(4);
  showTitle(5);
}

Routine SlimeSoapScene::MOveTORolls() {
  ChangeCameraToTop();
  // Undoes the lean from ChangeForSoap(): the bowl returns to scale 1 and then to level.
  if (GameObject* bowl = Bowl.get()) {
    Tween::scaleTo(*bowl, Vec3{1, 1, 1}, 1);
    Tween::rotateTo(*bowl, Vec3{0, 0, 0}, 1).delay(1);
  }
  if (GameObject* camera = mainCamera.get()) Tween::fieldOfViewTo(*camera, kSideFieldOfView, 1);
  // The bowl's turn starts after one second and takes another, so the rolls appear once it is at
  // rest.
  co_await seconds(2);
  setActive(rolls, true);
  breakRollsNumber = 0;
  isSoaprolls = true;
  AdsHandler::Instance().ShowBanner(true);
}

void SlimeSoapScene::rollsStep() {
  if (!breakPieceUnderPointer(breakRollsNumber, kRollsBeforeLast, chipsFlowerSound)) return;
  Log::info("soap roll Done");
  isSoaprolls = false;
  RollsComplete();
}

void SlimeSoapScene::RollsComplete() {
  ChangeCameraToTop();
  hideTitle(5);
  isMixingSoapLayer = true;
  // The slime mixing left this at the end value of a blend weight; without the reset the first
  // held frame would make the layer that large.
  scalingValue = 0;
  if (GameObject* layer = ColorLayer.get()) layer->setActive(true);  // hidden until it grows, as above
}

// --- stage 9: soap layer mixing ----------------------------------------------------------------

void SlimeSoapScene::soapLayerMixingStep() {
  RaycastHit hit;
  if (ScreenRay::castFromPointer(hit)) {
    // The pieces hit earlier and the fragments loosened by ChipsBreak carry this tag, so they
    // vanish as the held pointer passes over them.
    if (GameObject* piece = hit.gameObject(); piece && piece->compareTag("Player")) {
      World::current().destroy(*piece);
      SoundManager::PlaySfxOneShot(boraxSound);
    }
    for (ParticleSystem* bubbles : {BubblesParticle.get(), Bubble2Particles.get()})
      if (bubbles) {
        bubbles->Play();
        bubbles->transform().setPosition(hit.point);
      }
    if (ParticleSystem* side = SidBubbles.get()) side->Play();
  }
  turnAboutVertical(BaseMixLayer.get());
  turnAboutVertical(ColorLayer.get());
  SoundManager::PlaySfxInDrag(slimeMixingSound);
  GameObject* layer = ColorLayer.get();
  if (!layer) return;
  // The same two phases as in slimeMixingStep(), one branch per frame. A layer already at full
  // scale would go straight to the weights.
  if (layer->transform().localScale().x < kLayerFullScale) {
    scalingValue += 0.1f;
    layer->transform().setLocalScale({scalingValue, scalingValue, scalingValue});
  } else if (scalingValue < kBlendFull) {
    scalingValue += 0.5f;
    if (auto* skin = layer->getComponent<SkinnedMeshRenderer>()) skin->setBlendShapeWeight(0, scalingValue);
  } else {
    isMixingSoapLayer = false;
    setActive(chips, false);
    setActive(rolls, false);
    setActive(SelectionPanel, true);
  }
}

// --- final panel -------------------------------------------------------------------------------

void SlimeSoapScene::Select_activity(int activity) {
  // A number outside 1 to 6 loads nothing and still plays the button sound; the test also keeps
  // the index into kPanel within 0 to 5.
  if (activity >= 1 && activity <= 6) {
    const PanelActivity& choice = kPanel[activity - 1];
    if (choice.skipOnClickAd) AdsHandler::Instance().SkipOnClickAd();
    SceneManager::loadScene(choice.scene);
  }
  SoundManager::PlaySfxClip(buttonSound);
}

void SlimeSoapScene::dump(nlohmann::json& out) const {
  out["CountBreakItem"] = CountBreakItem;
  out["scalingValue"] = scalingValue;
  out["breakChipsNumber"] = breakChipsNumber;
  out["breakRollsNumber"] = breakRollsNumber;
  out["boraxDown"] = boraxDown;
  out["isMixing"] = isMixing;
  out["isSoapChips"] = isSoapChips;
  out["isSoaprolls"] = isSoaprolls;
  out["isMixingSoapLayer"] = isMixingSoapLayer;
  out["soapValue"] = soapValue;
}

REGISTER_TYPE(SlimeSoapScene);
