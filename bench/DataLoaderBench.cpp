// Loading ten times the sample data, against the work such a load cannot
// avoid: parsing each data file once with TinyXML, decoding each distinct
// picture once (IMG_Load and a texture) and each distinct sound once. The
// copies name pictures and sounds that exist (LargeDeployment.h), so both
// sides decode the same files.
//
// Runs in a copy of the deployment (MIRVON_DEPLOY_DIR, or the build's), headless.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CmdLineArgs.h"
#include "LargeDeployment.h"
#include "RatioReporter.h"
#include "XmlFiles.h"
#include "client/core/Client.h"
#include "client/data/CDataLoader.h"
#include "client/media/MediaCache.h"
#include "client/media/MediaResource.h"
#include "client/media/Renderer.h"

namespace {
const char LOADER[] = "CDataLoader::load";
const char FLOOR[] = "floor: parse, decode each picture and sound once";

// SDL objects a load left held, for the comparison with the floor's.
std::size_t loaderObjects = 0, floorObjects = 0;

void loadWithTheLoader(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto client = std::make_unique<Client>();
    const std::size_t before = MediaResource::heldCount();
    state.ResumeTiming();
    CDataLoader(*client, LargeDeployment::LARGE_DATA).load();
    state.PauseTiming();
    loaderObjects = MediaResource::heldCount() - before;
    client.reset();
    state.ResumeTiming();
  }
}

struct FloorInputs {
  std::set<std::string> dataFiles, pictures, sounds;
};

// The data files, and the distinct pictures and sounds that a load of them
// decodes, found by one load under a cache of the bench's own (the loader's
// cache then adds to it).
FloorInputs floorInputs() {
  FloorInputs inputs;
  inputs.dataFiles = findXmlFiles(LargeDeployment::LARGE_DATA, "map.xml");
  // Made first: its program-wide images are not the load's.
  auto client = std::make_unique<Client>();
  MediaCache decoded;
  CDataLoader(*client, LargeDeployment::LARGE_DATA).load();
  client.reset();
  inputs.pictures = decoded.pictureFiles();
  inputs.sounds = decoded.soundFiles();
  std::printf("floor: %zu data files, %zu pictures, %zu sounds\n", inputs.dataFiles.size(),
              inputs.pictures.size(), inputs.sounds.size());
  return inputs;
}

FloorInputs inputs;

void floorWork(benchmark::State &state) {
  const bool audio = Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 512) == 0;
  std::vector<SDL_Surface *> surfaces;
  std::vector<SDL_Texture *> textures;
  std::vector<Mix_Chunk *> chunks;
  for (auto _ : state) {
    for (const std::string &path : inputs.dataFiles) {
      TiXmlDocument document;
      document.LoadFile(path.c_str());
      benchmark::DoNotOptimize(document.RootElement());
    }
    for (const std::string &path : inputs.pictures) {
      SDL_Surface *surface = IMG_Load(path.c_str());
      if (surface == nullptr) continue;
      surfaces.push_back(surface);
      if (SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer.sdlRenderer(), surface))
        textures.push_back(texture);
    }
    for (const std::string &path : inputs.sounds)
      if (SDL_RWops *stream = SDL_RWFromFile(path.c_str(), "rb")) {
        if (Mix_Chunk *chunk = Mix_LoadWAV_RW(stream, 0)) chunks.push_back(chunk);
        SDL_RWclose(stream);
      }

    state.PauseTiming();
    floorObjects = surfaces.size() + textures.size() + chunks.size();
    for (SDL_Texture *texture : textures) SDL_DestroyTexture(texture);
    for (SDL_Surface *surface : surfaces) SDL_FreeSurface(surface);
    for (Mix_Chunk *chunk : chunks) Mix_FreeChunk(chunk);
    textures.clear();
    surfaces.clear();
    chunks.clear();
    state.ResumeTiming();
  }
  if (audio) Mix_CloseAudio();
}
}  // namespace

int main(int argc, char **argv) {
  const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
  const LargeDeployment large(deploy != nullptr ? deploy : MIRVON_DEPLOY_DIR);
  if (large.path().empty() || ::chdir(large.path().c_str()) != 0) {
    std::perror("the copy of the deployment");
    return 1;
  }
  cmdLineArgs["server-ip"] = "127.0.0.1";
  cmdLineArgs["hideLoadingScreen"] = "";
  renderer.init();
  inputs = floorInputs();

  benchmark::RegisterBenchmark(LOADER, loadWithTheLoader)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(FLOOR, floorWork)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const double load = reporter.times[LOADER];
  const double floor = reporter.times[FLOOR];
  if (load > 0 && floor > 0)
    std::printf("loader %.1f ms, floor %.1f ms, ratio %.2f (%d copies of the sample data)\n",
                load, floor, load / floor, LargeDeployment::COPIES);
  std::printf("SDL objects made: loader %zu, floor %zu\n", loaderObjects, floorObjects);
  benchmark::Shutdown();
  renderer.shutDown();
  return 0;
}
