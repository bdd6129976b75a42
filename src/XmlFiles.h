#pragma once

#include <set>
#include <string>

// The "*.xml" regular files of the folder as "folder/name", in byte order,
// except the one named `excluded`; both comparisons ignore ASCII case. Empty
// when the folder cannot be read.
std::set<std::string> findXmlFiles(const std::string &folder, const std::string &excluded);
