// The animator: keyframes written at the playhead, events fired once when crossed, exit and
// trigger transitions, replays, time sources, and events that tear down their own animator.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Drives animators through a scene in hand-set time steps and checks the values they write, the
// events they fire and the state they end in. A typical test builds a controller from clips, hangs
// it on an object with MakeAnimator, then calls Play or SetTrigger and Step. Play changes the
// state at once, but pose writes, events and trigger transitions wait for the next advance, so a
// test steps before checking them. Callbacks made by Record append to one shared list, whose order
// is the firing order. The two plain tests at the start and end do without the fixture.
class AnimatorTest : public ui_test::UiTest {
 protected:
  // A null parent puts the object under canvas. The controller is shared, so several animators can
  // be given the same one, and it may be null: the animator then has no states at all.
  Animator* MakeAnimator(const std::string& name, std::shared_ptr<AnimatorController> c, Object* parent = nullptr) {
    Object* o = scene.CreateObject(name, parent ? parent : canvas);
    auto* a = o->AddComponent<Animator>();
    a->controller = std::move(c);
    return a;
  }
  // The callback keeps its own copy of the text but points back at the fixture, so it must not run
  // after the test has ended.
  std::function<void()> Record(const std::string& what) {
    return [this, what] { fired.push_back(what); };
  }
  std::vector<std::string> fired;
};

TEST(AnimationKeys, EvaluateInterpolatesClampsAndSteps) {
  const std::vector<Keyframe> keys{{0.5f, 10}, {1.5f, 30}, {2.f, 0}};
  struct Case {
    float t;
    float linear, step;
  };
  // At 1.75 the time is halfway from 30 at 1.5 to 0 at 2, so linear gives 15 while step still
  // holds 30. Times before the first key take its value, times after the last key take that one.
  const Case cases[] = {{0, 10, 10}, {0.5f, 10, 10}, {1.f, 20, 10}, {1.5f, 30, 30}, {1.75f, 15, 30}, {2.f, 0, 0}, {9.f, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(EvaluateKeys(keys, c.t, false), c.linear) << c.t;
    EXPECT_FLOAT_EQ(EvaluateKeys(keys, c.t, true), c.step) << c.t;
  }
  // No keys is a valid input and gives zero.
  EXPECT_EQ(EvaluateKeys({}, 1, false), 0.f);
  // Keys authored out of order are sorted.
  AnimationClip clip{"c", 1, false};
  clip.Key("", Prop::Alpha, {{1, 1}, {0, 0}});
  EXPECT_FLOAT_EQ(clip.tracks[0].Evaluate(0.25f), 0.25f);
}

TEST_F(AnimatorTest, PlayWritesTheTracksAtThePlayhead) {
  auto c = std::make_shared<AnimatorController>();
  AnimationClip in{"In", 1, false};
  // The empty path is the animator's own object; the others are child names joined by slashes,
  // starting below it.
  in.Key("", Prop::LocalPositionX, {{0, 0}, {1, 100}})
      .Key("Panel", Prop::Alpha, {{0, 0}, {0.5f, 1}})
      .Key("Panel/Title", Prop::LocalScale, {{0, 0}, {1, 2}})
      .Key("Panel/Title", Prop::Active, {{0, 0}, {0.5f, 1}});
  c->State(AnimationClip{"Idle", 1, true}).State(in);
  Animator* a = MakeAnimator("Screen", c);
  Object& screen = a->gameObject();
  // The clip keys x alone, so the 7 in y shows whether a write to x disturbs its neighbour.
  screen.SetLocalPosition({0, 7, 0});
  // The children appear after the animator has its controller, so their paths cannot be resolved
  // once and for all when it is assigned.
  Object* panel = scene.CreateObject("Panel", &screen);
  Object* title = scene.CreateObject("Title", panel);

  a->Play("In");
  EXPECT_EQ(a->currentState(), "In");
  EXPECT_EQ(screen.localPosition().x, 0.f);  // nothing moves before the next advance
  // A quarter of the way in, x is 100 * 0.25 = 25, alpha is 0.25 / 0.5 = 0.5, and the single scale
  // value 2 * 0.25 = 0.5 goes to both axes.
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(screen.localPosition().x, 25);
  EXPECT_FLOAT_EQ(screen.localPosition().y, 7);  // other axes untouched
  EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
  EXPECT_FLOAT_EQ(title->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(title->localScale().y, 0.5f);
  // Active does not switch on partway between its keys: still off at 0.25, on at the key at 0.5.
  EXPECT_FALSE(title->activeSelf());
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(panel->alpha, 1);
  EXPECT_TRUE(title->activeSelf());
  Step(3, 0.25f);  // past the end: holds the last pose
  EXPECT_FLOAT_EQ(screen.localPosition().x, 100);
  EXPECT_FLOAT_EQ(title->localScale().x, 2);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
  // A finished clip no longer counts as playing, yet its state stays current because no exit
  // transition leads out of it.
  EXPECT_FALSE(a->IsPlaying("In"));
  EXPECT_EQ(a->currentState(), "In");
  // A held pose is written every advance, like the genre's engines.
  screen.SetLocalPosition({5, 7, 0});
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(screen.localPosition().x, 100);
  // Again after a hold that wrote nothing, on another axis and another track too.
  Step(2, 0.25f);
  // Here x already matches the held pose. The title's scale still has to be put back, and the
  // foreign y left alone.
  screen.SetLocalPosition({100, 3, 0});
  title->SetLocalScale({9, 9});
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(screen.localPosition().y, 3);  // not the clip's axis
  EXPECT_FLOAT_EQ(title->localScale().x, 2);
  screen.SetLocalPosition({-1, 3, 0});
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(screen.localPosition().x, 100);
  // The hold must also win over an alpha set straight through the field and an active flag set
  // through its method.
  panel->alpha = 0.2f;
  title->SetActive(false);
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(panel->alpha, 1);
  EXPECT_TRUE(title->activeSelf());
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeIncludingStartAndEnd) {
  auto c = std::make_shared<AnimatorController>();
  std::vector<std::pair<std::string, double>> at;
  // Each callback notes the game time at which it ran, so the checks below can measure delays from
  // the call to Play.
  auto note = [&](const char* what) { return [&at, what] { at.emplace_back(what, Time::time()); }; };
  AnimationClip clip{"Pop", 1, false};
  // Added out of time order on purpose. Only the middle event has a name, so an empty name at the
  // front shows that it was moved back.
  clip.Event(0.5f, "half", note("half")).Event(0, note("start")).Event(1, note("end"));
  c->State(AnimationClip{"Idle", 1, true}).State(clip);
  ASSERT_EQ(c->FindState("Pop")->events.front().name, "");  // sorted by time: start first
  Animator* a = MakeAnimator("A", c);
  Step(10);
  a->Play("Pop");
  const double playedAt = Time::time();
  // 120 steps of 1/60 s make 2 s, twice the clip's length, so an event that fired again after the
  // end would raise the count above three.
  Step(120);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0].first, "start");
  EXPECT_NEAR(at[0].second - playedAt, 1 / 60.0, 1e-6);  // the first advance after Play
  EXPECT_EQ(at[1].first, "half");
  EXPECT_GE(at[1].second - playedAt, 0.5 - 1e-4);
  // An event fires in the step that crosses its time, so it may come up to one step late but not
  // early. The small margin absorbs rounding.
  EXPECT_LT(at[1].second - playedAt, 0.5 + 1 / 60.0 + 1e-4);
  EXPECT_EQ(at[2].first, "end");
  EXPECT_NEAR(at[2].second - playedAt, 1.0, 1 / 60.0 + 1e-4);
}

TEST_F(AnimatorTest, ExitTransitionTakesTheRestOfTheStep) {
  auto c = std::make_shared<AnimatorController>();
  c->State(AnimationClip{"Idle", 1, true}.Event(0, Record("idle start")))
      .State(AnimationClip{"In", 0.5f, false}.Event(0.5f, Record("in end")))
      .Exit("In", "Idle");
  // Nothing set this: the first state added becomes the default.
  EXPECT_EQ(c->defaultState, "Idle");
  Animator* a = MakeAnimator("A", c);
  // Enters Idle and fires its start event, which is then cleared so that the list holds just what
  // follows Play.
  Step(1, 0.125f);
  fired.clear();
  a->Play("In");
  Step(1, 0.3125f);
  EXPECT_TRUE(a->IsPlaying("In"));
  Step(1, 0.3125f);  // 0.625 s in: the end at 0.5, then 0.125 s of Idle
  EXPECT_EQ(a->currentState(), "Idle");
  // Idle lasts 1 s, so the 0.125 s left over reads as 0.125. Dropping the remainder at the
  // transition would give 0.
  EXPECT_NEAR(a->normalizedTime(), 0.125f, 1e-6);
  // The old state's end event comes before the new state's start event.
  EXPECT_EQ(fired, (std::vector<std::string>{"in end", "idle start"}));

  // An event at the end that drops the controller leaves the animator where it is.
  auto bare = std::make_shared<AnimatorController>();
  // The callback runs while the clip's end is being handled, before the exit is taken. The local
  // pointer keeps the controller itself alive; the animator must notice that its own is gone and
  // not follow the exit.
  bare->State(AnimationClip{"Once", 0.25f, false}.Event(0.25f, [&] { a->controller.reset(); })).Exit("Once", "Once");
  a->controller = bare;
  a->Play("Once");
  Step(1, 0.25f);
  EXPECT_EQ(a->currentState(), "Once");
  // One more advance with no controller set must also pass without harm.
  Step(1, 0.25f);
}

TEST_F(AnimatorTest, TriggersFollowTransitionsAndWaitForAMatch) {
  auto c = std::make_shared<AnimatorController>();
  c->State(AnimationClip{"Idle", 1, true})
      .State(AnimationClip{"Out", 1, false})
      .State(AnimationClip{"Success", 1, false})
      .Transition("Idle", "Go", "Out")
      .Transition("Out", "Later", "Idle")
      .Transition(AnimatorController::kAnyState, "Success", "Success");
  Animator* a = MakeAnimator("A", c);
  Step();
  EXPECT_EQ(a->currentState(), "Idle");  // the default state, entered at the first advance

  a->SetTrigger("Later");  // no transition from Idle: stays set
  Step(3);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_TRUE(a->IsTriggerSet("Later"));
  a->SetTrigger("Go");
  EXPECT_EQ(a->currentState(), "Idle");  // taken at the next advance
  // One advance takes one trigger transition. Later is already set and matches from Out, but it is
  // left for the next step.
  Step();
  EXPECT_EQ(a->currentState(), "Out");
  EXPECT_FALSE(a->IsTriggerSet("Go"));
  Step();
  EXPECT_EQ(a->currentState(), "Idle");  // the waiting trigger matched from Out
  EXPECT_FALSE(a->IsTriggerSet("Later"));

  a->SetTrigger("Go");
  // Set and reset between two advances, the trigger leaves no trace.
  a->ResetTrigger("Go");
  Step();
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetTrigger("Success");  // from any state
  Step();
  EXPECT_EQ(a->currentState(), "Success");
  a->SetTrigger("Success");  // any state includes the one it leads to: restarts it
  // Without a restart the reading would also include the time already played in the step before.
  Step(1, 0.25f);
  EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-6);
}

TEST_F(AnimatorTest, ReplayRestartsAndFiresTheStartEventsAgain) {
  auto c = std::make_shared<AnimatorController>();
  AnimationClip crown{"Crown", 1, false};
  crown.Key("", Prop::LocalPositionY, {{0, 0}, {1, 10}}).Event(0, Record("start")).Event(0.75f, Record("late"));
  c->State(crown);
  Animator* a = MakeAnimator("A", c);
  a->Play("Crown");
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(a->gameObject().localPosition().y, 5);
  a->Play("Crown");
  // Replaying the current state rewinds inside Play itself, before any advance.
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(a->gameObject().localPosition().y, 2.5f);
  // The replay reaches 1 s and crosses 0.75. The first run stopped at 0.5, which is why "late"
  // appears once and "start" twice.
  Step(3, 0.25f);
  EXPECT_EQ(fired, (std::vector<std::string>{"start", "start", "late"}));
  // A replay after the controller was swapped plays the new controller's state of that name.
  auto other = std::make_shared<AnimatorController>();
  AnimationClip low{"Crown", 1, false};
  low.Key("", Prop::LocalPositionY, {{0, 0}, {1, -10}});
  other->State(low);
  a->controller = other;
  // The state name is looked up afresh. Holding on to the old clip would give 5 here instead of
  // -5.
  a->Play("Crown");
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(a->gameObject().localPosition().y, -5);
}

TEST_F(AnimatorTest, AnEventThatRestartsItsOwnStateEndsThatAdvance) {
  auto c = std::make_shared<AnimatorController>();
  // Declared before the clip because the event captures it by reference; it is assigned before the
  // first step can fire that event.
  Animator* a = nullptr;
  AnimationClip loop{"Again", 1, false};
  loop.Event(0, Record("start"))
      .Event(0.5f,
             [&] {
               fired.push_back("replay");
               a->Play("Again");
             })
      .Event(0.5f, Record("skipped"));
  c->State(loop);
  a = MakeAnimator("A", c);
  Step(1, 0.25f);
  Step(1, 0.25f);
  EXPECT_EQ(fired, (std::vector<std::string>{"start", "replay"}));
  // The restarted state begins from zero on this advance: its start event fires again and the time
  // reads 0.25, not 0.75.
  Step(1, 0.25f);
  EXPECT_EQ(fired.back(), "start");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryCycle) {
  auto c = std::make_shared<AnimatorController>();
  c->State(AnimationClip{"Tick", 0.5f, true}.Event(0, Record("0")).Event(0.25f, Record("mid")));
  Animator* a = MakeAnimator("A", c);
  Step(16, 0.125f);  // 2 s: four cycles, the fifth just begun
  // The start event falls at 0, 0.5, 1, 1.5 and 2 s, the middle one at 0.25, 0.75, 1.25 and 1.75
  // s.
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "0"), 5);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "mid"), 4);
  // A looping clip's normalized time counts whole cycles, 2 / 0.5 = 4, and does not wrap back to
  // 0.
  EXPECT_FLOAT_EQ(a->normalizedTime(), 4);
  EXPECT_TRUE(a->IsPlaying("Tick"));
}

TEST_F(AnimatorTest, ASharedControllerTellsEachEventItsAnimator) {
  // One controller for every copy of a template: the event acts on the copy that played it.
  auto c = std::make_shared<AnimatorController>();
  c->State(AnimationClip{"Square", 0.25f, false}.Event(0.25f, "Done", [](Animator& a) { a.gameObject().SetActive(false); }));
  Animator* first = MakeAnimator("Effect", c);
  Animator* second = MakeAnimator("Effect", c);
  second->Play("Square");
  Step(1, 0.125f);
  // Square is also the default state, so this animator has already run 0.125 s of it. Play rewinds
  // it, leaving it one step behind the other, which reaches its end first.
  first->Play("Square");
  Step(1, 0.125f);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
  Step(1, 0.125f);
  EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileGameTimeIsStopped) {
  auto c = std::make_shared<AnimatorController>();
  c->State(AnimationClip{"Move", 1, false}.Key("", Prop::LocalPositionX, {{0, 0}, {1, 1}}));
  Animator* game = MakeAnimator("Game", c);
  Animator* menu = MakeAnimator("Menu", c);
  menu->useUnscaledTime = true;
  Time::SetTimeScale(0);
  Step(2, 0.25f);
  EXPECT_EQ(game->gameObject().localPosition().x, 0.f);
  EXPECT_FLOAT_EQ(menu->gameObject().localPosition().x, 0.5f);
  Time::SetTimeScale(2);
  // Time scale and speed multiply: 0.25 * 2 * 0.5 moves the game object by 0.25. The menu ignores
  // the scale and gains the plain 0.25, from 0.5 to 0.75.
  game->speed = 0.5f;
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(game->gameObject().localPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(menu->gameObject().localPosition().x, 0.75f);
}

TEST_F(AnimatorTest, InactiveAnimatorsWaitAndKeepTheirState) {
  auto c = std::make_shared<AnimatorController>();
  c->State(AnimationClip{"Idle", 1, true}.Event(0, Record("idle")))
      .State(AnimationClip{"In", 1, false}.Key("", Prop::Alpha, {{0, 0}, {1, 1}}));
  Object* parent = scene.CreateObject("Parent", canvas);
  parent->SetActive(false);
  Animator* a = MakeAnimator("A", c, parent);
  Step(5);
  EXPECT_EQ(a->currentState(), "");
  EXPECT_TRUE(fired.empty());
  // Activation alone enters the default state, without a step, but its event at 0 still waits for
  // the next advance.
  parent->SetActive(true);  // the default state begins
  EXPECT_EQ(a->currentState(), "Idle");
  Step();
  EXPECT_EQ(fired, std::vector<std::string>{"idle"});

  a->Play("In");
  Step(1, 0.25f);
  parent->SetActive(false);
  // A full second passes while the parent is hidden. None of it is caught up later, so the next
  // active step goes from 0.25 to 0.5.
  Step(4, 0.25f);
  EXPECT_FLOAT_EQ(a->gameObject().alpha, 0.25f);
  parent->SetActive(true);  // resumes where it stopped
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(a->gameObject().alpha, 0.5f);
  // Disabling the component stops it just as hiding does, though the object itself stays active.
  a->SetEnabled(false);
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(a->gameObject().alpha, 0.5f);
}

TEST_F(AnimatorTest, EventsMayDeactivateOrDestroyTheirOwnObject) {
  auto c = std::make_shared<AnimatorController>();
  // The events capture these by reference, so they must be set before the first step that reaches
  // 0.5 s.
  Animator* hider = nullptr;
  Animator* killer = nullptr;
  Animator* victim = nullptr;
  c->State(AnimationClip{"Hide", 1, false}
               .Event(0.5f, [&] { hider->gameObject().SetActive(false); })
               .Event(0.5f, Record("after hide")))
      .State(AnimationClip{"Die", 1, false}
                 .Event(0.5f,
                        [&] {
                          // The animator is destroyed from inside its own event, so nothing of it
                          // may be used once the callback returns, including the second event due
                          // at the same time.
                          scene.Destroy(&killer->gameObject());
                          // The victim's own event is due in this very step, so its absence from
                          // the list shows that it was not advanced after being destroyed.
                          scene.Destroy(&victim->gameObject());  // advanced after this one
                        })
                 .Event(0.5f, Record("after die")))
      .State(AnimationClip{"Victim", 1, false}.Event(0.5f, Record("victim")));
  hider = MakeAnimator("Hider", c);
  killer = MakeAnimator("Killer", c);
  victim = MakeAnimator("Victim", c);
  hider->Play("Hide");
  killer->Play("Die");
  victim->Play("Victim");
  // Tells whether the animator still exists without touching a pointer that may dangle by then.
  const std::weak_ptr<void> killerLife = killer->life();
  const std::size_t before = animators->animatorCount();
  Step(3, 0.25f);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(hider->gameObject().activeSelf());
  EXPECT_TRUE(killerLife.expired());
  // The two destroyed animators leave the count; the hidden one stays in it.
  EXPECT_EQ(animators->animatorCount(), before - 2);
  EXPECT_EQ(scene.Find("Victim"), nullptr);
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndIgnored) {
  auto c = std::make_shared<AnimatorController>();
  c->State(AnimationClip{"Idle", 1, true});
  Animator* a = MakeAnimator("Crown", c);
  // Enters Idle first, so there is a current state for the failed Play to leave alone.
  Step();
  Log::Clear();
  a->Play("Nope");
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_TRUE(Log::Contains("Animator on \"Crown\": no state \"Nope\""));
  // With no controller there is no state to find, so Play and the advance leave the current state
  // empty.
  Animator* bare = MakeAnimator("Bare", nullptr);
  bare->Play("Idle");
  Step();
  EXPECT_EQ(bare->currentState(), "");
}

TEST(AnimatorSystemAlone, PicksUpAnimatorsMadeBeforeIt) {
  Engine engine;
  Scene& scene = engine.scene();
  auto c = std::make_shared<AnimatorController>();
  c->State(AnimationClip{"Move", 1, false}.Key("", Prop::LocalPositionX, {{0, 0}, {1, 1}}));
  auto* early = scene.CreateObject("early")->AddComponent<Animator>();
  early->controller = c;
  // The scene takes ownership of the system, and the returned pointer is just for queries. The
  // earlier animator has to be found when the system is added, the later one when it is created.
  auto* sys = scene.AddSystem(std::make_unique<AnimatorSystem>(scene));
  auto* late = scene.CreateObject("late")->AddComponent<Animator>();
  late->controller = c;
  EXPECT_EQ(sys->animatorCount(), 2u);
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(early->gameObject().localPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(late->gameObject().localPosition().x, 0.25f);
}

}  // namespace
