// Start-up to the first login frame, against a bare SDL window with a
// renderer (StartupFloor), each timed from the process's start to its first
// presented frame; with the sample data and with ten copies of it
// (LargeDeployment.h). Then the peak memory (VmHWM) of each after it idled
// that long on its first frame.
//
// Usage: StartupBench [runs (5)] [idle seconds (15)]. Runs in a copy of the
// deployment (MIRVON_DEPLOY_DIR, or the build's), headless.
//
// The same program is the client under test: started with
// MIRVON_STARTUP_CHILD set, it runs as the client's main does and writes
// "ready" on stdout once the first frame after the first event poll (the
// login frame's input) is presented. The two SDL calls are wrapped at link
// time (bench/CMakeLists.txt).

#include <SDL.h>
#include <SDL_mixer.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CmdLineArgs.h"
#include "LargeDeployment.h"
#include "client/core/Client.h"
#include "client/core/TerminationSignal.h"
#include "client/media/Renderer.h"
#include "platform/Random.h"

extern char **environ;

extern "C" int __real_SDL_PollEvent(SDL_Event *event);
extern "C" void __real_SDL_RenderPresent(SDL_Renderer *sdl);

namespace {
const char CHILD_MODE[] = "MIRVON_STARTUP_CHILD";

bool watching = false, polled = false, reported = false;
}  // namespace

extern "C" int __wrap_SDL_PollEvent(SDL_Event *event) {
  polled = true;
  return __real_SDL_PollEvent(event);
}

extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer *sdl) {
  __real_SDL_RenderPresent(sdl);
  if (!watching || !polled || reported) return;
  reported = true;
  std::printf("ready\n");
  std::fflush(stdout);
}

namespace {
// As the client's main.
int runClient(int argc, char **argv) {
  watching = true;
  installTerminationHandler();
  parseCmdLineArgs(argc, argv);
  renderer.init();
  if (!renderer.isInitialised()) return 1;
  platform::seedRuntimeRand(static_cast<unsigned>(std::time(nullptr)));
  {
    Client client;
    client.run();
    SDL_ShowCursor(SDL_ENABLE);
    Client::closeDefaultFont();
    Mix_Quit();
  }
  return 0;
}

struct Started {
  pid_t pid = -1;
  double ms = -1;  // to the first frame; negative when it never came
};

// Starts the program with the arguments and waits for its "ready".
Started start(const std::vector<std::string> &args, bool asClient) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char *> argv;
  for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
  argv.push_back(nullptr);
  if (asClient)
    ::setenv(CHILD_MODE, "client", 1);
  else
    ::unsetenv(CHILD_MODE);

  Started started;
  const auto begin = std::chrono::steady_clock::now();
  if (posix_spawn(&started.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    started.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string seen;
  char c;
  while (started.pid > 0 && seen.find("ready\n") == std::string::npos &&
         ::read(pipeEnds[0], &c, 1) == 1)
    seen += c;
  if (seen.find("ready\n") != std::string::npos)
    started.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                     .count();
  ::close(pipeEnds[0]);
  return started;
}

// The peak resident set, in kB; -1 when unreadable.
long peakMemory(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

struct Subject {
  const char *name;
  std::vector<std::string> args;
  bool asClient;
  std::vector<double> ms;
  long peakKb = -1;
};

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
}  // namespace

int main(int argc, char **argv) {
  if (std::getenv(CHILD_MODE) != nullptr) return runClient(argc, argv);

  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int idleSeconds = argc > 2 ? std::max(0, std::atoi(argv[2])) : 15;
  const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
  const LargeDeployment large(deploy != nullptr ? deploy : MIRVON_DEPLOY_DIR);
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (large.path().empty() || length <= 0 || ::chdir(large.path().c_str()) != 0) {
    std::perror("the copy of the deployment");
    return 1;
  }
  self[length] = '\0';
  const std::string client = self;
  const std::string floor = client.substr(0, client.rfind('/') + 1) + "StartupFloor";
  // Headless, and the saved options kept inside the copy.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("LOCALAPPDATA", large.path().c_str(), 1);

  Subject subjects[] = {
      {"bare SDL window", {floor}, false, {}},
      {"client, sample data", {client, "-server-ip", "127.0.0.1"}, true, {}},
      {"client, 10x data",
       {client, "-server-ip", "127.0.0.1", "-data", LargeDeployment::LARGE_DATA}, true, {}},
  };
  // Interleaved, so that a busy moment of the machine hits all alike.
  for (int run = 0; run < runs; ++run)
    for (Subject &subject : subjects) {
      const Started started = start(subject.args, subject.asClient);
      if (started.ms >= 0) subject.ms.push_back(started.ms);
      stop(started.pid);
    }
  for (Subject &subject : subjects) {
    const Started started = start(subject.args, subject.asClient);
    if (started.ms >= 0) std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    subject.peakKb = peakMemory(started.pid);
    stop(started.pid);
  }

  const double bare = median(subjects[0].ms);
  for (const Subject &subject : subjects) {
    const double ms = median(subject.ms);
    std::printf("%-20s first frame %7.1f ms (median of %zu), ratio %5.2f, VmHWM after %d s %7ld kB\n",
                subject.name, ms, subject.ms.size(), bare > 0 ? ms / bare : 0.0, idleSeconds,
                subject.peakKb);
  }
  return 0;
}
