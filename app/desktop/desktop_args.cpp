/*
 * Turns the argument vector of the windowed game into an Args. CLI11 stores most switches straight
 * into its fields; the seed, the frame count and the run length go through local optionals, which
 * are copied over after a successful parse. Switches that name a file only store the path here.
 */
#include "app/desktop/desktop_args.h"

#include "app/cli/command_line.h"
#include "platform/core/number_parse.h"

namespace desktop {

std::optional<int> ParseCommandLine(int argc, char** argv, Args* a) {
  CLI::App app{
      "Brickshot: pull back to aim, let go to fire a stream of balls at the numbered bricks.\n"
      "Other modes, each with its own --help:\n"
      "  brickshot --headless ...         the game with no window, for tests, bots and bug reports\n"
      "  brickshot prefs COMMAND ...      list, read and change the stored preferences\n"
      "  brickshot cloud setup --url URL  set up a CouchDB server for the cloud save\n"
      "  brickshot errors ...             the last error reports\n"
      "  brickshot-sim ...                a bot plays whole games, for balancing"};
  cli::Configure(app, "brickshot");
  cli::AddDataDir(app, &a->dataDir, "Folder of the preferences, settings.txt and F12 screenshots");
  app.add_flag("--dev-keys", a->devKeys, "Turn on the developer keys (some of them wipe progress)");
  // The option is given this address now, but the value is there only once cli::Parse has run, so
  // the copy into Args has to come after it; frames and runSeconds work the same way.
  std::optional<std::uint64_t> seed;
  cli::AddUnsigned(app, "--seed", &seed, "Seed of the game's random generator (default: the clock)");
  app.add_option_function<std::string>(
         "--window",
         [a](const std::string& text) {
           const auto x = text.find('x');
           const auto w = engine::ParseInteger(text.substr(0, x), 90, 8192);
           // "540x960" splits at index 3 into 540 and 960. For a plain "540" the width still
           // parses, as substr(0, npos) is the whole text, so this test is what rejects it: npos +
           // 1 wraps to 0, and the same 540 would be read again as the height.
           const auto h = x == std::string::npos ? std::nullopt : engine::ParseInteger(text.substr(x + 1), 160, 8192);
           // Thrown before either field is set, so a bad value never leaves a new width beside the
           // old height.
           if (!w || !h) throw CLI::ValidationError("--window", "'" + text + "' is not WIDTHxHEIGHT from 90x160 to 8192x8192");
           a->width = static_cast<int>(*w);
           a->height = static_cast<int>(*h);
         },
         "Window size in points (default 540x960)")
      ->type_name("WxH");
  app.add_flag("--no-vsync", a->noVsync, "Draw frames as fast as possible");
  app.add_flag("--debug-overlay", a->overlay, "Start with the debug overlay shown (F1 toggles it)");
  app.add_option("--font", a->font, "Regular font: a fontconfig name or a file (default League Spartan SemiBold, else DejaVu Sans)")->type_name("FONT");
  app.add_option("--font-bold", a->fontBold, "Bold font, likewise (default League Spartan Black, else DejaVu Sans Bold)")->type_name("FONT");
  app.add_option("--render-driver", a->renderDriver, "SDL render driver (opengl, software, ...)")->type_name("NAME");
  // One switch in two words: neither means anything alone.
  CLI::App* shotGroup = app.add_option_group("Screenshot", "--screenshot FILE --frames N, always together");
  CLI::Option* shot = shotGroup
                          ->add_option("--screenshot", a->screenshot,
                                       "With --frames N: draw N frames (after the script), write FILE as a PNG and exit")
                          ->type_name("FILE");
  std::optional<long long> frames;
  // The upper limit also keeps the later cast to int within range.
  CLI::Option* count = cli::AddInteger(*shotGroup, "--frames", &frames, 1, 1000000, "With --screenshot FILE: the frames to draw first");
  // Each needs the other, so --screenshot alone and --frames alone are both wrong command lines.
  shot->needs(count);
  count->needs(shot);
  app.add_option("--script", a->script, "Headless script steps to play first (with --screenshot, before the frames)")
      ->type_name("FILE");
  app.add_option("--audio-report", a->audioReport, "Write the run's sound figures (audio time per frame, first note) at exit")
      ->type_name("FILE");
  std::optional<long long> runSeconds;
  // Starts at 1 because 0 in Args::runSeconds means that the window is never closed by time.
  cli::AddInteger(app, "--run-seconds", &runSeconds, 1, 86400, "Close the window after this many seconds");
  app.add_option("--frame-log", a->frameLog,
                 "Write one line a frame: its real time and the game's, drawing's and presenting's share")
      ->type_name("FILE");
  app.add_option("--record", a->record,
                 "Record every frame's real step and every input event, for brickshot --headless --replay FILE")
      ->type_name("FILE");
  app.add_option("--dump-state", a->dump, "Write the game's state as JSON when the window closes (as --headless does)")
      ->type_name("FILE");
  app.add_flag("--verbose", a->verbose, "Show the game's information lines on stderr too, not only warnings and errors");
  app.add_flag("--autoplay", a->autoplay, "After the script, a bot plays in real time (flat shots to either side)");
  // Tests whether there is a code, not its value: --help yields 0 and must still end the program
  // here.
  if (auto rc = cli::Parse(app, argc, argv)) return rc;
  if (runSeconds) a->runSeconds = static_cast<double>(*runSeconds);
  // Copied even when empty, since an absent seed is itself an answer; the two numbers around it
  // keep their Args defaults instead.
  a->seed = seed;
  if (frames) a->frames = static_cast<int>(*frames);
  return std::nullopt;
}

}  // namespace desktop
