// The message handler over 1 MiB of typical server traffic, against a plain
// scan of the same bytes for the frame marks. Prints frames per second of
// each and how many times slower the handler is than the scan. The client
// runs in a folder of its own under /tmp, removed at the end.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessClient.h"
#include "Message.h"
#include "RatioReporter.h"

namespace {

constexpr std::size_t TRAFFIC_BYTES = 1 << 20;
constexpr std::size_t CHUNK_BYTES = 1023;  // one socket read at most

std::string frame(int code, const std::string &args) { return Message(code, args).toWire(); }

struct Traffic {
  std::vector<std::string> chunks;
  std::size_t frames = 0;
};

// Keep-alive echoes, locations of players and objects, and a user list, cut
// into socket-sized chunks regardless of frame ends.
const Traffic &traffic() {
  static const Traffic built = [] {
    const std::string sample[] = {
        frame(78, "123456"),
        frame(95, makeArgs(1234u, 100.5, 200.25)),
        frame(93, makeArgs(std::string("someone"), 640.75, 320.5)),
        frame(96, makeArgs(98765u, 12, 34.5)),
        frame(84, makeArgs(4, std::string("ann"), std::string("bob"), std::string("carl"), std::string("dee"))),
    };
    std::string bytes;
    Traffic t;
    while (bytes.size() < TRAFFIC_BYTES)
      for (const std::string &f : sample) {
        bytes += f;
        ++t.frames;
      }
    for (std::size_t at = 0; at < bytes.size(); at += CHUNK_BYTES) t.chunks.push_back(bytes.substr(at, CHUNK_BYTES));
    return t;
  }();
  return built;
}

void handleMessages(benchmark::State &state) {
  const Traffic &t = traffic();
  Client &c = headlessClient();
  for (auto _ : state)
    for (const std::string &chunk : t.chunks) c.handleMessages(chunk);
  // Well-formed traffic leaves nothing in the client log.
  std::ifstream log("client.log");
  if (log.peek() != std::ifstream::traits_type::eof()) state.SkipWithError("traffic reported as malformed");
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(t.frames), benchmark::Counter::kIsIterationInvariantRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TRAFFIC_BYTES));
}

void scanFrameMarks(benchmark::State &state) {
  const Traffic &t = traffic();
  for (auto _ : state) {
    std::size_t ends = 0;
    for (const std::string &chunk : t.chunks)
      for (char c : chunk) ends += (c == Message::START) + (c == Message::END);
    benchmark::DoNotOptimize(ends);
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(t.frames), benchmark::Counter::kIsIterationInvariantRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TRAFFIC_BYTES));
}

BENCHMARK(handleMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(scanFrameMarks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  char folder[] = "/tmp/mirvon-bench-XXXXXX";
  if (!::mkdtemp(folder) || ::chdir(folder) != 0) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double handler = reporter.times["handleMessages"], scan = reporter.times["scanFrameMarks"];
  if (handler > 0 && scan > 0)
    std::cout << "handler / scan time: " << handler / scan << " (" << traffic().frames
              << " frames in " << TRAFFIC_BYTES << " bytes)\n";
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
