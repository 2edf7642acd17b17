// The three registration rules of components that exist once.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/single_instance.h"

namespace {

// Registers components in a static pointer from Awake and clears it from OnDestroy, with the rule
// as a template parameter. One shared check makes two components under a rule, sees which is
// registered, then destroys the unregistered one before the registered one. The pointer must
// follow only the registered one and end up null.
template <engine::InstanceRule R>
struct Managed : engine::Component {
  static Managed* Instance;
  void Awake() override { engine::RegisterInstance(Instance, this, R); }
  void OnDestroy() override { engine::UnregisterInstance(Instance, this); }
};
// Each rule is a separate class with its own pointer, so the three runs cannot disturb each other.
template <engine::InstanceRule R>
Managed<R>* Managed<R>::Instance = nullptr;

template <engine::InstanceRule R>
void CheckRule(bool secondRegistered, bool secondDestroyed) {
  // Tags failures with the rule's number, since all three rules run the same lines.
  SCOPED_TRACE(static_cast<int>(R));
  using M = Managed<R>;
  {
    engine::Engine eng;
    M* first = eng.scene().CreateObject("first")->template AddComponent<M>();
    ASSERT_EQ(M::Instance, first);
    engine::Object* secondObj = eng.scene().CreateObject("second");
    M* second = secondObj->template AddComponent<M>();
    EXPECT_EQ(M::Instance, secondRegistered ? second : first);
    EXPECT_EQ(secondObj->destroyed(), secondDestroyed);

    // Destroying the one not registered leaves the registered one in place.
    M* other = secondRegistered ? first : second;
    M* registered = secondRegistered ? second : first;
    // Under DestroyNewcomer this object is already marked destroyed, so the call is a repeat and
    // must leave the registration alone.
    eng.scene().Destroy(&other->gameObject());
    eng.Frame(1.f / 60);
    EXPECT_EQ(M::Instance, registered);
    eng.scene().Destroy(&registered->gameObject());
    eng.Frame(1.f / 60);
    EXPECT_EQ(M::Instance, nullptr);
  }
  // The static pointer outlives the engine, whose block has ended here, so it must not be left
  // pointing at a freed component.
  EXPECT_EQ(M::Instance, nullptr);
}

TEST(SingleInstance, EachRuleDecidesWhoIsRegisteredWhenASecondOneIsMade) {
  CheckRule<engine::InstanceRule::KeepFirst>(false, false);
  CheckRule<engine::InstanceRule::KeepLatest>(true, false);
  CheckRule<engine::InstanceRule::DestroyNewcomer>(false, true);
}

}  // namespace
