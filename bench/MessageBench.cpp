// The message handler over 1 MiB of typical server traffic, against a floor
// that does the work any decoder must: frames cut with memchr, a partial
// frame carried over, every argument read by its code's signature with
// from_chars (texts copied), the end check. A plain scan of the same bytes
// for the frame marks is printed too. Prints frames per second of each and
// how many times slower the handler is. The client runs in a folder of its
// own under /tmp, removed at the end.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessClient.h"
#include "Message.h"
#include "MessageCode.h"
#include "RatioReporter.h"

namespace {

// A lower bound: traffic() appends whole rounds of its sample until it is reached.
constexpr std::size_t TRAFFIC_BYTES = 1 << 20;
// Frames are longer than nothing and chunks ignore their ends, so most chunk borders fall inside a
// frame; 1 << 20 bytes alone give 1025 full chunks and one byte over.
constexpr std::size_t CHUNK_BYTES = 1023;  // one socket read at most

std::string frame(int code, const std::string &args) { return Message(code, args).toWire(); }

struct Traffic {
  std::vector<std::string> chunks;
  std::size_t frames = 0;
};

// Keep-alive echoes, locations of players and objects, and a user list, cut
// into socket-sized chunks regardless of frame ends.
const Traffic &traffic() {
  // Built on the first call and kept, so the benchmarks read identical bytes. Each fetches it
  // before its timed loop.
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
    // The size is tested between rounds only, so the bytes end with a complete frame. Replaying
    // the chunks on the next pass therefore starts with nothing carried over.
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
  // The path is relative, so this relies on main having moved into its fresh folder. A log that is
  // absent peeks as end of file too and passes as empty.
  if (log.peek() != std::ifstream::traits_type::eof()) state.SkipWithError("traffic reported as malformed");
  // Frames of one pass; the flag multiplies them by the iterations and divides by the time.
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(t.frames), benchmark::Counter::kIsIterationInvariantRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TRAFFIC_BYTES));
}

// The floor's decoder. Knows only well-formed frames: the first thing out
// of place fails the frame.
class FloorDecoder {
 public:
  FloorDecoder() : _signatures(HIGHEST_MESSAGE_CODE + 1) {
    // Indexed by code. Codes the server does not send keep a default-constructed signature, and a
    // code with several signatures is read by its first alone.
    for (int code = 0; code <= HIGHEST_MESSAGE_CODE; ++code)
      if (isServerCode(code)) _signatures[code] = messageSignatures(code).front();
  }

  void handle(const std::string &chunk) {
    const char *at = chunk.data(), *end = at + chunk.size();
    // Must come before the main loop: the chunk's first bytes belong to the frame left open. If
    // "78" is split after the 7, _partial holds the start mark and "7", and the "8" is appended
    // here.
    if (!_partial.empty()) {
      const char *stop = find(at, end, Message::END);
      if (!stop) {
        _partial.append(at, chunk.size());
        return;
      }
      _partial.append(at, static_cast<std::size_t>(stop - at));
      // Skips the start mark, which _partial keeps; the end mark was never appended.
      count(decode(_partial.data() + 1, _partial.data() + _partial.size()));
      _partial.clear();
      at = stop + 1;
    }
    while (at < end) {
      // Bytes ahead of a start mark are passed over without being counted as malformed.
      const char *start = find(at, end, Message::START);
      if (!start) return;
      const char *stop = find(start, end, Message::END);
      if (!stop) {
        _partial.assign(start, static_cast<std::size_t>(end - start));
        return;
      }
      count(decode(start + 1, stop));
      at = stop + 1;
    }
  }

  std::size_t wellFormed = 0, malformed = 0;
  // The last text read. Public so that the benchmark can show it to DoNotOptimize; one string is
  // reused for all texts to spare allocations.
  std::string text;

 private:
  static const char *find(const char *at, const char *end, char byte) {
    return static_cast<const char *>(std::memchr(at, byte, static_cast<std::size_t>(end - at)));
  }
  void count(bool ok) { ++(ok ? wellFormed : malformed); }

  bool decode(const char *at, const char *end) {
    int code = 0;
    const auto read = std::from_chars(at, end, code);
    // The range is tested before the code indexes _signatures.
    if (read.ec != std::errc() || code < 0 || code > HIGHEST_MESSAGE_CODE) return false;
    at = read.ptr;
    for (const ArgSpec &spec : _signatures[code]) {
      if (spec.kind == ArgSpec::SINGLE) {
        if (!argument(at, end, spec.types.front())) return false;
      } else if (spec.kind == ArgSpec::LIST) {
        // The list's length comes first, then that many groups of spec.types. With one type, "4,
        // ann, bob, carl, dee" reads the 4 and then four arguments; zero reads none.
        int n = 0;
        if (!number(at, end, n)) return false;
        for (; n > 0; --n)
          for (ArgType type : spec.types)
            if (!argument(at, end, type)) return false;
      } else {
        // Ends because every successful argument consumes at least its delimiter.
        while (at != end)
          if (!argument(at, end, spec.types.front())) return false;
      }
    }
    return at == end;  // the end check
  }

  // Expects the position on a delimiter and leaves it after the last digit used. For "12x" it
  // succeeds and stops at the x, so the next argument or the end check fails the frame. Overflow
  // of T fails here.
  template <typename T>
  static bool number(const char *&at, const char *end, T &value) {
    if (at == end || *at != Message::DELIMITER) return false;
    const auto read = std::from_chars(at + 1, end, value);
    at = read.ptr;
    return read.ec == std::errc();
  }

  bool argument(const char *&at, const char *end, ArgType type) {
    switch (type) {
      case ArgType::TEXT:
      case ArgType::REST: {
        if (at == end || *at != Message::DELIMITER) return false;
        ++at;
        // REST keeps any delimiters inside it; TEXT stops at the next one, or at the frame's end
        // if there is none. Either may be empty.
        const char *stop = type == ArgType::REST ? end : find(at, end, Message::DELIMITER);
        if (!stop) stop = end;
        text.assign(at, static_cast<std::size_t>(stop - at));
        at = stop;
        return true;
      }
      case ArgType::INT: {
        // The value is dropped; its type only selects the parser and the range accepted.
        int value;
        return number(at, end, value);
      }
      case ArgType::UNSIGNED:
      case ArgType::SERIAL: {
        unsigned value;
        return number(at, end, value);
      }
      case ArgType::DOUBLE: {
        double value;
        return number(at, end, value);
      }
      default: {
        short value;
        return number(at, end, value);
      }
    }
  }

  std::vector<ArgSignature> _signatures;
  // Empty between frames, otherwise an unfinished frame from its start mark on.
  std::string _partial;
};

void decodeFloor(benchmark::State &state) {
  const Traffic &t = traffic();
  // Made outside the loop, so building the signature table is not timed.
  FloorDecoder decoder;
  for (auto _ : state) {
    for (const std::string &chunk : t.chunks) decoder.handle(chunk);
    benchmark::DoNotOptimize(decoder.text.data());
  }
  if (decoder.malformed != 0) state.SkipWithError("the floor failed a frame");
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
    // Without this the count would be unused and the scan could be optimised away.
    benchmark::DoNotOptimize(ends);
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(t.frames), benchmark::Counter::kIsIterationInvariantRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TRAFFIC_BYTES));
}

// main looks the times up by these function names, and its ratios need the same unit for all
// three.
BENCHMARK(handleMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(scanFrameMarks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A writable array, since mkdtemp replaces the X's in place.
  char folder[] = "/tmp/mirvon-bench-XXXXXX";
  if (!::mkdtemp(folder) || ::chdir(folder) != 0) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark that was filtered out or failed has no entry and reads as 0, which the tests below
  // use to skip its ratio.
  const double handler = reporter.times["handleMessages"], floor = reporter.times["decodeFloor"],
               scan = reporter.times["scanFrameMarks"];
  std::cout << traffic().frames << " frames in " << TRAFFIC_BYTES << " bytes\n";
  if (handler > 0 && floor > 0) std::cout << "handler / decode floor time: " << handler / floor << "\n";
  if (handler > 0 && scan > 0) std::cout << "handler / bare scan time: " << handler / scan << "\n";
  benchmark::Shutdown();
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing.
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
