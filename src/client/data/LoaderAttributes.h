#pragma once

#include <string>

#include "XmlReader.h"

// Attribute readings shared by the data loader's element kinds.
namespace loader {

// Integer flags count as set unless written exactly "0".
inline bool readFlag(const TiXmlElement *elem, const std::string &name) {
  bool flag = false;
  readAttribute(elem, name, flag);
  return flag;
}

inline bool hasAttribute(const TiXmlElement *elem, const std::string &name) {
  return elem->Attribute(name.c_str()) != nullptr;
}

}  // namespace loader
