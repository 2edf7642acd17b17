// Box2D times every phase of every island of every step for a profile nothing here reads: seven
// clock reads per island, and every ball in flight is an island of its own. That was a third of
// the simulator's CPU. These definitions take the place of the shared library's (its own calls to
// them go through the PLT, and a definition in the program binds first), so a timer costs an
// empty call. The simulation never reads a timer: results stay bit for bit the same.
// physics_tests checks that the replacement holds, so a Box2D build that binds the calls inside
// the library fails there rather than quietly getting slow again.
#include <box2d/b2_timer.h>

#include "platform/physics/world_internal.h"

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.f; }

namespace engine::detail {

void LinkQuietTimers() {}

}  // namespace engine::detail
