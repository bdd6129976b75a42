#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/data/Unlocks.h"

class Client;
class TiXmlElement;
class XmlReader;

// Fills the Client's game data from the definition files of one data
// directory, then reads the directory's tile map. One loader per directory,
// used once, before the login screen.
//
// Every "*.xml" file but "map.xml" is parsed once and kept for the load;
// each element kind walks the kept documents in byte order of the paths,
// and the kinds are read in a fixed order: a definition may name one of an
// earlier kind from any file. That order is part of the data format; it is
// the two tables in CDataLoader.cpp.
class CDataLoader {
 public:
  CDataLoader(Client &client, const std::string &directory);
  ~CDataLoader();

  void load();

  // One element kind of one parsed document (the root's direct children).
  using ElementLoader = void (CDataLoader::*)(const XmlReader &reader);
  // Over every kept document, in order; nothing before load() parsed them.
  void loadFromAllFiles(ElementLoader loader);

  void loadTerrain(const XmlReader &reader);
  void loadTerrainLists(const XmlReader &reader);
  void loadMapPins(const XmlReader &reader);
  void loadCompositeStats(const XmlReader &reader);
  void loadParticleProfiles(const XmlReader &reader);
  void loadSoundProfiles(const XmlReader &reader);
  void loadProjectiles(const XmlReader &reader);
  void loadObjectHealthCategories(const XmlReader &reader);
  void loadObjectTypes(const XmlReader &reader);
  void loadSuffixSets(const XmlReader &reader);
  void loadItemClasses(const XmlReader &reader);
  void loadItems(const XmlReader &reader);
  void loadPermanentObjects(const XmlReader &reader);
  void loadClasses(const XmlReader &reader);
  void loadRecipes(const XmlReader &reader);
  void loadNPCTemplates(const XmlReader &reader);
  void loadNPCTypes(const XmlReader &reader);
  void loadQuests(const XmlReader &reader);

  void loadMap(const XmlReader &reader);

  const std::string &directory() const { return _directory; }
  const std::set<std::string> &files() const { return _files; }

 private:
  // Each unlockedBy child's trigger may bring about the effect.
  void readUnlockedBy(const TiXmlElement *elem, const Unlocks::Effect &effect);
  // The files that parse and have a root element, in the order of _files.
  void parseFiles();
  // Starts decoding the pictures that the kept documents name.
  void prefetchPictures();

  Client &_client;
  std::string _directory;
  std::set<std::string> _files;
  std::vector<std::unique_ptr<XmlReader>> _documents;
};
