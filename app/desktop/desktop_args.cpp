#include "app/desktop/desktop_args.h"

#include <cstdio>

#include "platform/core/number_parse.h"

namespace desktop {

namespace {
bool ParseInt(const std::string& s, long long min, long long max, long long* out) {
  const std::optional<long long> v = engine::ParseInteger(s, min, max, engine::NumberForm::CLibrary);
  if (v) *out = *v;
  return v.has_value();
}
}  // namespace

std::variant<Args, std::string> ParseArgs(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::optional<std::string>& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::optional<std::string> v;
    long long n = 0;
    if (arg == "--dev-keys") a.devKeys = true;
    else if (arg == "--no-vsync") a.noVsync = true;
    else if (arg == "--debug-overlay") a.overlay = true;
    else if (arg == "--data-dir") { if (!value(a.dataDir)) return arg + " needs a folder"; }
    else if (arg == "--screenshot") { if (!value(a.screenshot)) return arg + " needs a file name"; }
    else if (arg == "--script") { if (!value(a.script)) return arg + " needs a file name"; }
    else if (arg == "--font") { if (!value(a.font)) return arg + " needs a file"; }
    else if (arg == "--font-bold") { if (!value(a.fontBold)) return arg + " needs a file"; }
    else if (arg == "--render-driver") { if (!value(a.renderDriver)) return arg + " needs a name"; }
    else if (arg == "--frames") {
      if (!value(v) || !ParseInt(*v, 1, 1000000, &n)) return "--frames needs a number of frames (1 or more)";
      a.frames = static_cast<int>(n);
    } else if (arg == "--seed") {
      if (!value(v) || !ParseInt(*v, 0, 0x7FFFFFFFFFFFFFFFLL, &n)) return "--seed needs a number";
      a.seed = static_cast<std::uint64_t>(n);
    } else if (arg == "--window") {
      long long w = 0, h = 0;
      const std::size_t x = (value(v) && v) ? v->find('x') : std::string::npos;
      if (x == std::string::npos || !ParseInt(v->substr(0, x), 90, 8192, &w) || !ParseInt(v->substr(x + 1), 160, 8192, &h))
        return "--window needs WIDTHxHEIGHT (for example 540x960)";
      a.width = static_cast<int>(w);
      a.height = static_cast<int>(h);
    } else {
      return "unknown switch " + arg;
    }
  }
  if (a.screenshot && a.frames <= 0) return "--screenshot needs --frames N";
  if (!a.screenshot && a.frames > 0) return "--frames goes with --screenshot";
  return a;
}

}  // namespace desktop
