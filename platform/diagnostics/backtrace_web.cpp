// The page's backtraces: WebAssembly keeps its stack out of the program's reach, so there are no
// frames to give; a report says what went wrong without where.
#include "platform/diagnostics/backtrace.h"

namespace engine::diagnostics {

std::size_t CaptureBacktrace(StackFrame*, std::size_t, int) { return 0; }
std::size_t CapturePcs(std::uintptr_t*, std::size_t, int) { return 0; }
std::size_t SymbolizePcs(const std::uintptr_t*, std::size_t, StackFrame*, std::size_t) { return 0; }

}  // namespace engine::diagnostics
