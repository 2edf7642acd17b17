// Whether the system's own pointer shows over the window (a game that draws its own cursor hides
// it). The window applies the wish; headless runs only keep it.
#pragma once

namespace engine::SystemPointer {
void SetVisible(bool visible);
bool visible();
}  // namespace engine::SystemPointer
