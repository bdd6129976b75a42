#pragma once

#include <map>
#include <set>
#include <string>

class XmlReader;

// A named set of terrain characters, used as an allow-list or a forbid-list.
// A default list forbids nothing, so it allows every terrain.
class TerrainList {
 public:
  bool allows(char terrain) const;

  std::set<char> _terrain;
  bool _allowList = false;
  std::string _id;
  std::string _description;
};

// Every terrain list by id, and the one marked default (borrowed from the
// map, or null). Filled by the data loader once main runs.
extern std::map<std::string, TerrainList> terrainLists;
extern const TerrainList *defaultTerrainListMarked;
// What defaultTerrainList() gives when no list is loaded.
extern const TerrainList fallbackTerrainList;

// Reads the `terrain` and `list` elements of one data file. A list's
// children name terrain ids of the same file.
void loadTerrainLists(const XmlReader &reader);

// Empty when no list has that id.
std::string terrainListDescription(const std::string &id);

// The list marked default; else the first by id; else the fallback.
const TerrainList &defaultTerrainList();

// Forgets every list and the default mark together, so no pointer dangles.
void clearTerrainLists();
