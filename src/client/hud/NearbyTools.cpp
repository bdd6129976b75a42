#include "client/hud/NearbyTools.h"

void NearbyTools::setTags(const std::set<std::string> &tags) {
  std::lock_guard<std::mutex> guard(_lock);
  if (tags != _tags) _changed = true;
  _tags = tags;
}

bool NearbyTools::has(const std::string &tag) const {
  std::lock_guard<std::mutex> guard(_lock);
  return _tags.count(tag) != 0;
}
