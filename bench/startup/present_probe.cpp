// Loaded with LD_PRELOAD into the program under test: the first SDL_RenderPresent to return
// writes the monotonic clock, in nanoseconds, to the file BRICKSHOT_PRESENT_PROBE names. The same
// probe goes into the bare window and the game, so both are timed to the same event.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static bool done = false;
  if (real) real(renderer);
  if (done) return;
  done = true;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const char* path = std::getenv("BRICKSHOT_PRESENT_PROBE");
  if (!path) return;
  if (FILE* f = std::fopen(path, "w")) {
    std::fprintf(f, "%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    std::fclose(f);
  }
}
