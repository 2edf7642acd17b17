// Symbolized backtraces of the running program, also from inside a signal handler.
#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::diagnostics {

/// One frame of a backtrace; an inlined call gives a frame of its own with the same pc. The
/// strings live as long as the program (or are null when the debug information has no name).
struct StackFrame {
  std::uintptr_t pc = 0;
  const char* function = nullptr;  ///< as the debug information spells it (C++ names mangled)
  const char* file = nullptr;
  int line = 0;
};

/// Reads the program's debug information so later captures allocate nothing new on the heap;
/// call it once at start-up, before any signal handler may capture. Safe to call again.
void PrepareBacktraces();

/// Up to `max` frames of the calling thread, the innermost first, after skipping `skip` frames
/// of the caller's own. Async-signal-safe once PrepareBacktraces has run; 0 frames before.
std::size_t CaptureBacktrace(StackFrame* out, std::size_t max, int skip);

/// The calling thread's return addresses only, the innermost first: the cheap half of a
/// backtrace, for a caller that cannot wait for the debug information (the frame loop).
std::size_t CapturePcs(std::uintptr_t* out, std::size_t max, int skip);
/// The frames of addresses CapturePcs took, named from the debug information (any thread).
std::size_t SymbolizePcs(const std::uintptr_t* pcs, std::size_t count, StackFrame* out, std::size_t max);

}  // namespace engine::diagnostics
