/*
 * Checks that an event runs its handlers in the order they were added, even one registered twice,
 * and what removal does between raises and during one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Event.h"

using namespace platform;

namespace {

struct Listener {
  std::string* out;
  char name;
  void On() { *out += name; }
};

TEST(Event, RaisesInOrderAndRemovingDropsTheLastRegistration) {
  std::string out;
  Listener a{&out, 'a'}, b{&out, 'b'};
  Event<> e;
  e.add(&a, &Listener::On);
  e.add(&b, &Listener::On);
  e.add(&a, &Listener::On);
  e.raise();
  EXPECT_EQ(out, "aba");
  // Of a, b, a the last goes, leaving "ab"; dropping the first would leave "ba".
  EXPECT_TRUE(e.remove(&a, &Listener::On));
  out.clear();
  e.raise();
  EXPECT_EQ(out, "ab");
  EXPECT_TRUE(e.remove(&a, &Listener::On));
  EXPECT_FALSE(e.remove(&a, &Listener::On));
  out.clear();
  e.raise();
  EXPECT_EQ(out, "b");
}

TEST(Event, HandlerRemovedDuringARaiseStillRunsThatOnce) {
  Event<> e;
  int calls = 0;
  HandlerKey k;
  k.owner = &calls;
  // Added first, so it removes k before k's turn in the same raise.
  e.add(HandlerKey{}, [&] { e.remove(k); });
  e.add(k, [&] { ++calls; });
  e.raise();
  EXPECT_EQ(calls, 1);
  e.raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
