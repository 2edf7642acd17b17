// Object tree, lifecycle, frame order and destroy rules of the engine core.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

using namespace engine;

namespace {

// Points at the running test's trace, set and cleared by the fixture. A plain global, because the
// components and systems that write to it are not handed the fixture.
std::vector<std::string>* g_trace = nullptr;

// Writes "id:hook" for each callback it receives, so one flat list shows the order of calls across
// objects, components and phases.
struct Tracer : Component {
  std::string id;
  explicit Tracer(std::string i = "") : id(std::move(i)) {}
  void Say(const char* what) {
    // The fixture's engine is destroyed after TearDown has cleared the pointer, so a callback that
    // comes that late must find null here and write nothing.
    if (g_trace) g_trace->push_back(id + ":" + what);
  }
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override { Say("Start"); }
  void FixedUpdate() override { Say("FixedUpdate"); }
  void Update() override { Say("Update"); }
  void LateUpdate() override { Say("LateUpdate"); }
  void OnDisable() override { Say("OnDisable"); }
  void OnDestroy() override { Say("OnDestroy"); }
};

// The same tracer, but its type is marked as one whose LateUpdate does nothing but draw, which
// lets the scene leave that call out while it is not drawn.
struct PictureTracer : Tracer {
  using Tracer::Tracer;
  static constexpr bool kLateUpdateDrawsOnly = true;
};

// Marks the places in a frame where systems get their turn. It writes without a null check, so it
// may run only between SetUp and TearDown.
struct TraceSystem : System {
  void FixedStep(float) override { g_trace->push_back("sys:FixedStep"); }
  void ProcessInput() override { g_trace->push_back("sys:Input"); }
  void AfterTimedCalls(float) override { g_trace->push_back("sys:AfterTimedCalls"); }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  std::vector<std::string> trace;
  Engine engine;
  // Bound to the engine declared above, so the two must keep this order: members are initialized
  // in the order they are declared.
  Scene& scene = engine.scene();
};

TEST_F(CoreTest, FrameRunsPhasesInTheDocumentedOrder) {
  scene.AddSystem(std::make_unique<TraceSystem>());
  Object* o = scene.CreateObject("o");
  auto* t = o->AddComponent<Tracer>("t");
  // The trace goes in as an argument and not as a capture: arguments are copied into the
  // coroutine's frame, while captures stay in the lambda object, which is gone by the time the
  // coroutine resumes in a later frame.
  t->StartCoroutine([](std::vector<std::string>* tr) -> Task {
    co_await NextFrame();
    tr->push_back("seq");
  }(&trace));
  t->Invoke(
      "call", [&] { trace.push_back("timed"); }, 0.f);
  // Drops the Awake and OnEnable lines written at creation. Start is still to come, as it belongs
  // to the first frame.
  trace.clear();
  engine.Frame(0.02f);
  const std::vector<std::string> expected = {"t:Start", "t:FixedUpdate", "sys:FixedStep",       "sys:Input",   "t:Update",
                                             "seq",     "timed",         "sys:AfterTimedCalls", "t:LateUpdate"};
  EXPECT_EQ(trace, expected);
  trace.clear();
  engine.Frame(0.f);  // no game time: no fixed step
  // Start, the coroutine and the timed call were each due once and do not come back; only the
  // phases that repeat are left.
  const std::vector<std::string> second = {"sys:Input", "t:Update", "sys:AfterTimedCalls", "t:LateUpdate"};
  EXPECT_EQ(trace, second);
}

// Only the types with a hook are called for it, in creation order, inherited hooks included, and a
// destroyed component drops out without disturbing the others.
TEST_F(CoreTest, PerFrameHooksReachEveryTypeThatHasThemInCreationOrder) {
  // Has no other hook, so it must show up in the Update pass alone and leave no gap in the fixed
  // and late passes.
  struct UpdateOnly : Component {
    void Update() override { g_trace->push_back("u:Update"); }
  };
  // Overrides nothing itself: its hooks have to be found through the base class.
  struct Inherits : Tracer {
    using Tracer::Tracer;
  };
  Object* o = scene.CreateObject("o");
  o->AddComponent<Tracer>("a");
  o->AddComponent<UpdateOnly>();
  Object* gone = scene.CreateObject("gone");
  gone->AddComponent<Tracer>("b");
  o->AddComponent<Inherits>("c");
  engine.Frame(0.02f);
  scene.Destroy(gone);
  // The destroy takes effect at the end of this frame, so the frame traced further down runs
  // without b.
  engine.Frame(0.02f);
  o->AddComponent<Tracer>("d");
  trace.clear();
  engine.Frame(0.02f);
  // The newcomer's Start comes ahead of the first fixed step. After that each phase finishes for
  // all components before the next one begins, and the order within a phase is a, u, c, d, with b
  // gone from between.
  const std::vector<std::string> expected = {"d:Start",      "a:FixedUpdate", "c:FixedUpdate", "d:FixedUpdate",
                                             "a:Update",     "u:Update",      "c:Update",      "d:Update",
                                             "a:LateUpdate", "c:LateUpdate",  "d:LateUpdate"};
  EXPECT_EQ(trace, expected);
}

// Components switched on and off in the middle of a pass: one switched on whose place comes later
// runs in it, one whose place is behind waits for the next pass, one switched off is skipped, and
// every pass keeps the creation order.
TEST_F(CoreTest, ComponentsSwitchedDuringAPassRunAsAWalkOfAllWouldRunThem) {
  // Runs a given function in the middle of the Update pass, after writing its own line, so the
  // trace shows what the switching did to the components around it.
  struct Switcher : Tracer {
    using Tracer::Tracer;
    std::function<void()> onUpdate;
    void Update() override {
      Tracer::Update();
      // The function is taken out of the member before the call, so the switching happens in one
      // update and is not repeated in the next frame.
      if (auto fn = std::move(onUpdate)) fn();
    }
  };
  Object* o = scene.CreateObject("o");
  auto* a = o->AddComponent<Tracer>("a");
  auto* s = o->AddComponent<Switcher>("s");
  Object* later = scene.CreateObject("later");
  later->AddComponent<Tracer>("b");
  // Created after b although it sits on the first object: the order to keep is a, s, b, c, d, by
  // component and not by object.
  auto* c = o->AddComponent<Tracer>("c");
  auto* d = o->AddComponent<Tracer>("d");
  engine.Frame(0.f);  // every one started
  // Two ways of switching off, the component itself and the object that holds it; both must take
  // the component out of the passes and bring it back in its old place.
  a->SetEnabled(false);
  later->SetActive(false);
  engine.Frame(0.f);  // passes without a and b
  // Runs at the place of s. The pass has gone by a, has yet to reach b, and c is switched off just
  // before its turn.
  s->onUpdate = [&] {
    a->SetEnabled(true);
    later->SetActive(true);
    c->SetEnabled(false);
  };
  trace.clear();
  engine.Frame(0.f);
  // The enable and disable lines stand right after s:Update, so those callbacks run at once,
  // inside the pass. For a the Update is missed but the LateUpdate is not, since that pass starts
  // after the switch.
  const std::vector<std::string> expected = {"s:Update",     "a:OnEnable",   "b:OnEnable",   "c:OnDisable", "b:Update",
                                             "d:Update",     "a:LateUpdate", "s:LateUpdate", "b:LateUpdate", "d:LateUpdate"};
  EXPECT_EQ(trace, expected);
  // Switched between frames this time: c must come back behind b, not at the end of the list, and
  // d must drop out.
  c->SetEnabled(true);
  d->SetEnabled(false);
  trace.clear();
  engine.Frame(0.f);
  const std::vector<std::string> next = {"a:Update",     "s:Update",     "b:Update",     "c:Update",
                                         "a:LateUpdate", "s:LateUpdate", "b:LateUpdate", "c:LateUpdate"};
  EXPECT_EQ(trace, next);
}

// A late update that only draws is left out while nobody draws the scene, and comes back in its
// creation place when the scene is drawn again.
TEST_F(CoreTest, LateUpdatesThatOnlyDrawSitOutAnUndrawnScene) {
  Object* o = scene.CreateObject("o");
  // Created ahead of the plain tracer, so that a LateUpdate put back at the end of the list would
  // show as a wrong order.
  o->AddComponent<PictureTracer>("p");
  o->AddComponent<Tracer>("t");
  scene.SetDrawn(false);
  // Takes the Start calls out of the way, so the next frame's trace holds nothing but the
  // repeating phases.
  engine.Frame(0.f);
  trace.clear();
  engine.Frame(0.f);
  // The drawing component still gets its Update; just its LateUpdate is missing, while the plain
  // tracer keeps both.
  EXPECT_EQ(trace, (std::vector<std::string>{"p:Update", "t:Update", "t:LateUpdate"}));
  scene.SetDrawn(true);
  trace.clear();
  engine.Frame(0.f);
  EXPECT_EQ(trace, (std::vector<std::string>{"p:Update", "t:Update", "p:LateUpdate", "t:LateUpdate"}));
}

// The one walks the physics takes give the very bits of the separate ones.
TEST_F(CoreTest, WorldTransformMatchesPositionRotationAndScale) {
  Object* root = scene.CreateObject("root");
  // Uneven values, nested rotations and unequal scales, most of which a float cannot hold exactly:
  // a walk that multiplied in another order would round differently, and the comparisons below
  // allow no tolerance.
  root->SetLocalPosition({0.3f, -1.7f, 2});
  root->SetLocalRotation(33.3f);
  root->SetLocalScale({0.01f, 0.013f});
  Object* mid = scene.CreateObject("mid", root);
  mid->SetLocalPosition({117.f, 45.5f, -1});
  mid->SetLocalScale({1.7f, 0.9f});
  Object* leaf = scene.CreateObject("leaf", mid);
  leaf->SetLocalPosition({-3.1f, 8.25f, 0.5f});
  leaf->SetLocalRotation(-71.f);
  leaf->SetLocalScale({2.5f, 3});
  for (const Object* obj : {root, mid, leaf}) {
    const Object::WorldTransform w = obj->worldTransform();
    EXPECT_EQ(w.position, obj->position());
    EXPECT_EQ(w.rotation, obj->rotation());
    EXPECT_EQ(w.scale, obj->lossyScale());
    EXPECT_FALSE(w.destroyPending);
  }
  // MoveTo's one walk: the local position SetPosition sets and the position() read back after.
  Object* twin = scene.CreateObject("twin", mid);
  for (const Vec3 to : {Vec3{1.f / 3, -7.77f, 0.1f}, Vec3{-250.5f, 1e-3f, 4}}) {
    // The twin has the same parent but no rotation or scale of its own. A local position depends
    // on the parents alone, so both objects must end up with the same one.
    const Vec3 read = leaf->MoveTo(to);
    twin->SetPosition(to);
    EXPECT_EQ(leaf->localPosition(), twin->localPosition());
    EXPECT_EQ(read, twin->position());
  }
  // WorldToLocal's one walk for many points: each as InverseTransformPoint gives it.
  for (const Object* obj : {root, mid, leaf}) {
    // Walks up the parents once, when it is built, and then serves several points.
    const Object::WorldToLocal toLocal(*obj);
    for (const Vec3 at : {Vec3{1.f / 3, -7.77f, 0.1f}, Vec3{-250.5f, 1e-3f, 4}, Vec3{-0.f, 0, -0.f}})
      EXPECT_EQ(toLocal(at), obj->InverseTransformPoint(at));
  }
  // The destroy is only marked at this moment. The leaf has to report it although the mark was set
  // on its parent, and the root above must not.
  scene.Destroy(mid);
  EXPECT_FALSE(root->worldTransform().destroyPending);
  EXPECT_TRUE(leaf->worldTransform().destroyPending);
}

// The physics keeps a world transform while the stamp stays: every change that worldTransform()
// reads must move it, on the object or above it, and nothing else may (layout sets the same values
// every frame).
TEST_F(CoreTest, TransformStampMovesWithEveryChangeOnTheWayUpAndOnlyThen) {
  // One change made to a fresh chain of root, mid and leaf, and whether the leaf's stamp has to
  // differ afterwards.
  struct Case {
    const char* what;
    std::function<void(Scene&, Object* root, Object* mid, Object* leaf)> change;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"the same local values again",
       [](Scene&, Object*, Object* mid, Object* leaf) {
         mid->SetLocalPosition(mid->localPosition());
         leaf->SetLocalRotation(leaf->localRotation());
         leaf->SetLocalScale(leaf->localScale());
         // Goes through world space and back, which has to return the very same local values for
         // the stamp to stay.
         leaf->SetPosition(leaf->position());
       },
       false},
      {"a sibling moved",
       [](Scene& s, Object* root, Object*, Object*) {
         // Hangs under the root beside mid, so it is not on the leaf's way up.
         s.CreateObject("other", root)->SetLocalPosition({9, 9});
       },
       false},
      {"its own position",
       [](Scene&, Object*, Object*, Object* leaf) {
         leaf->SetLocalPosition({1, 2, 3});
       },
       true},
      {"only its z",
       [](Scene&, Object*, Object*, Object* leaf) {
         leaf->SetLocalPosition({0, 0, 1});
       },
       true},
      {"+0 to -0",
       [](Scene&, Object*, Object*, Object* leaf) {
         // Negative zero compares equal to zero, so an ordinary float comparison would take this
         // for no change. The bits differ, and a world transform kept from before could differ
         // from a new one in the same way.
         leaf->SetLocalPosition({-0.f, 0, 0});
       },
       true},
      {"its world position",
       [](Scene&, Object*, Object*, Object* leaf) {
         leaf->SetPosition({5, 5, 0});
       },
       true},
      {"the root's rotation", [](Scene&, Object* root, Object*, Object*) { root->SetLocalRotation(10); }, true},
      {"the middle's scale",
       [](Scene&, Object*, Object* mid, Object*) {
         mid->SetLocalScale({2, 2});
       },
       true},
      {"a new parent", [](Scene& s, Object*, Object*, Object* leaf) { leaf->SetParent(s.CreateObject("elsewhere")); }, true},
      {"the middle destroyed", [](Scene& s, Object*, Object* mid, Object*) { s.Destroy(mid); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new chain for each case, so no change carries over to the next. The earlier chains stay in
    // the scene under the same names, which is harmless because the cases use the pointers.
    Object* root = scene.CreateObject("root");
    Object* mid = scene.CreateObject("mid", root);
    Object* leaf = scene.CreateObject("leaf", mid);
    const std::uint64_t before = leaf->transformStamp();
    c.change(scene, root, mid, leaf);
    // Only equality is tested: how far or in which direction the stamp moves is left open.
    EXPECT_EQ(leaf->transformStamp() != before, c.moves);
  }
}

// Layout skips its writes while a parent's children stamp stays: every change to which children
// it has, their order or their local transforms must move it, and values set again must not.
TEST_F(CoreTest, ChildrenStampMovesWithEveryChangeAmongTheChildrenAndOnlyThen) {
  // The same kind of table for the parent's children stamp. It covers direct children and nothing
  // else, so moves of a grandchild or of the parent itself count as no change.
  struct Case {
    const char* what;
    std::function<void(Scene&, Object* parent, Object* first, Object* last)> change;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"the same local values again",
       [](Scene&, Object*, Object* first, Object*) {
         first->SetLocalPosition(first->localPosition());
         first->SetLocalScale(first->localScale());
       },
       false},
      {"a grandchild moved", [](Scene&, Object*, Object* first, Object*) { first->GetChild(0)->SetLocalPosition({4, 4}); }, false},
      {"the parent itself moved", [](Scene&, Object* parent, Object*, Object*) { parent->SetLocalPosition({4, 4}); }, false},
      {"a child's position", [](Scene&, Object*, Object*, Object* last) { last->SetLocalPosition({1, 0}); }, true},
      {"a child's scale", [](Scene&, Object*, Object* first, Object*) { first->SetLocalScale({2, 1}); }, true},
      {"a child added", [](Scene& s, Object* parent, Object*, Object*) { s.CreateObject("new", parent); }, true},
      {"a child to the front", [](Scene&, Object*, Object*, Object* last) { last->SetAsFirstSibling(); }, true},
      {"a child to the back", [](Scene&, Object*, Object* first, Object*) { first->SetAsLastSibling(); }, true},
      {"a child moved away", [](Scene& s, Object*, Object* first, Object*) { first->SetParent(s.CreateObject("elsewhere")); }, true},
      {"a child destroyed", [](Scene& s, Object*, Object* first, Object*) { s.Destroy(first); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* parent = scene.CreateObject("parent");
    Object* first = scene.CreateObject("first", parent);
    // Needed by the grandchild case, which reaches it as the first child's child 0.
    scene.CreateObject("grandchild", first);
    Object* last = scene.CreateObject("last", parent);
    const std::uint64_t before = parent->childrenStamp();
    c.change(scene, parent, first, last);
    EXPECT_EQ(parent->childrenStamp() != before, c.moves);
  }
  // A destroyed child leaving the list at the frame's end moves it again.
  Object* parent = scene.CreateObject("parent");
  Object* gone = scene.CreateObject("gone", parent);
  scene.Destroy(gone);
  // Read after the destroy, which has moved the stamp once already, so the last check sees only
  // the removal from the list.
  const std::uint64_t marked = parent->childrenStamp();
  engine.Frame(0.02f);
  EXPECT_EQ(parent->childCount(), 0u);
  EXPECT_NE(parent->childrenStamp(), marked);
}

TEST_F(CoreTest, FixedStepsFollowScaledTimeAndTheFrameCap) {
  // Time scale, real seconds per frame, number of frames, and the fixed steps expected over all of
  // them.
  struct Row {
    float scale;
    float realDt;
    int frames;
    int steps;
  };
  // 50 frames of 0.02 s make 1 s and 50 steps; at scale 4 that is 4 s of game time and 200 steps,
  // at scale 0 none.
  for (Row r : {Row{1, 0.02f, 50, 50}, Row{4, 0.02f, 50, 200}, Row{0, 0.02f, 50, 0}, Row{1, 1.0f, 3, 3 * 16}}) {
    // A new engine for each row, so no time left over from the row before adds a step.
    Engine e;
    Time::SetTimeScale(r.scale);
    int steps = 0;
    for (int i = 0; i < r.frames; ++i) {
      e.Frame(r.realDt);
      steps += e.lastFixedSteps();
    }
    // A 1 s stall counts as 0.333 s: 16 steps, remainder carried.
    EXPECT_NEAR(steps, r.steps, 1) << "scale " << r.scale << " dt " << r.realDt;
  }
  // The scale is set through a static call, so it is put back to normal whatever the last row
  // used.
  Time::SetTimeScale(1);
}

TEST_F(CoreTest, CreationCallbacksWaitForTheWholeTemplateTree) {
  // A name, a number to find the template by, and a function that builds the tree on the root it
  // is given.
  scene.RegisterTemplate({"pair", 7, [](Object& root) {
                            root.AddComponent<Tracer>("root");
                            Object* child = root.scene().CreateObject("AntiBug", &root);
                            child->AddComponent<Tracer>("child");
                            // Comes after the component was added and is still in time: enabling
                            // waits until this function has returned, and by then the child is
                            // inactive.
                            child->SetActive(false);
                          }});
  Object* parent = scene.CreateObject("parent");
  parent->SetLocalPosition({100, 50, 0});
  parent->SetLocalScale({0.5f, 0.5f});
  trace.clear();
  // The position is a world position. Under a parent at (100, 50) with scale 0.5 it becomes (110 -
  // 100) / 0.5 = 20 and (60 - 50) / 0.5 = 20 locally.
  Object* made = scene.Instantiate("pair", parent, {110, 60, 0});
  // Both creation callbacks run after the tree is built; the inactive child gets no OnEnable.
  EXPECT_EQ(trace, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake"}));
  EXPECT_EQ(made->parent(), parent);
  EXPECT_EQ(made->localPosition(), (Vec3{20, 20, 0}));
  EXPECT_EQ(made->position(), (Vec3{110, 60, 0}));
  EXPECT_EQ(scene.FindTemplate(7)->name, "pair");
  ASSERT_NE(made->FindChild("AntiBug"), nullptr);
  trace.clear();
  // Awake ran at creation even though the child was inactive, so the first activation brings
  // OnEnable alone.
  made->FindChild("AntiBug")->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"child:OnEnable"}));
}

TEST_F(CoreTest, HierarchyOrderAndFirstSibling) {
  Object* root = scene.CreateObject("root");
  Object* a = scene.CreateObject("a", root);
  Object* b = scene.CreateObject("b", root);
  scene.CreateObject("a1", a);
  Object* b1 = scene.CreateObject("b1", b);
  scene.CreateObject("b1x", b1);
  Object* c = scene.CreateObject("c", root);
  c->SetActive(false);
  // Puts a space after each name, the last one too, which is why the expected strings end in one.
  auto names = [](const std::vector<Object*>& v) {
    std::string s;
    for (auto* o : v) s += o->name + " ";
    return s;
  };
  // Depth first, a parent before its children and siblings in their order. The root is not listed,
  // and the inactive c is left out.
  EXPECT_EQ(names(root->ActiveDescendants()), "a a1 b b1 b1x ");
  // The whole subtree of b moves along with it.
  b->SetAsFirstSibling();
  EXPECT_EQ(names(root->ActiveDescendants()), "b b1 b1x a a1 ");
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(b->siblingIndex(), 0u);
  // Switching off b1 also hides b1x, whose own switch is still on. The lookups by name and by path
  // further down reach inactive objects all the same.
  b1->SetActive(false);
  EXPECT_EQ(names(root->ActiveDescendants()), "b a a1 ");
  EXPECT_FALSE(b1->FindChild("b1x")->activeInHierarchy());
  EXPECT_EQ(root->FindPath("b/b1/b1x")->name, "b1x");
}

TEST_F(CoreTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Object* o = scene.CreateObject("o");
  o->AddComponent<Tracer>("t");
  Object* child = scene.CreateObject("child", o);
  child->AddComponent<Tracer>("c");
  // Turns false once its component is destroyed, so it can be tested later, when a plain pointer
  // would dangle.
  Ref<Tracer> ref(o->GetComponent<Tracer>());
  // Destroys its target in the middle of a frame and looks at once whether object and component
  // are still there.
  struct Killer : Component {
    Object* target = nullptr;
    bool seenAfterDestroy = false;
    void Update() override {
      if (!target) return;
      Ref<Object> alive(target);
      scene().Destroy(target);
      seenAfterDestroy = alive && target->GetComponent<Tracer>() != nullptr;  // still there until the frame ends
      // Cleared so that the next frame does not destroy an object that no longer exists.
      target = nullptr;
    }
  };
  auto* killer = scene.CreateObject("killer")->AddComponent<Killer>();
  killer->target = o;
  engine.Frame(0.02f);
  // Throws away what the destruction itself wrote: from here on neither the object nor its child
  // may write another line.
  trace.clear();
  EXPECT_TRUE(killer->seenAfterDestroy);
  EXPECT_EQ(scene.Find("o"), nullptr);
  EXPECT_FALSE(ref);
  engine.Frame(0.02f);
  EXPECT_TRUE(trace.empty());
}

TEST_F(CoreTest, DestroyCallbacksRunChildrenFirst) {
  Object* o = scene.CreateObject("o");
  o->AddComponent<Tracer>("parent");
  scene.CreateObject("child", o)->AddComponent<Tracer>("child");
  trace.clear();
  scene.Destroy(o);
  // Carries out the waiting destroys without running a frame, so no Start or Update lines get into
  // the trace.
  scene.FlushDestroys();
  EXPECT_EQ(trace, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy", "parent:OnDisable", "parent:OnDestroy"}));
}

TEST_F(CoreTest, DelayedDestroyUsesGameTime) {
  Object* o = scene.CreateObject("effect");
  Ref<Tracer> ref(o->AddComponent<Tracer>("e"));
  scene.Destroy(o, 1.0f);
  // 49 frames of 0.02 s make 0.98 s, just short of the delay of 1 s. Two more frames follow
  // instead of one, because the summed floats may fall slightly short of 1 after the fiftieth.
  for (int i = 0; i < 49; ++i) engine.Frame(0.02f);
  EXPECT_TRUE(ref);
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(CoreTest, FindersSeeOnlyWhatTheyShould) {
  Object* a = scene.CreateObject("a");
  a->tag = "Player";
  auto* t = a->AddComponent<Tracer>("a");
  Object* hidden = scene.CreateObject("hidden");
  hidden->tag = "Player";
  hidden->SetActive(false);
  EXPECT_EQ(scene.FindObjectOfType<Tracer>(), t);
  // Both objects carry the tag, but the inactive one does not count.
  EXPECT_EQ(scene.FindWithTag("Player"), a);
  a->SetActive(false);
  EXPECT_EQ(scene.FindWithTag("Player"), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Tracer>(false), nullptr);
  // The argument lets inactive objects in; with false the same search finds nothing.
  EXPECT_EQ(scene.FindObjectOfType<Tracer>(true), t);
  Object* parent = scene.CreateObject("p");
  scene.CreateObject("k", parent)->AddComponent<Tracer>("k");
  // The parent has no tracer of its own, so the search must have gone down to the child.
  EXPECT_NE(parent->GetComponentInChildren<Tracer>(), nullptr);
}

TEST_F(CoreTest, MisuseIsALoggedErrorNotACrash) {
#ifdef NDEBUG
  Object* o = scene.CreateObject("o");
  // The count below must cover the two wrong calls alone, each of which returns null and logs one
  // line.
  Log::Clear();
  EXPECT_EQ(o->GetChild(3), nullptr);
  EXPECT_EQ(scene.Instantiate("no such template", nullptr, {}), nullptr);
  EXPECT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
#else
  GTEST_SKIP() << "debug builds assert on misuse";
#endif
}

TEST_F(CoreTest, PointerStateFollowsEventsFrameByFrame) {
  // Events go in through this instance between frames; the state they lead to is read through the
  // static functions after the next Frame.
  auto* input = scene.AddSystem(std::make_unique<Input>());
  input->PointerUp({5, 5});  // a release without a press changes nothing
  engine.Frame(0.02f);
  EXPECT_FALSE(Input::GetMouseButtonUp());
  input->PointerDown({100, 200});
  input->PointerUp({150, 250});  // same frame: the release waits for the next one
  engine.Frame(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
  engine.Frame(0.02f);
  EXPECT_FALSE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButtonUp());
  // The position waits along with the release: until this frame the pointer was still reported
  // where it was pressed.
  EXPECT_EQ(Input::mousePosition(), (Vec2{150, 250}));
  input->KeyDown(Key::C);
  engine.Frame(0.02f);
  EXPECT_TRUE(Input::GetKeyDown(Key::C));
  EXPECT_FALSE(Input::GetDevKeyDown(Key::C));  // developer keys are off by default
  engine.Frame(0.02f);
  EXPECT_FALSE(Input::GetKeyDown(Key::C));
  EXPECT_TRUE(Input::GetKey(Key::C));
  // The switch is read once a frame, so turning it on between frames counts on the next one.
  Settings::SetDevKeysEnabled(true);
  // The key is still held from before, so it has to be let go first for the next KeyDown to count
  // as a new press.
  input->KeyUp(Key::C);
  input->KeyDown(Key::C);
  engine.Frame(0.02f);
  EXPECT_TRUE(Input::GetDevKeyDown(Key::C));
  // Settings outlast the test, so developer keys are switched off again for the tests that follow.
  Settings::Unset("dev-keys");
  EXPECT_EQ(KeyFromName("f12"), Key::F12);
  EXPECT_EQ(KeyFromName("Enter"), Key::Return);
  EXPECT_EQ(KeyName(Key::Num7), "7");
}

TEST_F(CoreTest, PadStateFollowsEventsAndALostPadLetsGoOfEverything) {
  auto* input = scene.AddSystem(std::make_unique<Input>());
  engine.Frame(0.02f);
  EXPECT_FALSE(Input::padConnected());
  input->PadConnected(true);
  input->PadButtonDown(PadButton::A);
  input->PadStick({0.5f, -1.f});
  engine.Frame(0.02f);
  EXPECT_TRUE(Input::padConnected());
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
  EXPECT_FALSE(Input::GetPadButtonDown(PadButton::B));
  EXPECT_EQ(Input::padStick(), (Vec2{0.5f, -1.f}));
  engine.Frame(0.02f);
  EXPECT_FALSE(Input::GetPadButtonDown(PadButton::A));  // down for one frame, then held
  EXPECT_TRUE(Input::GetPadButton(PadButton::A));
  EXPECT_EQ(Input::padStick(), (Vec2{0.5f, -1.f}));  // the stick stays where it was put
  // A press and release in one frame still count as a press (a scripted tap).
  input->PadButtonDown(PadButton::Start);
  // Unlike the pointer's release above, this one does not wait a frame: the same frame reports the
  // press and yet shows the button as not held.
  input->PadButtonUp(PadButton::Start);
  engine.Frame(0.02f);
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Start));
  EXPECT_FALSE(Input::GetPadButton(PadButton::Start));
  // Pulled out while held: nothing stays pressed or pushed.
  input->PadConnected(false);
  engine.Frame(0.02f);
  EXPECT_FALSE(Input::padConnected());
  EXPECT_FALSE(Input::GetPadButton(PadButton::A));
  EXPECT_EQ(Input::padStick(), (Vec2{}));

  // Turns each button into its name and back, so a missing name or one shared by two buttons fails
  // here.
  for (int i = 0; i < kPadButtonCount; ++i) {
    const auto b = static_cast<PadButton>(i);
    EXPECT_EQ(PadButtonFromName(PadButtonName(b)), b) << PadButtonName(b);
  }
  // Upper and lower case make no difference, and a name that is no button gives nullopt and not
  // some default button.
  EXPECT_EQ(PadButtonFromName("DPAD-UP"), PadButton::DpadUp);
  EXPECT_EQ(PadButtonFromName("jump"), std::nullopt);
}

}  // namespace
