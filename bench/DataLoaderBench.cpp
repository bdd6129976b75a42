// Loading a data directory ten times the size of the sample data, against
// parsing the same files once each with TinyXML alone. The loader reads
// every file once per element kind and builds the definitions, pictures
// included; the ratio says what that costs over one plain parse.
//
// Runs in the deployment (MIRVON_DEPLOY_DIR, or the build's), headless.

#include <benchmark/benchmark.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "CmdLineArgs.h"
#include "RatioReporter.h"
#include "XmlFiles.h"
#include "client/core/Client.h"
#include "client/data/CDataLoader.h"
#include "client/media/Renderer.h"

namespace {
constexpr int COPIES = 10;

std::string generatedDirectory;

std::string readAll(const std::string &path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each sample file ten times, each copy's ids made its own.
std::string makeLargeDirectory() {
  char pattern[] = "/tmp/mirvon-bench-XXXXXX";
  const char *made = ::mkdtemp(pattern);
  if (made == nullptr) return "";
  const std::string directory = made;
  for (const std::string &path : findXmlFiles("Data", "map.xml")) {
    const std::string text = readAll(path);
    const std::string name = std::filesystem::path(path).stem().string();
    for (int copy = 0; copy < COPIES; ++copy) {
      std::string renamed = text;
      const std::string prefix = copy == 0 ? "" : "c" + std::to_string(copy);
      for (std::size_t at = renamed.find(" id=\""); at != std::string::npos;
           at = renamed.find(" id=\"", at + 1))
        renamed.insert(at + 5, prefix);
      std::ofstream(directory + "/" + name + std::to_string(copy) + ".xml") << renamed;
    }
  }
  std::filesystem::copy_file("Data/map.xml", directory + "/map.xml");
  return directory;
}

void loadWithTheLoader(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto client = std::make_unique<Client>();
    state.ResumeTiming();
    CDataLoader(*client, generatedDirectory).load();
    state.PauseTiming();
    client.reset();
    state.ResumeTiming();
  }
}

void parseWithTinyXml(benchmark::State &state) {
  const std::set<std::string> files = findXmlFiles(generatedDirectory, "map.xml");
  for (auto _ : state) {
    for (const std::string &path : files) {
      TiXmlDocument document;
      document.LoadFile(path.c_str());
      benchmark::DoNotOptimize(document.RootElement());
    }
  }
}

// Remembers each benchmark's time per iteration for the ratio.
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
  generatedDirectory = makeLargeDirectory();
  if (generatedDirectory.empty()) return 1;

  benchmark::RegisterBenchmark("CDataLoader::load", loadWithTheLoader)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("TinyXML parse", parseWithTinyXml)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const double load = reporter.times["CDataLoader::load"];
  const double parse = reporter.times["TinyXML parse"];
  if (load > 0 && parse > 0)
    std::printf("loader / TinyXML parse: %.1f (%d copies of the sample data)\n", load / parse,
                COPIES);
  std::filesystem::remove_all(generatedDirectory);
  std::remove("client.log");
  renderer.shutDown();
  return 0;
}
