/*
 * Loads named terrain lists and answers whether a list lets a terrain character through. Loading
 * first maps terrain ids to characters, then resolves each list's children through that map and
 * stores the list in a global one. The default mark points at an element of that global map, which
 * the lookup functions read too.
 */
#include "TerrainList.h"

#include "XmlReader.h"

std::map<std::string, TerrainList> terrainLists;
const TerrainList *defaultTerrainListMarked = nullptr;
const TerrainList fallbackTerrainList;

// With 'a' and 'b' listed, an allow-list accepts just those two and a forbid-list accepts all but
// them.
bool TerrainList::allows(char terrain) const {
  bool listed = _terrain.count(terrain) != 0;
  return _allowList ? listed : !listed;
}

void loadTerrainLists(const XmlReader &reader) {
  std::map<std::string, char> terrainById;
  for (const TiXmlElement *elem : reader.elements("terrain")) {
    char index = 0;
    std::string id;
    // An entry lacking either attribute is skipped; a repeated id keeps the later index.
    if (!readAttribute(elem, "index", index) || !readAttribute(elem, "id", id)) continue;
    terrainById[id] = index;
  }

  for (const TiXmlElement *elem : reader.elements("list")) {
    std::string id;
    if (!readAttribute(elem, "id", id)) continue;
    TerrainList list;
    list._id = id;
    readAttribute(elem, "description", list._description);

    for (const TiXmlElement *allow : childElements(elem, "allow")) {
      std::string terrainId;
      if (!readAttribute(allow, "id", terrainId)) continue;
      auto it = terrainById.find(terrainId);
      if (it == terrainById.end()) continue;
      list._terrain.insert(it->second);
      list._allowList = true;
    }
    for (const TiXmlElement *forbid : childElements(elem, "forbid")) {
      std::string terrainId;
      if (!readAttribute(forbid, "id", terrainId)) continue;
      auto it = terrainById.find(terrainId);
      if (it == terrainById.end()) continue;
      list._terrain.insert(it->second);
      list._allowList = false;
    }

    // Replaced in place, so a default mark on an earlier list of this id
    // stays valid.
    TerrainList &stored = terrainLists[id];
    stored = list;

    int32_t isDefault = 0;
    // Only the value 1 marks a list, and the last one marked wins. Adding further lists does not
    // move existing map elements, so the pointer survives later loads.
    if (readAttribute(elem, "default", isDefault) && isDefault == 1)
      defaultTerrainListMarked = &stored;
  }
}

std::string terrainListDescription(const std::string &id) {
  auto it = terrainLists.find(id);
  return it == terrainLists.end() ? std::string() : it->second._description;
}

const TerrainList &defaultTerrainList() {
  if (defaultTerrainListMarked != nullptr) return *defaultTerrainListMarked;
  // The map is ordered by id, so this choice does not depend on load order.
  if (!terrainLists.empty()) return terrainLists.begin()->second;
  return fallbackTerrainList;
}

// A reference to a loaded list obtained from defaultTerrainList must not be used after this call.
void clearTerrainLists() {
  terrainLists.clear();
  defaultTerrainListMarked = nullptr;
}
