// Shared between the reporter and its crash handlers.
#pragma once
#include <cstddef>
#include <string_view>

namespace engine::diagnostics::detail {

/// Fixed storage a signal handler can read without locks or allocation.
struct ReporterState {
  bool installed = false;
  char path[4096] = {};
  char version[64] = {};
  char recording[1024] = {};
  std::size_t maxFileBytes = 0;
};
ReporterState& State();

/// Builds and appends a report line; async-signal-safe when `line` is preallocated storage.
/// False when the file could not be written.
bool AppendReport(char* line, std::size_t cap, const char* kind, bool fatal, std::string_view message, int skipFrames);

/// Appends `len` bytes of `line` to the file at `path` (synced to the disk when `fatal`);
/// async-signal-safe. False when they could not all be written.
bool WriteLine(const char* path, const char* line, std::size_t len, bool fatal);

/// The fatal handlers (crash_handlers.cpp).
void InstallCrashHandlers();
void RemoveCrashHandlers();

}  // namespace engine::diagnostics::detail
