// The in-game frame with 1000 sprites on screen, against the floor of the
// same number of plain texture copies. Run headless:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./WorldDrawBench
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "client/core/Client.h"
#include "client/media/Renderer.h"
#include "platform/Random.h"

struct WorldBenchAccess {
  static void enterGame(Client &c) {
    c._loggedIn = true;
    c._loaded = true;
    c._character.setLocation({320, 180});
    c._offset = {0, 0};
    c._intOffset = {0, 0};
  }
};

namespace {
constexpr int SPRITES = 1000;
// The picture file, without ".png", in a private temporary folder.
std::string picture;

// A 20 x 30 picture with a keyed border, as sprite pictures are.
void writePicture() {
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 30, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
  SDL_Rect body{2, 2, 16, 26};
  SDL_FillRect(surface, &body, SDL_MapRGB(surface->format, 90, 140, 60));
  IMG_SavePNG(surface, (picture + ".png").c_str());
  SDL_FreeSurface(surface);
}

void worldFrame(benchmark::State &state) {
  SpriteType type({-10, -25, 0, 0}, picture);
  Client client;
  WorldBenchAccess::enterGame(client);
  for (int i = 0; i < SPRITES; ++i) {
    auto *sprite = new Sprite(&type, {20.0 + platform::runtimeRand() % 600, 30.0 + platform::runtimeRand() % 320},
                              client);
    client.addEntity(sprite);
  }
  for (auto _ : state) client.draw();
  state.SetItemsProcessed(state.iterations() * SPRITES);
}

void plainCopies(benchmark::State &state) {
  SpriteType type({-10, -25, 0, 0}, picture);
  const Texture &picture = type.image().image();
  std::vector<Point<int>> places;
  for (int i = 0; i < SPRITES; ++i)
    places.push_back({platform::runtimeRand() % 600, platform::runtimeRand() % 320});
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer.sdlRenderer(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.sdlRenderer());
    for (const Point<int> &p : places) picture.draw(p.x, p.y);
    SDL_RenderPresent(renderer.sdlRenderer());
  }
  state.SetItemsProcessed(state.iterations() * SPRITES);
}

// Prints as usual, and keeps each run's time per frame for the ratio.
}  // namespace

int main(int argc, char **argv) {
  // The client reads its configuration and assets from the deployment.
  if (const char *deploy = std::getenv("MIRVON_DEPLOY_DIR")) {
    if (::chdir(deploy) != 0) std::perror("MIRVON_DEPLOY_DIR");
  }
  renderer.init();
  if (!renderer.isInitialised()) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  char folder[] = "/tmp/mirvon-bench-XXXXXX";
  if (!::mkdtemp(folder)) return 1;
  picture = std::string(folder) + "/sprite";
  writePicture();
  benchmark::RegisterBenchmark("world frame, 1000 sprites", worldFrame)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("floor, 1000 texture copies", plainCopies)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double world = reporter.times["world frame, 1000 sprites"];
  double floor = reporter.times["floor, 1000 texture copies"];
  if (world > 0 && floor > 0)
    std::printf("world frame %.1f us, floor %.1f us, ratio %.2f\n", world, floor, world / floor);
  benchmark::Shutdown();
  renderer.shutDown();
  std::remove((picture + ".png").c_str());
  ::rmdir(folder);
  return 0;
}
