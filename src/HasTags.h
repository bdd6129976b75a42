#pragma once

#include <map>
#include <string>

class TiXmlElement;

// The tags of an item, object type or terrain, each with the tool speed it
// lends to actions that need the tag as a tool (1.0 = normal).
class HasTags {
 public:
  using Tags = std::map<std::string, double>;

  // Every direct "tag" child: "name" (required) and "toolSpeed" (1.0 when
  // missing). A tag named twice keeps the last speed.
  void readTags(const TiXmlElement *elem);

  void addTag(const std::string &name, double toolSpeed = 1.0) { _tags[name] = toolSpeed; }
  bool hasTag(const std::string &name) const { return _tags.count(name) != 0; }
  const Tags &tags() const { return _tags; }

 private:
  Tags _tags;
};
