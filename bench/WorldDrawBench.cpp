// The in-game frame over the sample map with 1000 entities on screen,
// against its floor: the same texture copies and fills that the frame
// makes, caught from one frame, issued grouped by texture. Both figures are
// main-thread CPU per frame (the GL driver defers its work, so wall time
// swings from run to run). Runs in the deployment (MIRVON_DEPLOY_DIR, or
// the build's).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "CmdLineArgs.h"
#include "RatioReporter.h"
#include "client/core/Client.h"
#include "client/data/ClientObjectType.h"
#include "client/media/Renderer.h"
#include "client/world/WorldTestAccess.h"
#include "client/world/WorldScene.h"
#include "support/DrawRecorder.h"

namespace {
constexpr int ENTITIES = 1000;
constexpr std::uint32_t FRAME_MS = 16;  // a 60 Hz game frame, for the terrain's animation

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

std::unique_ptr<Client> client;

// The animated terrain moves on as in the game, so the kept terrain layer is
// drawn again whenever the water shows its next picture.
void worldFrame(benchmark::State &state) {
  for (auto _ : state) {
    for (auto &terrain : WorldTestAccess::gameData(*client).terrainTypes) terrain.second.advance(FRAME_MS);
    const double start = threadSeconds();
    client->draw();
    state.SetIterationTime(threadSeconds() - start);
  }
}

// The worst frame: the camera crosses a tile every frame, so the terrain is
// drawn anew each time.
void worldFrameCrossingTiles(benchmark::State &state) {
  Point<double> &camera = WorldTestAccess::offset(*client);
  Point<int> &intCamera = WorldTestAccess::intOffset(*client);
  const Point<double> start = camera;
  int step = 0;
  for (auto _ : state) {
    const int shift = (step++ % 2) * 32;
    camera = {start.x + shift, start.y};
    intCamera = Point<int>(camera);
    const double begin = threadSeconds();
    client->draw();
    state.SetIterationTime(threadSeconds() - begin);
  }
  camera = start;
  intCamera = Point<int>(camera);
}

}  // namespace

// The placement a player has under way, set as the input would set it.
struct WorldBenchAccess {
  static bool place(Client &c, const std::string &typeId) {
    c._selectedConstruction = c.findObjectType(typeId);
    if (!c._selectedConstruction) return false;
    c._constructionFootprint = c._selectedConstruction->image().image();
    c._mouse = {320, 180};
    return static_cast<bool>(c._constructionFootprint);
  }
  static void endPlacement(Client &c) { c.endPlacement(); }
};

namespace {
// The same frame while the raft, which floats only, follows the mouse over
// the screen of dry land: every tile carries the forbidden-ground shade.
void worldFramePlacing(benchmark::State &state) {
  if (!WorldBenchAccess::place(*client, "raft")) {
    state.SkipWithError("the sample data have no raft with a picture");
    return;
  }
  for (auto _ : state) {
    for (auto &terrain : WorldTestAccess::gameData(*client).terrainTypes) terrain.second.advance(FRAME_MS);
    const double start = threadSeconds();
    client->draw();
    state.SetIterationTime(threadSeconds() - start);
  }
  WorldBenchAccess::endPlacement(*client);
}

// One frame's work, in the order of the floor: copies by texture, blend
// mode and modulation, then the fills and outlines by colour.
std::vector<DrawOp> groupedFrame;

bool groupedBefore(const DrawOp &a, const DrawOp &b) {
  auto key = [](const DrawOp &op) {
    return std::make_tuple(op.kind, op.texture, int(op.blend), op.color.a, op.color.r, op.color.g,
                           op.color.b);
  };
  return key(a) < key(b);
}

void floorFrame(benchmark::State &state) {
  SDL_Renderer *sdl = renderer.sdlRenderer();
  // The textures' own settings, put back afterwards for the frame's sake.
  struct Settings {
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
  };
  std::map<SDL_Texture *, Settings> kept;
  for (const DrawOp &op : groupedFrame)
    if (op.texture && !kept.count(op.texture)) {
      Settings s{};
      SDL_GetTextureColorMod(op.texture, &s.r, &s.g, &s.b);
      SDL_GetTextureAlphaMod(op.texture, &s.a);
      SDL_GetTextureBlendMode(op.texture, &s.blend);
      kept[op.texture] = s;
    }

  for (auto _ : state) {
    const double start = threadSeconds();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    const DrawOp *last = nullptr;
    for (const DrawOp &op : groupedFrame) {
      const bool sameState = last && last->kind == op.kind && last->texture == op.texture &&
                             last->blend == op.blend && last->color.r == op.color.r &&
                             last->color.g == op.color.g && last->color.b == op.color.b &&
                             last->color.a == op.color.a;
      if (op.kind == DrawOp::COPY) {
        if (!sameState) {
          SDL_SetTextureBlendMode(op.texture, op.blend);
          SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
          SDL_SetTextureAlphaMod(op.texture, op.color.a);
        }
        SDL_RenderCopy(sdl, op.texture, &op.source, &op.destination);
      } else {
        if (!sameState) {
          SDL_SetRenderDrawBlendMode(sdl, op.blend);
          SDL_SetRenderDrawColor(sdl, op.color.r, op.color.g, op.color.b, op.color.a);
        }
        if (op.kind == DrawOp::FILL)
          SDL_RenderFillRect(sdl, &op.destination);
        else
          SDL_RenderDrawRect(sdl, &op.destination);
      }
      last = &op;
    }
    SDL_RenderPresent(sdl);
    state.SetIterationTime(threadSeconds() - start);
  }
  for (const auto &entry : kept) {
    SDL_SetTextureColorMod(entry.first, entry.second.r, entry.second.g, entry.second.b);
    SDL_SetTextureAlphaMod(entry.first, entry.second.a);
    SDL_SetTextureBlendMode(entry.first, entry.second.blend);
  }
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
}
}  // namespace

int main(int argc, char **argv) {
  const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
  if (::chdir(deploy != nullptr ? deploy : MIRVON_DEPLOY_DIR) != 0) {
    std::perror("the deployment folder");
    return 1;
  }
  cmdLineArgs["server-ip"] = "127.0.0.1";
  cmdLineArgs["hideLoadingScreen"] = "";
  renderer.init();
  if (!renderer.isInitialised()) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.sdlRenderer(), &info);

  client = std::make_unique<Client>();
  WorldScene::build(*client, ENTITIES);
  client->draw();  // whatever the frame keeps from one frame to the next is made now
  DrawRecorder::start();
  client->draw();
  groupedFrame = DrawRecorder::stop();
  const std::size_t made = DrawRecorder::texturesMade();
  const std::size_t calls = DrawRecorder::callsMade();
  std::size_t copies = 0;
  std::vector<SDL_Texture *> textures;
  for (const DrawOp &op : groupedFrame)
    if (op.kind == DrawOp::COPY) {
      ++copies;
      textures.push_back(op.texture);
    }
  std::sort(textures.begin(), textures.end());
  textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
  std::stable_sort(groupedFrame.begin(), groupedFrame.end(), groupedBefore);

  benchmark::RegisterBenchmark("world frame", worldFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("world frame, crossing a tile each frame", worldFrameCrossingTiles)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("world frame, placing over forbidden ground", worldFramePlacing)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("floor, grouped by texture", floorFrame)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double frame = reporter.times["world frame"];
  const double floor = reporter.times["floor, grouped by texture"];
  std::printf(
      "renderer %s; one frame: %zu copies of %zu textures, %zu fills and outlines, in %zu drawing "
      "calls; %zu textures made\n",
      info.name, copies, textures.size(), groupedFrame.size() - copies, calls, made);
  const double crossing = reporter.times["world frame, crossing a tile each frame"];
  if (frame > 0 && floor > 0)
    std::printf("main-thread CPU per frame: world frame %.0f us, floor %.0f us, ratio %.2f\n", frame,
                floor, frame / floor);
  if (crossing > 0) std::printf("a frame that draws the terrain anew: %.0f us\n", crossing);
  const double placing = reporter.times["world frame, placing over forbidden ground"];
  if (frame > 0 && placing > 0)
    std::printf("placing over forbidden ground: %.0f us, %.2f times the frame without it\n", placing,
                placing / frame);
  benchmark::Shutdown();
  client.reset();
  std::remove("client.log");
  renderer.shutDown();
  return 0;
}
