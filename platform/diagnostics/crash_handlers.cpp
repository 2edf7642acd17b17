// The fatal handlers: a crash signal or an uncaught exception writes its report, then the
// previous handler (or the default action) ends the process as it would have anyway. Nothing
// here touches the preference store, so a crash leaves it as its last commit left it.
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "platform/diagnostics/error_report.h"
#include "platform/diagnostics/error_report_internal.h"

namespace engine::diagnostics::detail {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPrevious[sizeof kSignals / sizeof kSignals[0]];
std::terminate_handler gPreviousTerminate = nullptr;
bool gInstalled = false;

// One fatal report per process: an exception's abort() must not write a second one.
std::atomic<bool> gFatalWritten{false};
char gLine[kMaxReportLineBytes];
// A stack overflow leaves no stack to report it on.
constexpr std::size_t kAltStackBytes = 256 * 1024;
char* gAltStack = nullptr;

const char* SignalText(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted)";
  }
  return "fatal signal";
}

int IndexOf(int sig) {
  for (int i = 0; i < static_cast<int>(sizeof kSignals / sizeof kSignals[0]); ++i)
    if (kSignals[i] == sig) return i;
  return -1;
}

void OnSignal(int sig, siginfo_t* info, void*) {
  if (!gFatalWritten.exchange(true)) {
    char message[96];
    std::size_t n = strlen(SignalText(sig));
    memcpy(message, SignalText(sig), n);
    if (sig == SIGSEGV || sig == SIGBUS) {
      // The faulting address, as hex, without printf.
      static const char kDigits[] = "0123456789abcdef";
      const char* at = " at 0x";
      memcpy(message + n, at, strlen(at));
      n += strlen(at);
      auto addr = reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr);
      char d[20];
      int k = 0;
      do {
        d[k++] = kDigits[addr & 15];
        addr >>= 4;
      } while (addr);
      while (k) message[n++] = d[--k];
    }
    AppendReport(gLine, sizeof gLine, "crash", true, std::string_view(message, n), 1);
  }
  // The handler before ours (a sanitizer's) or the default action ends the process.
  const int i = IndexOf(sig);
  struct sigaction prev {};
  if (i >= 0) prev = gPrevious[i];
  if (!(prev.sa_flags & SA_SIGINFO) && (prev.sa_handler == SIG_IGN || prev.sa_handler == SIG_DFL)) {
    prev = {};
    prev.sa_handler = SIG_DFL;
  }
  sigaction(sig, &prev, nullptr);
  raise(sig);
}

std::string Demangled(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : name;
  std::free(d);
  return out;
}

void OnTerminate() {
  if (!gFatalWritten.exchange(true)) {
    std::string message = "uncaught exception";
    if (std::exception_ptr e = std::current_exception()) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        message += " " + Demangled(typeid(ex).name()) + ": " + RedactMessage(ex.what());
      } catch (...) {
        if (const std::type_info* t = abi::__cxa_current_exception_type()) message += " " + Demangled(t->name());
      }
    } else {
      message = "std::terminate called";
    }
    AppendReport(gLine, sizeof gLine, "exception", true, message, 1);
  }
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

}  // namespace

void InstallCrashHandlers() {
  if (gInstalled) return;
  if (!gAltStack) gAltStack = static_cast<char*>(std::malloc(kAltStackBytes));
  if (gAltStack) {
    stack_t ss{};
    ss.ss_sp = gAltStack;
    ss.ss_size = kAltStackBytes;
    sigaltstack(&ss, nullptr);
  }
  struct sigaction sa {};
  sa.sa_sigaction = OnSignal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], &sa, &gPrevious[i]);
  gPreviousTerminate = std::set_terminate(OnTerminate);
  gFatalWritten = false;
  gInstalled = true;
}

void RemoveCrashHandlers() {
  if (!gInstalled) return;
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
  std::set_terminate(gPreviousTerminate);
  gInstalled = false;
}

}  // namespace engine::diagnostics::detail
