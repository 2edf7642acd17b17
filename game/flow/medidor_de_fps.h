// MedidorDeFPS: the real frame rate, whatever the time scale, shown every 20 frames.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace engine {
class Text;
}

class MedidorDeFPS : public engine::Component {
 public:
  engine::Text* txtFps = nullptr;  ///< authored
  float iFps = 0;                  ///< the last measured frame rate
  int delay = 0;                   ///< frames since the last measurement

  void Update() override;

  /// `fps` with one decimal place and no leading zero below 1 ("60.0", ".5").
  static std::string Format(float fps);
};
