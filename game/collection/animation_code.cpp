/*
 * Runs a text counter as a timed task on a component that lives for one count and destroys itself
 * at the end or when disabled.
 */
#include "game/collection/animation_code.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

AnimationCode* AnimationCode::Attach(engine::Object& owner, int startNum, int endNum, const std::string& after,
                                     engine::Text* outText) {
  auto* counter = owner.AddComponent<AnimationCode>();
  counter->Referencia(startNum, endNum, after, outText);
  return counter;
}

void AnimationCode::Referencia(int startNum, int endNum, const std::string& after, engine::Text* outText) {
  StartCoroutine(NumberAnimation(startNum, endNum, after, outText));
}

// `after` is taken by value because the task outlives the call that started it.
engine::Task AnimationCode::NumberAnimation(int startNum, int endNum, std::string after, engine::Text* outText) {
  text.Reset(outText);
  prefix = std::move(after);
  endValue = endNum;
  co_await engine::Wait(kFirstWait);
  value = startNum;
  step = 1;
  while (value < endValue) {
    value += step;
    // Counting 0 to 5 shows 1, 3, 5: the third step reaches 6 and the minimum holds the text at
    // the end value.
    if (engine::Text* t = text.get()) t->text = prefix + std::to_string(std::min<long long>(value, endValue));
    ++step;
    co_await engine::Wait(kStepWait);
  }
  Remove();
}

void AnimationCode::OnDisable() { Remove(); }

// The end of the count and OnDisable both come here; only the first destroys.
void AnimationCode::Remove() {
  // An object on its way out takes its components with it.
  if (removing_ || gameObject().destroyed()) return;
  removing_ = true;
  scene().Destroy(this);
}
