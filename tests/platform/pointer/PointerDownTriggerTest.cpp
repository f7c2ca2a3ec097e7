// A press on an object sends an operation to the receiver set in the scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/PhysicsWorldTest.h"
#include "platform/input/Input.h"
#include "platform/pointer/PointerDownTrigger.h"

using namespace platform;

// Writes down what it was sent.
class HandOverProbe : public Behaviour {
 public:
  // Registers the methods under the names a trigger holds as text. One takes a string and the
  // other nothing, so both forms of call are covered.
  static void describe(TypeBuilder<HandOverProbe>& t) {
    t.op("Take", &HandOverProbe::Take).op("Ping", &HandOverProbe::Ping);
  }
  void Take(std::string what) { received.push_back(what); }
  void Ping() { received.push_back("ping"); }
  std::vector<std::string> received;
};
REGISTER_TYPE(HandOverProbe);

namespace {

class PointerDownTriggerTest : public PhysicsWorldTest {};

TEST_F(PointerDownTriggerTest, APressSendsTheOperationWithItsArgumentOnce) {
  Camera& camera = mainCamera();
  GameObject& magnets = box("Magnets", {1, 1, 0});
  auto* probe = world().createObject("Lifter").addComponent<HandOverProbe>();
  auto* trigger = magnets.addComponent<PointerDownTrigger>();
  trigger->receiver = Ref<GameObject>(&probe->gameObject());
  trigger->operation = "Take";
  trigger->argument = "Magnets";
  // This trigger sets no argument, since Ping takes none.
  auto* ping = box("Bell", {-2, 0, 0}).addComponent<PointerDownTrigger>();
  ping->receiver = Ref<GameObject>(&probe->gameObject());
  ping->operation = "Ping";

  // The pointer is placed before the button goes down, so that the press lands on the box.
  Input::setPointer(camera.worldToScreenPoint({1, 1, 0}).xy());
  Input::setPointerButton(0, true);
  // The button stays down for five steps, yet only one "Magnets" may arrive: the press counts, not
  // the holding.
  runSteps(5);
  Input::setPointerButton(0, false);
  // The release gets a step of its own, so that the next button down is a new press.
  runSteps(1);
  Input::setPointer(camera.worldToScreenPoint({-2, 0, 0}).xy());
  Input::setPointerButton(0, true);
  runSteps(1);
  EXPECT_EQ(probe->received, (std::vector<std::string>{"Magnets", "ping"}));
}

TEST_F(PointerDownTriggerTest, WithoutAReceiverItWarns) {
  Camera& camera = mainCamera();
  box("Loose", {0, 0, 0}).addComponent<PointerDownTrigger>();
  Input::setPointer(camera.worldToScreenPoint({0, 0, 0}).xy());
  Input::setPointerButton(0, true);
  // Two steps with the button held are still one press, hence one warning.
  runSteps(2);
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
