#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace platform {

// While one lives, resolvePath on its thread reads each folder's listing
// once and answers from it: a name not in the listing is missing without a
// scan. For a burst of look-ups over files that do not change meanwhile
// (a data load); the listings are dropped with it.
class ListingCache {
 public:
  ListingCache();
  ~ListingCache();
  ListingCache(const ListingCache &) = delete;
  ListingCache &operator=(const ListingCache &) = delete;

  // The innermost cache of the calling thread, or null.
  static ListingCache *active();

  // What resolvePath gives, from the listings; empty for a path with "."
  // or ".." or an empty component, which the listings cannot answer.
  std::string resolve(const std::string &path);

 private:
  struct Listing {
    std::unordered_set<std::string> names;
    // Lower-cased name -> the first name in byte order that folds to it.
    std::unordered_map<std::string, std::string> folded;
  };

  const Listing &listing(const std::string &folder);
  // `name` in the resolved folder `base` ("" is the working folder), exact
  // first, else case-blind; empty when missing.
  std::string child(const std::string &base, const std::string &name);

  std::unordered_map<std::string, Listing> _listings;
  ListingCache *_outer;
};

}  // namespace platform
