/*
 * Answers questions about files and opens them when the letter case in a path may differ from the
 * disk's. Listing a folder and opening for reading both send their path through resolvePath, which
 * asks the thread's active ListingCache first and otherwise walks the path itself. The walk scans
 * a folder for each component that does not exist as spelled. The isRegularFile and isDirectory
 * tests take the path exactly as given.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/ListingCache.h"

namespace platform {

bool isRegularFile(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

static bool exists(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Case-blind, as the search of the system the data were made on is.
static bool endsWith(const std::string &text, const std::string &suffix) {
  // The size test comes first because the subtraction would wrap for a name shorter than the
  // suffix. An empty suffix matches every name.
  return text.size() >= suffix.size() &&
         ::strcasecmp(text.c_str() + (text.size() - suffix.size()), suffix.c_str()) == 0;
}

std::vector<std::string> listFiles(const std::string &folder, const std::string &suffix) {
  std::vector<std::string> names;
  const std::string dirPath = resolvePath(folder.empty() ? "." : folder);
  DIR *dir = ::opendir(dirPath.c_str());
  if (!dir) return names;
  while (const dirent *entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!endsWith(name, suffix)) continue;
    if (!isRegularFile(dirPath + "/" + name)) continue;
    names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Finds `name` in `dir` ignoring ASCII case; empty when absent or ambiguous
// only in the sense that the first match in byte order wins.
static std::string findCaseInsensitive(const std::string &dir, const std::string &name) {
  DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::vector<std::string> matches;
  while (const dirent *entry = ::readdir(d))
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) matches.emplace_back(entry->d_name);
  ::closedir(d);
  if (matches.empty()) return {};
  // readdir promises no order, so sorting makes the choice repeatable: of "DATA" and "Data",
  // "DATA" wins.
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

std::string resolvePath(const std::string &path) {
  if (ListingCache *cache = ListingCache::active()) {
    std::string resolved = cache->resolve(path);
    // An empty answer for a non-empty path, such as "a/../b", means the cache cannot tell, so the
    // walk below takes over.
    if (!resolved.empty() || path.empty()) return resolved;
  }
  if (path.empty() || exists(path)) return path;

  // Walk the components, keeping each one that exists as it is and
  // replacing the others by a case-blind match in their folder.
  std::string resolved;
  size_t pos = 0;
  if (path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    const std::string component = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (component.empty()) continue;
    const std::string base = resolved.empty() ? "" : resolved;
    std::string candidate = base.empty() ? component
                            : (base.back() == '/' ? base + component : base + "/" + component);
    // With "maps/a.txt" on disk, "Maps/A.txt" becomes "maps" on the first turn and "maps/a.txt" on
    // the second.
    if (component != "." && component != ".." && !exists(candidate)) {
      const std::string match = findCaseInsensitive(base.empty() ? "." : base, component);
      if (match.empty()) return path;
      candidate = base.empty() ? match : (base.back() == '/' ? base + match : base + "/" + match);
    }
    resolved = candidate;
  }
  return resolved;
}

FILE *openFile(const std::string &path, const char *mode) {
  // "r+" counts as reading too, since it needs an existing file. Modes that may create a file keep
  // the given spelling, so they do not land on a differently cased neighbour.
  const bool reading = mode && mode[0] == 'r';
  return std::fopen(reading ? resolvePath(path).c_str() : path.c_str(), mode);
}

}  // namespace platform
