// CrashTest: exercises error reporting with a non-fatal test error in the first frame and then
// in every 121st; the game goes on.
#pragma once
#include "platform/core/component.h"

class CrashTest : public engine::Component {
 public:
  int updatesBeforeException = 0;  ///< frames left before the next test error

  void Start() override;
  void Update() override;
};
