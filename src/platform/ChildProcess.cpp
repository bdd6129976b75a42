#include "platform/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char **environ;

namespace platform {
ProcessId startProcess(const std::vector<std::string> &argv) {
  if (argv.empty()) return NO_PROCESS;
  std::vector<char *> args;
  for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return NO_PROCESS;
  return pid;
}

void stopProcess(ProcessId process) {
  if (process == NO_PROCESS) return;
  kill(process, SIGTERM);
  int status = 0;
  while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
  }
}
}  // namespace platform
