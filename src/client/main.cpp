#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <ctime>

#include "CmdLineArgs.h"
#include "client/core/Client.h"
#include "client/core/TerminationSignal.h"
#include "client/hud/Options.h"
#include "client/media/Renderer.h"
#include "platform/Random.h"

int main(int argc, char *argv[]) {
  // Before anything slow: a SIGTERM during start-up still ends the run cleanly.
  installTerminationHandler();
  parseCmdLineArgs(argc, argv);
  // Before the window: it may open full screen.
  loadOptions();
  renderer.init();
  if (!renderer.isInitialised()) {
    std::fprintf(stderr, "Mirvon: cannot create the window: %s\n", SDL_GetError());
    return 1;
  }
  platform::seedRuntimeRand(static_cast<unsigned>(std::time(nullptr)));

  {
    Client client;
    client.run();
    SDL_ShowCursor(SDL_ENABLE);
    Client::closeDefaultFont();
    Mix_Quit();
  }
  // The renderer's teardown at exit frees what is left and shuts SDL down.
  return 0;
}
