// The page's crash handlers: none. WebAssembly raises no signals a handler could catch, and an
// abort reaches the browser's console with its own trace.
#include "platform/diagnostics/error_report_internal.h"

namespace engine::diagnostics::detail {

void InstallCrashHandlers() {}
void RemoveCrashHandlers() {}

}  // namespace engine::diagnostics::detail
