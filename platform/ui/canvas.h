// The interface canvas: a root object whose children are laid out in canvas units on the
// portrait reference (1080 x 1920, origin at the centre); world = canvas x kWorldPerCanvas.
#pragma once
#include "platform/core/scene.h"

namespace engine {

/// Makes the root object "Canvas" at the world origin with local scale kWorldPerCanvas.
Object* CreateCanvas(Scene& scene);

}  // namespace engine
