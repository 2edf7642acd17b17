// AnimationCode: the number counter. Added to an object for one count, it climbs a text from one
// number to another in growing steps (1, 2, 3, ...) and removes itself at the end. The store's
// coins and chests and a duplicate's coins count up with it.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class AnimationCode : public engine::Component {
 public:
  /// Seconds before the first update, and between updates.
  static constexpr float kFirstWait = 0.3f;
  static constexpr float kStepWait = 0.05f;

  /// Adds a counter to `owner` and starts it counting `outText` from `startNum` to `endNum`.
  static AnimationCode* Attach(engine::Object& owner, int startNum, int endNum, const std::string& after, engine::Text* outText);

  /// Starts the count as this counter's timed task; `after` is written in front of the number.
  void Referencia(int startNum, int endNum, const std::string& after, engine::Text* outText);

  // The running count.
  long long value = 0;  ///< wide: a step past a value near the top of int must not overflow
  long long step = 1;
  int endValue = 0;
  std::string prefix;
  engine::Ref<engine::Text> text;

  /// A count cut off with its object (the store closed) goes with it.
  void OnDisable() override;

 private:
  engine::Task NumberAnimation(int startNum, int endNum, std::string after, engine::Text* outText);
  void Remove();
  bool removing_ = false;  // handed to the scene's destroy once
};
