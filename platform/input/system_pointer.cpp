/*
 * Keeps one process-wide flag, initially true, atomic so threads may share it.
 */
#include "platform/input/system_pointer.h"

#include <atomic>

namespace engine::SystemPointer {
namespace {
std::atomic<bool> gVisible{true};
}
void SetVisible(bool visible) { gVisible = visible; }
bool visible() { return gVisible; }
}  // namespace engine::SystemPointer
