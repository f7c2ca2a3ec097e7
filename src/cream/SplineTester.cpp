/*
 * Pipes cream along a spline while the pointer is held, and ends the piping stage. Each frame
 * update adds a point under the nozzle, switches the sound on press and release, and steps the
 * nozzle blob's blend weight. isCreateCream gates all of that: start sets it and CompleteCream
 * clears it. OffPipingBag, called by CreamCompletionCheck at the last target, stops the work by
 * switching the whole object off.
 */
#include "cream/SplineTester.h"

#include "cream/NoOpEvent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/spline/Spline.h"

using namespace platform;

Event<> SplineTester::CameraChange = makeNoOpEvent();

namespace {

// Weight change per frame, not per second: from 0, five pressed frames reach 100. The larger relax
// step lets the blob go faster than it squeezes.
constexpr float kSqueezeStep = 20;
constexpr float kRelaxStep = 30;

// Null for an empty reference as well as for an object without a spline, so one test covers both.
Spline* splineOf(const Ref<GameObject>& holder) {
  GameObject* g = holder.get();
  return g ? g->getComponent<Spline>() : nullptr;
}

}  // namespace

void SplineTester::describe(TypeBuilder<SplineTester>& t) {
  t.field("BlendParticleLayer", &SplineTester::BlendParticleLayer)
      .field("spComputer", &SplineTester::spComputer)
      .field("StartingPoint", &SplineTester::StartingPoint)
      .field("pointIndex", &SplineTester::pointIndex)
      .field("isCreateCream", &SplineTester::isCreateCream)
      .field("isPressParticle", &SplineTester::isPressParticle)
      .field("blendValue", &SplineTester::blendValue)
      .field("HeartPaint", &SplineTester::HeartPaint)
      .field("Spatula", &SplineTester::Spatula)
      .field("CreamLayer", &SplineTester::CreamLayer)
      .field("layer1Cream", &SplineTester::layer1Cream)
      .field("CreamBar", &SplineTester::CreamBar)
      .field("PaintBar", &SplineTester::PaintBar)
      .op("OffPipingBag", &SplineTester::OffPipingBag)
      .op("CompleteCream", &SplineTester::CompleteCream);
}

void SplineTester::start() { isCreateCream = true; }

void SplineTester::update() {
  if (!isCreateCream) return;
  // Tests the held state, so the frame of the press already lays a point.
  if (Input::getMouseButton(0)) addPointUnderNozzle();
  if (Input::getMouseButtonDown(0)) {
    isPressParticle = true;
    creamingSound(true);
  }
  if (Input::getMouseButtonUp(0)) {
    isPressParticle = false;
    creamingSound(false);
  }
  // Runs with the finger up too, since that is when the blob relaxes.
  squeeze();
}

// Lays a point each held frame, even if the nozzle stands still. A missing nozzle or spline, or a
// ray that hits nothing, adds none.
void SplineTester::addPointUnderNozzle() {
  GameObject* tip = StartingPoint.get();
  Spline* spline = splineOf(spComputer);
  if (!tip || !spline) return;
  RaycastHit hit;
  if (!Physics::raycast(tip->transform().position(), {0, -1, 0}, hit)) return;
  spline->setType(SplineType::BSpline);
  // The local-space write stores the hit point as it is: the spline object sits at the origin.
  if (!spline->setPoint(pointIndex, Spline::makePoint(hit.point), SplineSpace::Local)) return;
  spline->setPointSize(pointIndex, 1.0f);
  // Advances only after a successful write, so misses leave no gaps in the numbering. It starts at
  // 1 by default, leaving point 0 as the scene has it.
  ++pointIndex;
}

void SplineTester::creamingSound(bool play) {
  GameObject* sound = World::current().find("CreamingSound");
  AudioSource* source = sound ? sound->getComponent<AudioSource>() : nullptr;
  if (!source) return;
  if (play) {
    // Stopping first makes each press start the sound from its beginning, although release only
    // pauses it.
    source->stop();
    source->play();
  } else {
    source->pause();
  }
}

// Steps the weight towards the pressed or the relaxed end and stops once the limit is passed or
// met. blendValue moves on even without a mesh to show it.
void SplineTester::squeeze() {
  GameObject* layer = BlendParticleLayer.get();
  auto* skin = layer ? layer->getComponent<SkinnedMeshRenderer>() : nullptr;
  if (isPressParticle) {
    if (blendValue >= 100) return;
    blendValue += kSqueezeStep;
  } else {
    if (blendValue <= 1) return;
    blendValue -= kRelaxStep;
  }
  if (skin) skin->setBlendShapeWeight(0, blendValue);
}

// The rest of the method still runs after its own object is switched off. CameraChange is raised
// last, so its listeners find the bars already swapped.
void SplineTester::OffPipingBag() {
  Log::info("Off Piping Bag");
  gameObject().setActive(false);
  if (GameObject* paint = PaintBar.get()) paint->setActive(true);
  if (GameObject* cream = CreamBar.get()) cream->setActive(false);
  CameraChange.raise();
}

void SplineTester::CompleteCream() {
  Log::info("Yes I m calling");
  Spline* spline = splineOf(spComputer);
  if (spline) spline->setType(SplineType::BSpline);
  // Cleared before the spline test, so piping ends even when there is no spline.
  isCreateCream = false;
  if (!spline) return;
  // Size 0 makes the piped strand vanish while its points stay in the spline.
  for (int i = 0; i < spline->pointCount(); ++i) spline->setPointSize(i, 0);
}

void SplineTester::dump(nlohmann::json& out) const {
  out["pointIndex"] = pointIndex;
  out["blendValue"] = blendValue;
  out["isPressParticle"] = isPressParticle;
  out["isCreateCream"] = isCreateCream;
}

REGISTER_TYPE(SplineTester);
