/*
 * Resolves paths without regard to case from folder listings held in memory. Constructing a cache
 * makes it the thread's innermost and destroying it brings back the one before, so caches must go
 * in reverse order of creation, on the thread that made them. A path is split into components, and
 * each is looked up in the listing of the folder resolved so far.
 */
#include "platform/ListingCache.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform {

namespace {
thread_local ListingCache *innermost = nullptr;

std::string folded(const std::string &name) {
  std::string lower = name;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string joined(const std::string &base, const std::string &name) {
  if (base.empty()) return name;
  return base.back() == '/' ? base + name : base + "/" + name;
}
}  // namespace

ListingCache::ListingCache() : _outer(innermost) { innermost = this; }

ListingCache::~ListingCache() { innermost = _outer; }

ListingCache *ListingCache::active() { return innermost; }

const ListingCache::Listing &ListingCache::listing(const std::string &folder) {
  const auto cached = _listings.find(folder);
  if (cached != _listings.end()) return cached->second;

  // A folder that cannot be opened is stored as an empty listing, so it is not tried again.
  std::vector<std::string> names;
  if (DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent *entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  // Byte order, so that the first case-blind match is the one a scan finds.
  std::sort(names.begin(), names.end());
  Listing &made = _listings[folder];
  for (const std::string &name : names) {
    // emplace keeps the first entry: with "A.txt" and "a.txt" present, "A.TXT" finds "A.txt".
    made.folded.emplace(folded(name), name);
    made.names.insert(name);
  }
  return made;
}

std::string ListingCache::child(const std::string &base, const std::string &name) {
  const Listing &entries = listing(base);
  if (entries.names.count(name) != 0) return joined(base, name);
  const auto match = entries.folded.find(folded(name));
  return match == entries.folded.end() ? std::string() : joined(base, match->second);
}

std::string ListingCache::resolve(const std::string &path) {
  if (path.empty()) return path;
  std::vector<std::string> components;
  std::size_t pos = path[0] == '/' ? 1 : 0;
  // The `<=` gives a trailing slash its empty last component: "data/" splits into "data" and "".
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    components.push_back(path.substr(pos, slash - pos));
    pos = slash + 1;
  }

  std::string resolved = path[0] == '/' ? "/" : "";
  for (const std::string &component : components) {
    // Dots and doubled slashes name no entry of a listing: left to the scan.
    if (component.empty() || component == "." || component == "..") return std::string();
    resolved = child(resolved, component);
    // The non-empty path tells resolvePath that the name is missing, so it does not scan as well.
    if (resolved.empty()) return path;
  }
  return resolved;
}

}  // namespace platform
