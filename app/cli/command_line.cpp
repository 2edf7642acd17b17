#include "app/cli/command_line.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/core/number_parse.h"

namespace cli {

void Configure(CLI::App& app, const std::string& name) {
  app.name(name);
  const std::string program = name.substr(0, name.find(' '));  // "brickshot --headless": brickshot
  app.set_version_flag("--version", program + " " + Version(), "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  // Flags given twice are a slip, not a request to count.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

namespace {
// The usage line of CLI11's help and where the rest is, as other tools answer a wrong switch.
std::string UsageLine(const CLI::App& app) {
  const std::string help = app.help();
  const auto at = help.find("Usage:");
  // The count takes the newline in, so the Run sentence starts a line of its own.
  std::string usage = at == std::string::npos ? "" : help.substr(at, help.find('\n', at) - at + 1);
  std::string name = app.get_name();
  // Parents go in front: for setup under "brickshot cloud" the name becomes "brickshot cloud
  // setup".
  for (const CLI::App* p = app.get_parent(); p; p = p->get_parent()) name = p->get_name() + " " + name;
  return usage + "Run '" + name + " --help' for the switches.\n";
}
}  // namespace

// True when `name` is a switch of the app or of one of its subcommands.
bool Knows(CLI::App& app, const std::string& name) {
  if (app.get_option_no_throw(name)) return true;
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
    if (Knows(*sub, name)) return true;
  return false;
}

// CLI11 words a repeated switch as a count ("At Most 1 required but received 2") and lets a
// repeated flag through; a switch given twice is a slip either way.
std::optional<std::string> RepeatedSwitch(CLI::App& app, const std::vector<std::string>& args) {
  std::set<std::string> seen;
  for (const std::string& a : args) {
    if (a == "--") break;  // the rest are values, whatever they look like
    if (!a.starts_with("--")) continue;
    const std::string name = a.substr(0, a.find('='));
    if (name == "--help" || name == "--version" || !Knows(app, name)) continue;
    if (!seen.insert(name).second) return name;
  }
  return std::nullopt;
}

int Usage(const CLI::App& app, const std::string& reason) {
  const CLI::App* root = &app;
  while (root->get_parent()) root = root->get_parent();
  std::fprintf(stderr, "%s: %s\n%s", root->get_name().c_str(), reason.c_str(), UsageLine(app).c_str());
  return kExitUsage;
}

std::optional<int> Parse(CLI::App& app, std::vector<std::string> args) {
  if (const auto twice = RepeatedSwitch(app, args)) {
    std::fprintf(stderr, "%s: %s is given more than once; give each switch once\n%s",
                 app.get_name().c_str(), twice->c_str(), UsageLine(app).c_str());
    return kExitUsage;
  }
  std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
    return kExitOk;
  } catch (const CLI::CallForVersion&) {
    std::printf("%s\n", app.version().c_str());
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    // The subcommand that failed knows its own usage best.
    const CLI::App* failing = &app;
    for (const CLI::App* sub = &app; sub;) {
      const auto subs = sub->get_subcommands();
      sub = subs.empty() ? nullptr : subs.front();
      if (sub) failing = sub;
    }
    std::fprintf(stderr, "%s: %s\n%s", app.get_name().c_str(), e.what(), UsageLine(*failing).c_str());
    return kExitUsage;
  }
  return std::nullopt;
}

std::optional<int> Parse(CLI::App& app, int argc, char** argv) {
  // Drops argv[0]; the min lets an argc of 0 give an empty list instead of a range that starts
  // past its end.
  return Parse(app, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

CLI::Option* AddInteger(CLI::App& app, const std::string& name, std::optional<long long>* out, long long lo, long long hi,
                        const std::string& help) {
  // The switch is taken as text so that the house parser judges it and not CLI11's own conversion;
  // with lo 1 and hi 10, "12" is refused. A switch not given leaves *out as it was.
  return app
      .add_option_function<std::string>(
          name,
          [out, lo, hi, name](const std::string& text) {
            *out = engine::ParseInteger(text, lo, hi);
            if (!*out)
              throw CLI::ValidationError(
                  name, "'" + text + "' is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
          },
          help)
      ->type_name("N");
}

CLI::Option* AddUnsigned(CLI::App& app, const std::string& name, std::optional<std::uint64_t>* out, const std::string& help) {
  return app
      .add_option_function<std::string>(
          name,
          [out, name](const std::string& text) {
            *out = engine::ParseUnsigned(text);
            if (!*out) throw CLI::ValidationError(name, "'" + text + "' is not a whole number from 0 to 2^64 - 1");
          },
          help)
      ->type_name("N");
}

CLI::Option* AddDataDir(CLI::App& app, std::optional<std::string>* out, const std::string& help) {
  return app
      .add_option_function<std::string>(
          "--data-dir",
          [out](const std::string& text) {
            if (text.empty()) throw CLI::ValidationError("--data-dir", "an empty folder name");
            if (text.size() > kMaxDataDirBytes)
              throw CLI::ValidationError("--data-dir", "a folder name longer than " + std::to_string(kMaxDataDirBytes) +
                                                           " bytes, which the system cannot open files in");
            *out = text;
          },
          help)
      ->type_name("DIR");
}

const char* Version() { return BRICKSHOT_VERSION; }

}  // namespace cli
