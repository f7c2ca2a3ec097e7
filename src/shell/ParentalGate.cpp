/*
 * Holds an action back until a multiplication is answered. The launch options may settle a request
 * at once; otherwise ask finds the scene's gate and opens it, Digit gathers the typed digits for
 * Answer, and finish runs or drops the action. The stored action_ is also the state: the gate is
 * asking while it is set, and Digit, Answer and Close do nothing when it is empty. The script
 * command goes through the same Answer.
 */
#include "ParentalGate.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/runner/ScriptCommands.h"
#include "platform/scene/Resources.h"
#include "platform/time/Random.h"
#include "platform/trace/Trace.h"

using namespace platform;

namespace {

void traceGate(const char* op, const std::string& what) { Trace::emit("gate", {{"op", op}, {"for", what}}); }

// The limit of four digits keeps std::stoi from overflowing, and the digit test keeps it from
// throwing on other text.
bool allDigits(const std::string& s) {
  return !s.empty() && s.size() <= 4 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Gives null when there is no world, or when the template cannot be made or carries no gate.
ParentalGate* gateOfScene() {
  if (!World::exists()) return nullptr;
  if (ParentalGate* placed = World::current().findObjectOfType<ParentalGate>()) return placed;
  GameObject* made = Resources::instantiate("ParentalGate");
  return made ? made->getComponent<ParentalGate>() : nullptr;
}

}  // namespace

void ParentalGate::describe(TypeBuilder<ParentalGate>& t) {
  t.field("panel", &ParentalGate::panel)
      .field("question", &ParentalGate::question)
      .field("typed", &ParentalGate::typed)
      .op("Digit", &ParentalGate::Digit)
      .op("Answer", &ParentalGate::Answer)
      .op("Close", &ParentalGate::Close);
}

void ParentalGate::ask(const std::string& what, std::function<void()> action) {
  switch (LaunchOptions::current().gate) {
    case GateMode::Pass:
      traceGate("pass", what);
      if (action) action();
      return;
    case GateMode::Fail: traceGate("fail", what); return;
    case GateMode::Ask: break;
  }
  ParentalGate* gate = gateOfScene();
  // With no gate the action is dropped, not run, so a missing template keeps the way closed.
  if (!gate) {
    Log::warning("no parental gate to ask before " + what + "; nothing is opened");
    return;
  }
  gate->open(what, std::move(action));
}

ParentalGate* ParentalGate::asking() {
  if (!World::exists()) return nullptr;
  for (ParentalGate* gate : World::current().findObjectsOfType<ParentalGate>())
    if (gate->isAsking()) return gate;
  return nullptr;
}

void ParentalGate::open(const std::string& what, std::function<void()> action) {
  first_ = Random::range(6, 10);  // 6..9: a two-digit answer a tapping child will not hit
  // With 3..9 here the products run from 6 × 3 = 18 to 9 × 9 = 81, so the answer has two digits
  // whatever is drawn.
  second_ = Random::range(3, 10);
  typedText_.clear();
  what_ = what;
  // Opening again while a question is still up replaces the waiting action, and the earlier one is
  // never run.
  action_ = std::move(action);
  if (auto* q = question.get()) q->text = std::to_string(first_) + " \u00d7 " + std::to_string(second_) + " = ?";
  if (auto* t = typed.get()) t->text.clear();
  show(true);
  traceGate("open", what);
}

void ParentalGate::Digit(int digit) {
  if (!isAsking() || digit < 0 || digit > 9) return;
  typedText_ += static_cast<char>('0' + digit);
  if (auto* t = typed.get()) t->text = typedText_;
  // For 7 × 8 the answer is 56: a typed 5 waits, and the second digit settles it, so 56 passes and
  // 57 fails. There is no correcting a digit in between.
  if (typedText_.size() >= std::to_string(rightAnswer()).size()) Answer(typedText_);
}

void ParentalGate::Answer(std::string text) {
  if (!isAsking()) return;
  finish(allDigits(text) && std::stoi(text) == rightAnswer());
}

void ParentalGate::Close() {
  if (!isAsking()) return;
  traceGate("close", what_);
  action_ = nullptr;
  show(false);
}

void ParentalGate::finish(bool passed) {
  // The action is taken out and action_ emptied before it runs, so it can run only once. It may
  // also call ask itself: the new question is then opened last and is not wiped by this one's
  // closing. A moved-from std::function has no promised state, hence the explicit null.
  auto action = std::move(action_);
  action_ = nullptr;
  show(false);
  traceGate(passed ? "pass" : "fail", what_);
  if (passed && action) action();
}

void ParentalGate::show(bool visible) {
  if (GameObject* p = panel.get()) p->setActive(visible);
}

REGISTER_TYPE(ParentalGate);

namespace {

std::string gateCommand(const std::vector<std::string>& args, ScriptRunner&) {
  const char* usage = "usage: gate pass|fail|answer TEXT";
  const bool answer = args.size() == 2 && args[0] == "answer";
  if (!answer && (args.size() != 1 || (args[0] != "pass" && args[0] != "fail"))) return usage;
  ParentalGate* gate = ParentalGate::asking();
  if (!gate) return "gate: no gate is asking";
  // Pass sends the product itself, and fail sends empty text, which allDigits rejects, so both end
  // in finish like a typed answer.
  if (answer) gate->Answer(args[1]);
  else if (args[0] == "pass") gate->Answer(std::to_string(gate->rightAnswer()));
  else gate->Answer("");
  return {};
}

}  // namespace

REGISTER_SCRIPT_COMMAND("gate", gateCommand);
