// Timed sequences and timed calls: game time, time scale, and their owners' lifetimes.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"

using namespace engine;

namespace {

// Steps an engine by hand with fixed frame lengths and watches when coroutines and named timed
// calls fire. A bare component owns the work, so deactivating or destroying its object shows what
// ends with it. The results come back through pointers and captured counters, and the time scale,
// set through a static call, is put back to 1 by the tests that change it.
struct Host : Component {};

Task WaitThenMark(float seconds, double* firedAt) {
  co_await Wait(seconds);
  *firedAt = Time::time();
}

Task Ticker(int* ticks) {
  // Has no end of its own, so a tick count that stops rising means the owner ended it.
  for (;;) {
    co_await Wait(0.1f);
    ++*ticks;
  }
}

TEST(Sequences, WaitCountsGameTimeAtEveryTimeScale) {
  struct Row {
    float scale;
    int framesUntilFired;
  };  // 60 fps frames, wait of 1 s of game time
  // At scale 4 a frame adds 4/60 s of game time, so 1 s takes 15 frames; -1 marks the row that
  // must never fire.
  for (Row r : {Row{1, 60}, Row{4, 15}, Row{0, -1}}) {
    Engine e;
    Time::SetTimeScale(r.scale);
    auto* h = e.scene().CreateObject("h")->AddComponent<Host>();
    double firedAt = -1;
    h->StartCoroutine(WaitThenMark(1.f, &firedAt));
    int frames = 0;
    // The cap of 200 frames ends the loop at scale 0, where firedAt stays at -1.
    while (firedAt < 0 && frames < 200) {
      e.Frame(1 / 60.f);
      ++frames;
    }
    if (r.framesUntilFired < 0) {
      EXPECT_LT(firedAt, 0) << "time scale 0 stops game time";
    } else {
      // One frame of slack, because summed float steps may land just short of 1 s.
      EXPECT_NEAR(frames, r.framesUntilFired, 1) << "scale " << r.scale;
      EXPECT_GE(firedAt, 1.0 - 1e-6);
    }
    Time::SetTimeScale(1);
  }
}

TEST(Sequences, EndWhenTheOwnerIsDeactivatedOrDestroyed) {
  Engine e;
  Object* parent = e.scene().CreateObject("parent");
  auto* h = e.scene().CreateObject("h", parent)->AddComponent<Host>();
  int ticks = 0;
  h->StartCoroutine(Ticker(&ticks));
  // 0.35 s holds ticks near 0.1, 0.2 and 0.3; stopping midway to the fourth keeps rounding from
  // changing the count.
  for (int i = 0; i < 35; ++i) e.Frame(0.01f);
  EXPECT_EQ(ticks, 3);
  parent->SetActive(false);  // deactivating an ancestor ends it too
  EXPECT_EQ(e.scene().coroutineCount(), 0u);
  parent->SetActive(true);
  for (int i = 0; i < 50; ++i) e.Frame(0.01f);
  EXPECT_EQ(ticks, 3) << "a sequence does not come back with its object";

  h->StartCoroutine(Ticker(&ticks));
  e.scene().Destroy(h->gameObject().parent());
  e.Frame(0.01f);
  // Half a second would add about five ticks if the sequence had outlived its owner.
  for (int i = 0; i < 50; ++i) e.Frame(0.01f);
  EXPECT_EQ(ticks, 3);
}

TEST(Sequences, ASequenceMayDeactivateItsOwnObject) {
  Engine e;
  auto* h = e.scene().CreateObject("h")->AddComponent<Host>();
  bool after = false;
  // The lambda captures nothing: parameters are copied into the coroutine frame, while captures
  // would sit in a temporary closure that is gone before the first resume.
  h->StartCoroutine([](Host* host, bool* after) -> Task {
    co_await Wait(0.05f);
    host->gameObject().SetActive(false);
    co_await Wait(0.05f);
    *after = true;
  }(h, &after));
  // 0.4 s is well past both waits, 0.1 s together, so the flag would be set had the sequence gone
  // on.
  for (int i = 0; i < 20; ++i) e.Frame(0.02f);
  EXPECT_FALSE(after);
  EXPECT_EQ(e.scene().coroutineCount(), 0u);
}

TEST(TimedCalls, OneShotAndRepeatingInGameTime) {
  Engine e;
  auto* h = e.scene().CreateObject("h")->AddComponent<Host>();
  int once = 0, repeats = 0;
  h->Invoke(
      "Once", [&] { ++once; }, 0.5f);
  h->InvokeRepeating(
      "Tick", [&] { ++repeats; }, 0.2f, 0.25f);
  EXPECT_TRUE(h->IsInvoking("Once"));
  for (int i = 0; i < 100; ++i) e.Frame(0.01f);  // 1 s: repeats at 0.2, 0.45, 0.7, 0.95
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(h->IsInvoking("Once"));
  // The next repeat would fall at 1.2 s, outside the 1 s that was run.
  EXPECT_EQ(repeats, 4);
  h->CancelInvoke("Tick");
  for (int i = 0; i < 100; ++i) e.Frame(0.01f);
  EXPECT_EQ(repeats, 4);

  Time::SetTimeScale(4);
  h->Invoke(
      "Fast", [&] { ++once; }, 1.f);
  for (int i = 0; i < 26; ++i) e.Frame(0.01f);  // 1.04 s of game time in 0.26 s of real time
  EXPECT_EQ(once, 2);
  Time::SetTimeScale(1);
}

TEST(TimedCalls, DroppedWithTheirOwner) {
  Engine e;
  Object* o = e.scene().CreateObject("o");
  int fired = 0;
  o->AddComponent<Host>()->Invoke(
      "Later", [&] { ++fired; }, 0.1f);
  e.scene().Destroy(o);
  // 0.3 s is three times the delay, so a call that survived its owner would have fired.
  for (int i = 0; i < 30; ++i) e.Frame(0.01f);
  EXPECT_EQ(fired, 0);
}

}  // namespace
