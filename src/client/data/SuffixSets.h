#pragma once

#include <map>
#include <string>

#include "StatsMod.h"
#include "client/data/Suffix.h"

// Suffix-set id -> suffix id -> suffix.
class SuffixSets : public std::map<std::string, std::map<std::string, Suffix>> {
 public:
  // Empty when the set or the suffix is not defined.
  std::string suffixName(const std::string &setId, const std::string &suffixId) const;
  // One shared empty record when the set or the suffix is not defined.
  const StatsMod &suffixStats(const std::string &setId, const std::string &suffixId) const;

 private:
  const Suffix *find(const std::string &setId, const std::string &suffixId) const;
};
