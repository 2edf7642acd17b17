// The multicast event: tokens, raise order, handlers that leave during a raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"

namespace {

// Drives the multicast event through subscribe, raise and unsubscribe, with handlers that write
// into captured locals which are compared after each raise. The first test shows that a token
// means nothing to another event, the second that changes made inside a handler wait for the next
// raise, and the third that a group of subscriptions across events of different signatures ends
// with one call.
TEST(EventTest, ATokenOnlyEverRemovesItsOwnHandler) {
  engine::Event<> a, b;
  int calls = 0;
  const int ta = a.Subscribe([&] { ++calls; });
  b.Subscribe([&] { calls += 10; });
  b.Unsubscribe(ta);  // a stale token from another event
  b.Raise();
  EXPECT_EQ(calls, 10);
  a.Unsubscribe(ta);
  a.Raise();
  EXPECT_EQ(calls, 10);
}

TEST(EventTest, ARaiseReachesThoseSubscribedWhenItStartsInOrder) {
  engine::Event<int> e;
  std::vector<std::string> seen;
  // Declared before the first handler, which captures it by reference; the real token is stored
  // before the raise reads it.
  engine::EventToken second = 0;
  e.Subscribe([&](int v) {
    seen.push_back("first " + std::to_string(v));
    e.Unsubscribe(second);                                                     // still called this time
    e.Subscribe([&](int w) { seen.push_back("late " + std::to_string(w)); });  // not this time
  });
  second = e.Subscribe([&](int v) { seen.push_back("second " + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1"}));
  // Two subscribed, one left and one joined during the raise: 2 - 1 + 1 = 2.
  EXPECT_EQ(e.size(), 2u);
}

TEST(EventTest, SubscriptionsDropTogether) {
  engine::Event<> a;
  engine::Event<bool> b;
  int calls = 0;
  engine::Subscriptions subs;
  subs.Add(a, [&] { ++calls; });
  subs.Add(b, [&](bool) { ++calls; });
  a.Raise();
  b.Raise(true);
  EXPECT_EQ(calls, 2);
  subs.DropAll();
  a.Raise();
  b.Raise(false);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(a.size() + b.size(), 0u);
}

}  // namespace
