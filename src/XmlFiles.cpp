#include "XmlFiles.h"

#include "platform/Files.h"

std::set<std::string> findXmlFiles(const std::string &folder, const std::string &excluded) {
  const std::string prefix = folder + "/";
  std::set<std::string> paths;
  for (const std::string &name : platform::listFiles(folder, ".xml")) {
    if (name == excluded) continue;
    paths.insert(prefix + name);
  }
  return paths;
}
