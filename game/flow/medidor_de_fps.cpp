#include "game/flow/medidor_de_fps.h"

#include <cstdio>

#include "game/flow/developer_tuning.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

std::string MedidorDeFPS::Format(float fps) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(fps));
  std::string s = text;
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  return s;
}

void MedidorDeFPS::Update() {
  delay += 1;
  if (delay < developer_tuning::kFpsFramesPerReading) return;
  // The real step is the scaled step divided by the time scale; read directly, it also holds
  // while a video stops game time (scale 0), where the quotient would be 0 / 0.
  const float realStep = engine::Time::unscaledDeltaTime();
  if (realStep <= 0) return;
  iFps = 1.f / realStep;
  if (txtFps) txtFps->text = Format(iFps);
  delay = 0;
}
