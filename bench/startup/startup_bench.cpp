// The game's start and its memory beside a bare SDL window, measured in the same run (under
// xvfb-run or on a desktop): each program is started afresh several times, one after the other,
// and timed from its start to the return of its first SDL_RenderPresent (a probe loaded with
// LD_PRELOAD notes it); its peak resident memory comes from the kernel at its exit. Medians.
//   bench_startup [--runs N] [--baseline BRICKSHOT]
// --baseline adds another build's game runs to every round, for a before and after in one run.
// Targets: the player's run (data folder, sound) presents within 1.3x the bare window and peaks
// within 1.5x of it; the headless game with a data folder peaks under 30 MB.
// Where the player's run goes beyond the bare window (Xvfb with llvmpipe, no sound card, the
// pictures and Mesa's shader cache warm; timed inside, medians of 11 runs, load ~2.5): from the
// exec to main ~10 ms (the sound libraries and libcurl are loaded when first needed, not by the
// dynamic linker); SDL video ~21, the window ~2 and the GL renderer ~58 ms (SDL's shader programs
// off, which a bare window pays ~9 ms for); the atlas texture made ~11 ms (llvmpipe clears its
// 16 MB) and filled ~2; the first frame's draw ~4 ms and present ~13 ms (llvmpipe builds and
// runs its textured path for the first time). The store and the game session are made on a worker
// while SDL makes the window; the game controllers start and the sound device opens on a worker
// after the first present, so nothing after it waits for them. Resident memory on the way to the
// peak (~122 MB): the program and its libraries 11 MB at main, SDL video, the window and the GL
// renderer with the fonts and the session beside them to ~84, the atlas texture +16, llvmpipe's
// textured path at the first present +18, the sound device (failing here) +3 after it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Figures {
  double firstPresentMs = -1;  // -1: it presented nothing
  double peakMb = 0;
  int status = 0;
};

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

Figures RunOnce(const std::vector<std::string>& words, const fs::path& scratch, const fs::path& cache) {
  const fs::path probe = scratch / "present.ns";
  fs::remove(probe);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!std::string(*e).starts_with("LD_PRELOAD=") && !std::string(*e).starts_with("BRICKSHOT_PRESENT_PROBE=") &&
        !std::string(*e).starts_with("XDG_CACHE_HOME="))
      env.emplace_back(*e);
  env.push_back("XDG_CACHE_HOME=" + cache.string());
  env.push_back(std::string("LD_PRELOAD=") + BRICKSHOT_PRESENT_PROBE_LIB);
  env.push_back("BRICKSHOT_PRESENT_PROBE=" + probe.string());
  std::vector<char*> argv, envp;
  std::vector<std::string> w = words;
  for (auto& s : w) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  Figures f;
  pid_t pid = -1;
  const long long t0 = NowNs();
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&fa);
    f.status = -1;
    return f;
  }
  posix_spawn_file_actions_destroy(&fa);
  rusage ru{};
  wait4(pid, &f.status, 0, &ru);
  f.peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
  std::ifstream in(probe);
  long long t1 = 0;
  if (in >> t1) f.firstPresentMs = static_cast<double>(t1 - t0) / 1e6;
  return f;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Case {
  std::string name;
  std::vector<std::string> words;  // "@DATA": a fresh data folder for each run
  bool presents = true;
  std::vector<double> present, peak;
  bool failed = false;
};

// One run of every case in turn, `runs` times over, so that a change in the machine's load
// falls on all of them alike. Each program keeps its painted pictures in a cache folder of its
// own (two builds sharing one would each throw the other's file away and paint every time), and
// a first round, not counted, fills them: the figures are of a start after the first.
void MeasureInTurn(std::vector<Case>& cases, int runs, const fs::path& scratch) {
  for (int i = -1; i < runs; ++i)
    for (Case& c : cases) {
      const fs::path data = scratch / "data";
      fs::remove_all(data);
      std::vector<std::string> w = c.words;
      for (auto& s : w)
        if (s == "@DATA") s = data.string();
      const Figures f = RunOnce(w, scratch, scratch / "cache" / std::to_string(std::hash<std::string>{}(w[0])));
      if (i < 0) continue;
      if (f.status != 0 || (c.presents && f.firstPresentMs < 0)) c.failed = true;
      c.present.push_back(f.firstPresentMs);
      c.peak.push_back(f.peakMb);
    }
}

// The median over the runs of one case's figure over another's in the same round.
double MedianRatio(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] > 0 && b[i] > 0) r.push_back(a[i] / b[i]);
  return Median(r);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::string baseline;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--baseline") == 0 && i + 1 < argc) baseline = argv[++i];
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "bench_startup: no display; run it under xvfb-run -a\n");
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() / ("brickshot-startup-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  const std::string game = BRICKSHOT_BINARY;
  const std::string shot = (scratch / "shot.png").string();
  std::vector<Case> cases = {
      {"bare SDL window", {BRICKSHOT_BARE_WINDOW}},
      {"game: player run (data folder, sound)", {game, "--data-dir", "@DATA", "--run-seconds", "1"}},
      {"game: screenshot run", {game, "--screenshot", shot, "--frames", "1"}},
      {"headless, no data folder", {game, "--headless", "--demo"}, false},
      {"headless, data folder", {game, "--headless", "--demo", "--data-dir", "@DATA"}, false},
      // Not the anchor: the game turns the GL renderer's shaders off, and this shows what the
      // same switch saves a bare window.
      {"bare SDL window, GL shaders off", {BRICKSHOT_BARE_WINDOW, "--no-gl-shaders"}},
  };
  if (!baseline.empty()) {
    cases.push_back({"baseline: player run", {baseline, "--data-dir", "@DATA", "--run-seconds", "1"}});
    cases.push_back({"baseline: screenshot run", {baseline, "--screenshot", shot, "--frames", "1"}});
    cases.push_back({"baseline: headless, data folder", {baseline, "--headless", "--demo", "--data-dir", "@DATA"}, false});
  }
  MeasureInTurn(cases, runs, scratch);
  fs::remove_all(scratch);

  bool failed = false;
  std::printf("%-40s %14s %10s\n", ("median of " + std::to_string(runs) + " runs").c_str(), "first present", "peak RSS");
  for (const Case& c : cases) {
    failed = failed || c.failed;
    const char* mark = c.failed ? "  (FAILED)" : "";
    if (c.presents) std::printf("%-40s %11.1f ms %7.1f MB%s\n", c.name.c_str(), Median(c.present), Median(c.peak), mark);
    else std::printf("%-40s %14s %7.1f MB%s\n", c.name.c_str(), "-", Median(c.peak), mark);
  }
  const Case &bare = cases[0], &player = cases[1], &screenshot = cases[2];
  std::printf(
      "first present, median of each round's ratio: player run / bare window = %.2f (target <= 1.3), screenshot run / bare "
      "window = %.2f\n",
      MedianRatio(player.present, bare.present), MedianRatio(screenshot.present, bare.present));
  std::printf("peak memory: player run / bare window = %.2f (target <= 1.5)\n", MedianRatio(player.peak, bare.peak));
  std::printf("peak memory: headless with a data folder %.1f MB (target < 30)\n", Median(cases[4].peak));
  std::printf("beside a bare window with the GL shaders off as well: first present %.2f, peak memory %.2f\n",
              MedianRatio(player.present, cases[5].present), MedianRatio(player.peak, cases[5].peak));
  if (!baseline.empty())
    std::printf("baseline, the same ratios: first present %.2f (player run), %.2f (screenshot run); peak memory %.2f\n",
                MedianRatio(cases[6].present, bare.present), MedianRatio(cases[7].present, bare.present),
                MedianRatio(cases[6].peak, bare.peak));
  return failed ? 1 : 0;
}
