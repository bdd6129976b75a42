#include "platform/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char **environ;

namespace platform {
namespace {
// How long a program asked to end may take before it is killed.
constexpr int STOP_GRACE_MS = 3000;
constexpr int STOP_POLL_MS = 10;
}  // namespace

ProcessId startProcess(const std::vector<std::string> &argv) {
  if (argv.empty()) return NO_PROCESS;
  std::vector<char *> args;
  for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
  args.push_back(nullptr);

  // The child starts with no signal blocked or ignored, whatever this
  // process does with them, so that it can be asked to end.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return failed ? NO_PROCESS : pid;
}

void stopProcess(ProcessId process) {
  if (process == NO_PROCESS) return;
  kill(process, SIGTERM);
  int status = 0;
  for (int waited = 0; waited < STOP_GRACE_MS; waited += STOP_POLL_MS) {
    const pid_t done = waitpid(process, &status, WNOHANG);
    if (done == process || (done < 0 && errno != EINTR)) return;
    usleep(STOP_POLL_MS * 1000);
  }
  kill(process, SIGKILL);
  while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
  }
}
}  // namespace platform
