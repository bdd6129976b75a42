/*
 * Looks up suffixes in two steps, set first and then suffix, and both public getters go through
 * the same private lookup. An unknown id yields an empty result instead of an inserted entry.
 */
#include "client/data/SuffixSets.h"

const Suffix *SuffixSets::find(const std::string &setId, const std::string &suffixId) const {
  // The base is named in full because this class's own two-argument find hides the map's.
  const auto set = std::map<std::string, std::map<std::string, Suffix>>::find(setId);
  if (set == end()) return nullptr;
  const auto suffix = set->second.find(suffixId);
  return suffix == set->second.end() ? nullptr : &suffix->second;
}

std::string SuffixSets::suffixName(const std::string &setId, const std::string &suffixId) const {
  const Suffix *suffix = find(setId, suffixId);
  return suffix ? suffix->name : std::string();
}

const StatsMod &SuffixSets::suffixStats(const std::string &setId,
                                        const std::string &suffixId) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const StatsMod NONE;
  const Suffix *suffix = find(setId, suffixId);
  return suffix ? suffix->stats : NONE;
}
