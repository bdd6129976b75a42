/*
 * Derives the per-user folder from the environment on each call and creates it on request.
 * Building the path touches no disk.
 */
#include "platform/SettingsFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

static std::string nonEmptyEnv(const char *name) {
  const char *value = std::getenv(name);
  return value && *value ? std::string(value) : std::string();
}

std::string settingsFolder() {
  std::string base = nonEmptyEnv("LOCALAPPDATA");
  if (base.empty()) base = nonEmptyEnv("XDG_DATA_HOME");
  if (base.empty()) {
    const std::string home = nonEmptyEnv("HOME");
    if (!home.empty()) base = home + "/.local/share";
  }
  if (base.empty()) return {};
  // Both "/data" and "/data/" give "/data/Mirvon".
  if (base.back() == '/') base.pop_back();
  return base + "/Mirvon";
}

bool ensureSettingsFolder() {
  const std::string folder = settingsFolder();
  if (folder.empty()) return false;
  // mkdir -p: every parent in turn, private to the user where we create it.
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    // For "/a/b" the prefixes are "/a" and "/a/b"; starting at 1 skips the empty one.
    const std::string prefix = folder.substr(0, pos);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // mkdir also reports EEXIST for a plain file, so the last level is checked here.
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
