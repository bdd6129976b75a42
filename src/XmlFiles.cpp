#include "XmlFiles.h"

#include <strings.h>

#include "platform/Files.h"

std::set<std::string> findXmlFiles(const std::string &folder, const std::string &excluded) {
  const std::string prefix = folder + "/";
  std::set<std::string> paths;
  for (const std::string &name : platform::listFiles(folder, ".xml")) {
    // Case-blind like the match itself: "Map.xml" is the map too.
    if (::strcasecmp(name.c_str(), excluded.c_str()) == 0) continue;
    paths.insert(prefix + name);
  }
  return paths;
}
