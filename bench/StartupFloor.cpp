// The start-up benchmark's floor: a bare SDL window with a renderer, set up
// as the client sets up its own, one cleared frame presented. Writes
// "ready" on stdout after that frame, then idles until asked to quit
// (SIGTERM reaches it as SDL's quit event). Started by StartupBench.

#include <SDL.h>

#include <cstdio>

int main(int, char **) {
  if (SDL_Init(SDL_INIT_VIDEO) < 0) return 1;
  SDL_Window *window = SDL_CreateWindow("Mirvon (Open Beta)", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  SDL_Renderer *sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED |
                                                                   SDL_RENDERER_PRESENTVSYNC)
                             : nullptr;
  if (sdl == nullptr) return 1;
  SDL_RenderSetLogicalSize(sdl, 640, 360);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  SDL_RenderPresent(sdl);
  std::printf("ready\n");
  std::fflush(stdout);

  for (bool running = true; running; SDL_Delay(1)) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) running = false;
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
