/*
 * Merges an XML element's tag children into the tag map, keeping tags that are already there.
 */
#include "HasTags.h"

#include "XmlReader.h"

void HasTags::readTags(const TiXmlElement *elem) {
  for (const TiXmlElement *tag : childElements(elem, "tag")) {
    std::string name;
    if (!readAttribute(tag, "name", name)) continue;
    // Declared inside the loop so that a tag without a speed gets 1.0, not the previous tag's
    // speed.
    double toolSpeed = 1.0;
    readAttribute(tag, "toolSpeed", toolSpeed);
    _tags[name] = toolSpeed;
  }
}
