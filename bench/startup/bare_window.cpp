// The anchor for the game's start: a bare SDL program that opens a window the game's size, makes
// the renderer the game makes (accelerated, vsync unless told otherwise), clears and presents one
// frame, and quits. bench_startup times it to that present and reads its peak memory.
//   bare_window [--no-vsync] [--frames N] [--no-gl-shaders]
// --no-gl-shaders: SDL's OpenGL renderer without its shader programs, as the game makes it.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  bool vsync = true, shaders = true;
  int frames = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-vsync") == 0) vsync = false;
    else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--no-gl-shaders") == 0) shaders = false;
  }
  if (!shaders) SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_SHOWN);
  const Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, flags | SDL_RENDERER_ACCELERATED) : nullptr;
  if (w && !r) r = SDL_CreateRenderer(w, -1, flags);
  if (!r) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
