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

/// Up to `max` frames of the calling thread, the innermost first, after skipping `skip` frames
/// of the caller's own. The first capture in a process reads and indexes the debug information
/// (about 100 ms and 50 MB for this game, which is why nothing does it at start). Async-signal-safe
/// also then: libbacktrace takes its memory with mmap and reads the files with open and read, so
/// the first capture may be the one in a crash handler.
std::size_t CaptureBacktrace(StackFrame* out, std::size_t max, int skip);

/// The calling thread's return addresses only, the innermost first: the cheap half of a
/// backtrace, for a caller that cannot wait for the debug information (the frame loop).
std::size_t CapturePcs(std::uintptr_t* out, std::size_t max, int skip);
/// The frames of addresses CapturePcs took, named from the debug information (any thread; the
/// first naming in a process reads it, as the first CaptureBacktrace does).
std::size_t SymbolizePcs(const std::uintptr_t* pcs, std::size_t count, StackFrame* out, std::size_t max);

}  // namespace engine::diagnostics
