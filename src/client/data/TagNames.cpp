/*
 * Adds tag names from an XML document to an existing map without clearing it, so several documents
 * can be merged.
 */
#include "client/data/TagNames.h"

#include "XmlReader.h"

void readTagNames(TagNames &names, const XmlReader &reader) {
  if (!reader) return;
  for (const TiXmlElement *elem : reader.elements("tag")) {
    std::string id, name;
    if (!readAttribute(elem, "id", id) || !readAttribute(elem, "name", name)) continue;
    names[id] = name;
  }
}
