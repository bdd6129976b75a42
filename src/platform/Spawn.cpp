#include "platform/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char **environ;

namespace platform {

static void reap(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
}

bool spawnDetached(const std::vector<std::string> &argv) {
  if (argv.empty()) return false;
  std::vector<char *> args;
  args.reserve(argv.size() + 1);
  for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
  args.push_back(nullptr);

  // glibc's posix_spawnp reports a failed exec here, so a missing program
  // is a refusal rather than a child that exits 127.
  pid_t child = 0;
  if (::posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  try {
    std::thread(reap, child).detach();
  } catch (const std::system_error &) {
    // No thread to spare: the child is running; leaving it unreaped until
    // exit is better than blocking the caller on it.
  }
  return true;
}

}  // namespace platform
