/*
 * Builds the canvas root at the scene's origin, scaled so its children use canvas units.
 */
#include "platform/ui/canvas.h"

#include "platform/core/camera.h"

namespace engine {

Object* CreateCanvas(Scene& scene) {
  Object* canvas = scene.CreateObject("Canvas");
  canvas->SetLocalPosition({0, 0, 0});
  canvas->SetLocalScale({kWorldPerCanvas, kWorldPerCanvas});
  return canvas;
}

}  // namespace engine
