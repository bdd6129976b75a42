/*
 * Asks the platform layer for a folder's XML file names and collects them as paths in a set,
 * leaving out the one excluded name.
 */
#include "XmlFiles.h"

#include <algorithm>
#include <cctype>

#include "platform/Files.h"

namespace {
bool equalIgnoringCase(const std::string &a, const std::string &b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts keep bytes above 127 from reaching std::tolower as negative values, which
           // is undefined.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

std::set<std::string> findXmlFiles(const std::string &folder, const std::string &excluded) {
  const std::string prefix = folder + "/";
  std::set<std::string> paths;
  for (const std::string &name : platform::listFiles(folder, ".xml")) {
    // Case-blind like the match itself: "Map.xml" is the map too.
    if (equalIgnoringCase(name, excluded)) continue;
    paths.insert(prefix + name);
  }
  return paths;
}
