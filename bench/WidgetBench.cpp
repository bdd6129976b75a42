// Interface frames of 20 roots of 50 widgets each, unchanged and with one
// bound label changing per frame, against the floor of 20 plain texture
// copies of the roots' size. Run headless from the deployment folder:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./WidgetBench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/media/Renderer.h"
#include "client/ui/Button.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/Label.h"
#include "client/ui/LinkedLabel.h"
#include "client/ui/ProgressBar.h"
#include "client/ui/ShadowBox.h"

namespace {
constexpr int ROOTS = 20;
constexpr int WIDGETS = 50;
constexpr int ROOT_W = 120;
constexpr int ROOT_H = 80;

// Values the bound widgets watch.
int counter = 0;  // watched by the first root's label alone
int steady = 0;   // watched by the other roots' labels
unsigned health = 30, maxHealth = 40;

// A root of 50 widgets: a background, a frame, labels, bars and buttons.
std::unique_ptr<Element> makeRoot(int index) {
  auto root = std::make_unique<Element>(Rect<int>{(index % 5) * 128, (index / 5) * 88, ROOT_W, ROOT_H});
  root->addChild(new ColorBlock({0, 0, ROOT_W, ROOT_H}, Element::BACKGROUND_COLOR));
  root->addChild(new ShadowBox({0, 0, ROOT_W, ROOT_H}));
  root->addChild(new LinkedLabel<int>({2, 2, 40, 10}, index == 0 ? counter : steady));
  for (int i = 3; i < WIDGETS; ++i) {
    const int x = 2 + (i % 4) * 29, y = 2 + (i / 4) * 6;
    switch (i % 3) {
      case 0: root->addChild(new Label({x, y, 28, 10}, "w" + std::to_string(i))); break;
      case 1: root->addChild(new ProgressBar<unsigned>({x, y, 28, 5}, health, maxHealth, Color::HEALTH_BAR)); break;
      default: root->addChild(new Button({x, y, 28, 6}, "")); break;
    }
  }
  return root;
}

void frame(std::vector<std::unique_ptr<Element>> &roots) {
  setDrawColor(Color::BLACK);
  SDL_RenderClear(renderer.sdlRenderer());
  for (auto &root : roots) root->draw();
  SDL_RenderPresent(renderer.sdlRenderer());
}

std::vector<std::unique_ptr<Element>> makeRoots() {
  std::vector<std::unique_ptr<Element>> roots;
  for (int i = 0; i < ROOTS; ++i) roots.push_back(makeRoot(i));
  frame(roots);  // the first frame draws everything
  return roots;
}

void unchanged(benchmark::State &state) {
  auto roots = makeRoots();
  for (auto _ : state) frame(roots);
  state.SetItemsProcessed(state.iterations() * ROOTS);
}

void oneLabelChanging(benchmark::State &state) {
  auto roots = makeRoots();
  for (auto _ : state) {
    ++counter;
    frame(roots);
  }
  state.SetItemsProcessed(state.iterations() * ROOTS);
}

void plainCopies(benchmark::State &state) {
  // Blended, as a root's texture is copied.
  const Texture picture = makeRenderTarget(ROOT_W, ROOT_H);
  for (auto _ : state) {
    setDrawColor(Color::BLACK);
    SDL_RenderClear(renderer.sdlRenderer());
    for (int i = 0; i < ROOTS; ++i) picture.draw((i % 5) * 128, (i / 5) * 88);
    SDL_RenderPresent(renderer.sdlRenderer());
  }
  state.SetItemsProcessed(state.iterations() * ROOTS);
}
}  // namespace

int main(int argc, char **argv) {
  if (const char *deploy = std::getenv("MIRVON_DEPLOY_DIR")) {
    if (::chdir(deploy) != 0) std::perror("MIRVON_DEPLOY_DIR");
  }
  renderer.init();
  if (!renderer.isInitialised()) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  ClientConfig config;
  config.load();
  Client::initToolkit(config);

  benchmark::RegisterBenchmark("unchanged", unchanged)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("one label changing", oneLabelChanging)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("floor", plainCopies)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.times["floor"];
  for (const char *name : {"unchanged", "one label changing"}) {
    const double time = reporter.times[name];
    if (time > 0 && floor > 0)
      std::printf("%s: %.1f us, floor (20 texture copies) %.1f us, ratio %.2f\n", name, time, floor,
                  time / floor);
  }
  benchmark::Shutdown();
  renderer.shutDown();
  return 0;
}
