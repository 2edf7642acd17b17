// CursorScript: a drawn cursor that follows the pointer in world space in the theme colour, in
// place of the system pointer; while it is active, developer keys T and Y store a checkpoint.
#pragma once
#include "platform/core/component.h"

namespace engine {
class Image;
}

class CursorScript : public engine::Component {
 public:
  bool isCursorActive = false;      ///< authored: the cursor is in use
  engine::Image* cursor = nullptr;  ///< the picture, found among the children at start

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool hidPointer_ = false;
};
