#include "platform/diagnostics/backtrace.h"

#include <atomic>

#include <backtrace.h>

namespace engine::diagnostics {

namespace {

std::atomic<backtrace_state*> gState{nullptr};

// Errors from libbacktrace (no debug information, a stripped build) leave frames without names;
// there is nothing worth saying from inside a handler.
void IgnoreError(void*, const char*, int) {}

struct Capture {
  StackFrame* out;
  std::size_t max;
  std::size_t count;
};

void OnSymbol(void* data, std::uintptr_t, const char* symname, std::uintptr_t, std::uintptr_t) {
  auto* frame = static_cast<StackFrame*>(data);
  if (symname) frame->function = symname;
}

int OnFrame(void* data, std::uintptr_t pc, const char* file, int line, const char* function) {
  auto* c = static_cast<Capture*>(data);
  if (c->count >= c->max) return 1;
  if (pc == 0 || pc == static_cast<std::uintptr_t>(-1)) return 0;
  StackFrame& f = c->out[c->count++];
  f.pc = pc;
  f.function = function;
  f.file = file;
  f.line = line;
  // No DWARF for this pc (a system library): the symbol table may still name it.
  if (!f.function) backtrace_syminfo(gState.load(), pc, OnSymbol, IgnoreError, &f);
  return 0;
}

struct Pcs {
  std::uintptr_t* out;
  std::size_t max;
  std::size_t count;
};

int OnPc(void* data, std::uintptr_t pc) {
  auto* c = static_cast<Pcs*>(data);
  if (c->count >= c->max) return 1;
  if (pc != 0 && pc != static_cast<std::uintptr_t>(-1)) c->out[c->count++] = pc;
  return 0;
}

// The state is only a few bytes until its first lookup, which reads the debug information.
backtrace_state* State() {
  if (backtrace_state* s = gState.load()) return s;
  backtrace_state* state = backtrace_create_state(nullptr, /*threaded=*/1, IgnoreError, nullptr);
  backtrace_state* expected = nullptr;
  // Another thread won: its state serves (libbacktrace frees nothing, so ours stays unused).
  if (!gState.compare_exchange_strong(expected, state)) return expected;
  return state;
}

}  // namespace

std::size_t CaptureBacktrace(StackFrame* out, std::size_t max, int skip) {
  backtrace_state* state = max > 0 ? State() : nullptr;
  if (!state) return 0;
  Capture c{out, max, 0};
  backtrace_full(state, skip + 1, OnFrame, IgnoreError, &c);
  return c.count;
}

std::size_t CapturePcs(std::uintptr_t* out, std::size_t max, int skip) {
  // Unwinding alone reads no debug information.
  backtrace_state* state = max > 0 ? State() : nullptr;
  if (!state) return 0;
  Pcs c{out, max, 0};
  backtrace_simple(state, skip + 1, OnPc, IgnoreError, &c);
  return c.count;
}

std::size_t SymbolizePcs(const std::uintptr_t* pcs, std::size_t count, StackFrame* out, std::size_t max) {
  backtrace_state* state = count > 0 ? State() : nullptr;
  Capture c{out, max, 0};
  for (std::size_t i = 0; i < count && c.count < max; ++i) {
    const std::size_t before = c.count;
    if (state) backtrace_pcinfo(state, pcs[i], OnFrame, IgnoreError, &c);
    if (c.count == before && c.count < max) out[c.count++] = StackFrame{pcs[i], nullptr, nullptr, 0};
  }
  return c.count;
}

}  // namespace engine::diagnostics
