// The deployment's data directories load whole: every kind of definition
// in the numbers the files define, every picture and sound they name, and
// no report.

#include <tinyxml.h>

#include <cstdlib>

#include "CompositeStat.h"
#include "DataTestSupport.h"
#include "TerrainList.h"
#include "XmlFiles.h"
#include "XmlReader.h"
#include "client/data/GameData.h"
#include "client/media/MediaCache.h"
#include "platform/Files.h"

namespace {
using A = GameDataTestAccess;

// Elements of the root's children across the directory's definition files:
// how many, and how many distinct values of one attribute.
struct Census {
  // Every element is counted, repeats included, while ids keeps one entry per value: two elements
  // with the same id give a count of 2 and a distinct of 1.
  std::map<std::string, std::size_t> count;
  std::map<std::string, std::set<std::string>> ids;
  // Names as the profiles give them, without folder or extension; the check for the files adds
  // "Sounds/" and ".ogg".
  std::set<std::string> soundFiles;

  explicit Census(const std::string &directory) {
    for (const std::string &path : findXmlFiles(directory, "map.xml")) {
      const XmlReader reader(path);
      if (!reader) continue;
      for (const TiXmlElement *e = reader.root()->FirstChildElement(); e;
           e = e->NextSiblingElement()) {
        const std::string tag = e->Value();
        ++count[tag];
        // Terrain is told apart by its index and every other kind by its id. An element lacking
        // that attribute is still counted but adds no distinct value.
        const char *key = tag == "terrain" ? "index" : tag == "list" ? "id" : "id";
        if (const char *id = e->Attribute(key)) ids[tag].insert(id);
        if (tag == "soundProfile")
          for (const TiXmlElement *s : childElements(e, "sound"))
            if (const char *file = s->Attribute("file")) soundFiles.insert(file);
      }
    }
  }
  // Gives 0 for a tag the files don't hold, where count.at() in the tests would throw instead.
  std::size_t distinct(const std::string &tag) const {
    const auto it = ids.find(tag);
    return it == ids.end() ? 0 : it->second.size();
  }
};

class SampleData : public DataFixture {
 protected:
  // A failed assertion here keeps the test body from running, though TearDown still runs. The
  // log's path is relative, so it is removed only after the change of directory.
  void SetUp() override {
    DataFixture::SetUp();
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(deploy, nullptr) << "MIRVON_DEPLOY_DIR is not set";
    // The client's paths are relative to the deployment.
    ASSERT_EQ(::chdir(deploy), 0);
    std::remove("client.log");
    // The lists are global, so those of an earlier test could otherwise be counted with this
    // load's.
    clearTerrainLists();
  }
  // The client goes before its log, so anything it writes while closing is removed as well.
  void TearDown() override {
    _client.reset();
    std::remove("client.log");
    DataFixture::TearDown();
  }

  // A texture can be set and still be the missing-image picture, so both are checked. Neither
  // check is fatal, and one run can name several bad pictures.
  static void expectLoaded(const Texture &picture, const std::string &what) {
    EXPECT_TRUE(picture) << what;
    EXPECT_FALSE(isMissingImage(picture)) << what << " is missing";
  }
  static void expectLoaded(const ImageWithHighlight &picture) {
    expectLoaded(picture.image(), picture.fileName());
  }
};

TEST_F(SampleData, EveryDefinitionLoadsWithEveryPictureAndNoReport) {
  const Census census("Data");
  // With an empty census many comparisons below would be 0 against 0 and prove nothing.
  ASSERT_GT(census.count.size(), 5u);
  load("Data");
  const Client &c = client();
  const GameData &data = c.gameData;

  EXPECT_EQ(data.terrainTypes.size(), census.distinct("terrain"));
  EXPECT_EQ(terrainLists.size(), census.distinct("list"));
  // Pins and stat ids are held to the number of elements, but compositeStats to distinct ids: a
  // stat defined twice would have to give two ids and one stat.
  EXPECT_EQ(data.mapPins.size(), census.count.at("mapPin"));
  EXPECT_EQ(data.compositeStatIds.size(), census.count.at("compositeStat"));
  EXPECT_EQ(compositeStats.size(), census.distinct("compositeStat"));
  EXPECT_EQ(data.tagNames.size(), census.distinct("tag"));
  EXPECT_EQ(data.particleProfiles.size(), census.distinct("particleProfile"));
  EXPECT_EQ(data.soundProfiles.size(), census.distinct("soundProfile"));
  EXPECT_EQ(data.projectileTypes.size(), census.distinct("projectile"));
  EXPECT_EQ(data.objectHealthCategories.size(), census.distinct("objectHealthCategory"));
  EXPECT_EQ(data.npcTemplates.size(), census.distinct("npcTemplate"));
  // Object and NPC types share one collection, so their ids are joined first; {a, b} and {b, c}
  // make three types, not four.
  std::set<std::string> typeIds = census.ids.at("objectType");
  typeIds.insert(census.ids.at("npcType").begin(), census.ids.at("npcType").end());
  EXPECT_EQ(data.objectTypes.size(), typeIds.size());

  // Every kind of type is there, and something is buildable from the start.
  std::set<char> kinds;
  for (const ClientObjectType *type : data.objectTypes) kinds.insert(type->classTag());
  // The sets must match exactly, so an absent kind fails and so does an unexpected one.
  EXPECT_EQ(kinds, (std::set<char>{'o', 'v', 'n'}));
  EXPECT_FALSE(A::knownConstructions(c).empty());

  // What the client looks up by name.
  for (const char *id : {"floatingText", "smoke", "loginFire", "loginFireLarge", "blood", "levelUp"}) {
    ASSERT_NE(c.findParticleProfile(id), nullptr) << id;
    EXPECT_FALSE(c.findParticleProfile(id)->_pool.empty()) << id;
  }
  EXPECT_NE(A::avatarSounds(c), nullptr);
  EXPECT_NE(A::generalSounds(c), nullptr);
  EXPECT_NE(c.findSoundProfile("humanEnemy"), nullptr);

  EXPECT_EQ(A::map(c).width(), 60u);
  EXPECT_EQ(A::map(c).height(), 40u);
  std::set<char> mapTerrain;
  // All 60 x 40 = 2400 tiles are read, but the set leaves each terrain to be checked once.
  for (uint32_t x = 0; x < A::map(c).width(); ++x)
    for (uint32_t y = 0; y < A::map(c).height(); ++y) mapTerrain.insert(A::map(c).terrainAt(x, y));
  for (char t : mapTerrain) EXPECT_EQ(data.terrainTypes.count(t), 1u) << "map terrain " << t;

  // Every picture and sound named.
  for (const auto &[index, terrain] : data.terrainTypes) {
    // The loop below can check only the frames that are there, so a dropped one shows up here
    // alone.
    EXPECT_EQ(terrain.frames().size(), terrain.numFrames()) << index;
    for (const Texture &frame : terrain.frames()) expectLoaded(frame, std::string("terrain ") + index);
  }
  for (const ClientObjectType *type : data.objectTypes) {
    SCOPED_TRACE(type->_id);
    expectLoaded(type->_image);
    expectLoaded(type->_corpseImage);
    for (const ImageWithHighlight &stage : type->_transformImages) expectLoaded(stage);
    if (const auto *vehicle = dynamic_cast<const ClientVehicleType *>(type))
      expectLoaded(vehicle->_frontImage, type->_id + "-front");
    // A layout entry holds a picture's name rather than a texture, so the check is for the file.
    for (const auto &entry : type->_storageLayout.entries)
      EXPECT_TRUE(platform::isRegularFile(platform::resolvePath("Images/Storage/" + entry.image + ".png")))
          << entry.image;
  }
  for (const ParticleProfile *profile : data.particleProfiles)
    for (const auto &variety : profile->_varieties) expectLoaded(variety->_image);
  for (const Projectile::Type *type : data.projectileTypes) {
    expectLoaded(type->_image);
    if (type->_tailLength > 0) expectLoaded(type->_tail._image);
  }
  for (const auto &[id, name] : data.tagNames)
    EXPECT_TRUE(platform::isRegularFile(platform::resolvePath("Images/Tools/" + id + ".png"))) << id;
  for (const std::string &file : census.soundFiles)
    EXPECT_TRUE(platform::isRegularFile(platform::resolvePath("Sounds/" + file + ".ogg"))) << file;

  // Looks for one word and lets other log lines through; the next test demands an empty log.
  EXPECT_EQ(clientLog().find("Skipping"), std::string::npos) << clientLog();
}

TEST_F(SampleData, ItemsRecipesAndQuestsWithTheirPictures) {
  const Census census("Data");
  load("Data");
  Client &c = client();
  c.onDataLoaded();
  const GameData &data = c.gameData;
  EXPECT_EQ(data.itemClasses.size(), census.distinct("itemClass"));
  EXPECT_EQ(data.suffixSets.size(), census.distinct("suffixSet"));
  EXPECT_EQ(data.recipes.size(), census.distinct("recipe"));
  EXPECT_EQ(data.quests.size(), census.distinct("quest"));
  // Every item the data name is defined: no placeholder is left.
  EXPECT_EQ(data.items.size(), census.distinct("item"));
  std::set<int> slots, qualities;
  for (const auto &[id, item] : data.items) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(item.isDefined());
    expectLoaded(item._icon);
    // A picture named none.png could pass the check above like any other, so the name is looked at
    // too.
    EXPECT_NE(item._icon.fileName(), "Images/Items/none.png");
    if (item._gearSlot != Item::NOT_GEAR) {
      EXPECT_TRUE(item.hasGearPicture());
    }
    slots.insert(item._gearSlot);
    qualities.insert(item._quality);
  }
  EXPECT_EQ(slots.size(), 9u);  // every slot, and none
  EXPECT_EQ(qualities, (std::set<int>{1, 2, 3, 4, 5}));
  for (const char *id : {"villager", "bandit"}) {
    // The cast gives null for a null result as well as for a type that isn't an NPC, so one
    // assertion covers both.
    const auto *npc = dynamic_cast<const ClientNPCType *>(c.findObjectType(id));
    ASSERT_NE(npc, nullptr) << id;
    EXPECT_FALSE(npc->_gear.empty()) << id;
  }
  ASSERT_NE(c.findItem("bow"), nullptr);
  // Compares addresses: the bow must point at the very item found under "arrow", not at a copy.
  EXPECT_EQ(c.findItem("bow")->_ammo, c.findItem("arrow"));
  EXPECT_EQ(c.findItem("wolfCub")->_constructs, c.findObjectType("wolf"));
  EXPECT_EQ(clientLog(), "");
}

TEST_F(SampleData, TheLoaderNamesAheadEveryPictureItAsksFor) {
  client();  // its program-wide pictures are not the load's
  MediaCache media;
  load("Data");
  // Guards the zero below, which a load that asked for no pictures would also give.
  EXPECT_GT(media.pictureFiles().size(), 50u);
  EXPECT_EQ(media.picturesNotDecodedAhead(), 0u);
}

TEST_F(SampleData, TheMinimalTestDataAreEnoughToStart) {
  // Set before the client is first asked for and before loadData, so both find it there.
  cmdLineArgs["load-test-data-first"] = "";
  A::loadData(client());
  const Client &c = client();
  EXPECT_TRUE(A::dataLoaded(c));
  EXPECT_FALSE(A::map(c).isEmpty());
  EXPECT_EQ(c.gameData.terrainTypes.size(), 1u);
  EXPECT_NE(A::avatarSounds(c), nullptr);
  EXPECT_NE(A::generalSounds(c), nullptr);
  EXPECT_EQ(clientLog(), "");
}
}  // namespace
