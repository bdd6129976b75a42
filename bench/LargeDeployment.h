#pragma once

// A deployment folder under /tmp holding the sample deployment and, as
// "Data10", ten copies of the sample data. Copy k > 0 renames every id and
// every picture or sound it names with the prefix "c<k>", and the pictures
// and sounds exist under those names, so a load finds what it looks for.
// Removed with its contents at the end of scope.

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "XmlFiles.h"

class LargeDeployment {
 public:
  static constexpr int COPIES = 10;
  static constexpr const char *LARGE_DATA = "Data10";

  explicit LargeDeployment(const std::string &sample) {
    char pattern[] = "/tmp/mirvon-bench-XXXXXX";
    const char *made = ::mkdtemp(pattern);
    if (made == nullptr) return;
    _path = made;
    namespace fs = std::filesystem;
    fs::copy(sample, _path, fs::copy_options::recursive);
    fs::create_directory(_path + "/" + LARGE_DATA);
    for (const std::string &file : findXmlFiles(sample + "/Data", "map.xml"))
      for (int copy = 0; copy < COPIES; ++copy) writeCopy(file, copy);
    fs::copy_file(sample + "/Data/map.xml", _path + "/" + LARGE_DATA + "/map.xml");
    for (const char *folder : NAMED_FOLDERS) copyAssets(_path + "/" + folder);
  }
  ~LargeDeployment() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  LargeDeployment(const LargeDeployment &) = delete;
  LargeDeployment &operator=(const LargeDeployment &) = delete;

  // Empty when it could not be made.
  const std::string &path() const { return _path; }

  // The asset folders whose files the data name.
  static constexpr const char *NAMED_FOLDERS[] = {
      "Images/Terrain", "Images/Particles", "Images/Projectiles", "Images/Objects",
      "Images/NPCs",    "Images/Humans",    "Images/Storage",     "Images/Items",
      "Images/Gear",    "Sounds"};

 private:
  static std::string prefixOf(int copy) { return copy == 0 ? "" : "c" + std::to_string(copy); }

  // Attributes that hold an id, a definition's name or a file's name.
  static bool isRenamed(const std::string &attribute) {
    static const std::set<std::string> RENAMED = {
        "id",       "imageFile",       "file",            "image",          "base",
        "sounds",   "template",        "healthCategory",  "projectile",     "profile",
        "particles", "particlesAtEnd", "gatherParticles", "damageParticles", "allowedTerrain",
        "iconFile", "gearFile", "class",           "fromSet",         "consumes",
        "constructs", "product", "spellArg",       "startsAt",        "endsAt",
        "cost",     "item",            "recipe",          "gather",         "construction",
        "restrictedToItem", "exclusiveToQuest"};
    return RENAMED.count(attribute) != 0;
  }

  static void rename(TiXmlElement *element, const std::string &prefix) {
    for (TiXmlAttribute *a = element->FirstAttribute(); a != nullptr; a = a->Next())
      if (isRenamed(a->Name())) a->SetValue(prefix + a->ValueStr());
    for (TiXmlElement *child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
      rename(child, prefix);
  }

  void writeCopy(const std::string &file, int copy) const {
    TiXmlDocument document;
    if (!document.LoadFile(file.c_str())) return;
    if (copy > 0 && document.RootElement() != nullptr)
      rename(document.RootElement(), prefixOf(copy));
    const std::string stem = std::filesystem::path(file).stem().string();
    document.SaveFile((_path + "/" + LARGE_DATA + "/" + stem + std::to_string(copy) + ".xml").c_str());
  }

  static void copyAssets(const std::string &folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::set<fs::path> originals;
    for (const auto &entry : fs::directory_iterator(folder, error))
      if (entry.is_regular_file()) originals.insert(entry.path());
    for (const fs::path &original : originals)
      for (int copy = 1; copy < COPIES; ++copy)
        fs::copy_file(original, original.parent_path() / (prefixOf(copy) + original.filename().string()),
                      error);
  }

  std::string _path;
};
