#pragma once
// The grown-ups' gate before anything that leaves the game or talks to the outside (store pages,
// the privacy and terms pages, sibling products) and before the grown-ups' corner. It asks a
// multiplication a reading adult answers in a moment and a young child cannot hit by tapping at
// random, picked afresh each time; the answer is typed with number buttons. Passed, it does what
// was asked, once; a wrong answer or closing it does nothing else.
//
// A scene places the template "ParentalGate"; where none is placed, the template is made on
// first use, so no way out is ever ungated. A headless run may pass or fail it at once
// (`--gate pass|fail`) or answer it (`gate pass|fail|answer TEXT`).

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

class ParentalGate : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> panel;     // shown while the gate asks
  platform::Ref<platform::ui::Text> question;    // "7 × 8 = ?"
  platform::Ref<platform::ui::Text> typed;       // the digits typed so far

  static void describe(platform::TypeBuilder<ParentalGate>& t);

  // Runs `action` once a grown-up passes the gate; `what` names it in the trace.
  static void ask(const std::string& what, std::function<void()> action);
  // The gate now asking, if any.
  static ParentalGate* asking();

  // Number buttons: the answer is checked once it has as many digits as the right one.
  void Digit(int digit);
  // Checks a whole answer; anything but the right number fails the gate.
  void Answer(std::string text);
  void Close();

  bool isAsking() const { return static_cast<bool>(action_); }
  int rightAnswer() const { return first_ * second_; }

 private:
  void open(const std::string& what, std::function<void()> action);
  void finish(bool passed);
  void show(bool visible);

  int first_ = 0, second_ = 0;
  std::string typedText_;
  std::string what_;
  std::function<void()> action_;
};
