// Which directories the client loads, and what a second one does to the
// definitions of the first.

#include "DataTestSupport.h"
#include "client/data/GameData.h"
#include "client/world/Avatar.h"

namespace {
using A = GameDataTestAccess;

const char *FIRST = R"(<r>
    <terrain index="g" id="grass" frames="2" frameTime="10"/>
    <soundProfile id="wood" period="100"><sound type="gather" file="gather"/></soundProfile>
    <soundProfile id="general"/><soundProfile id="onlyFirst"/>
    <particleProfile id="chips" particlesPerSecond="1"/>
    <particleProfile id="onlyFirstParticles"/>
    <projectile id="arrow" speed="100"><drawRect w="2" h="2"/></projectile>
    <objectType id="tree" sounds="wood" gatherParticles="chips" damageParticles="onlyFirstParticles"/>
    <npcType id="archer" projectile="arrow"/>
    <mapPin tooltip="first"/>
    <compositeStat id="might"/>
  </r>)";

const char *SECOND = R"(<r>
    <terrain index="g" id="meadow"/>
    <soundProfile id="wood" period="200"/>
    <soundProfile id="general"/>
    <particleProfile id="chips" particlesPerSecond="5"/>
    <projectile id="arrow" speed="300"><drawRect w="2" h="2"/></projectile>
    <objectType id="tree" name="Second tree"/>
    <objectType id="rock"/>
    <mapPin tooltip="second"/>
  </r>)";

class DataDirectories : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    makeDirectory("testing/data/minimal", {{"a.xml", FIRST}});
    makeDirectory("second", {{"a.xml", SECOND}});
    makeDirectory("Data", {{"a.xml", R"(<r><terrain index="D" id="default"/></r>)"}});
    cmdLineArgs.erase("load-test-data-first");
    cmdLineArgs.erase("data");
  }
  bool loaded(char terrain) { return client().gameData.terrainTypes.count(terrain) != 0; }
};

TEST_F(DataDirectories, TheCommandLineChoosesTheDirectories) {
  A::loadData(client());
  EXPECT_TRUE(loaded('D'));
  EXPECT_TRUE(A::dataLoaded(client()));
}

TEST_F(DataDirectories, TestDataAloneLeaveTheDefaultUnloaded) {
  cmdLineArgs["load-test-data-first"] = "ignored";
  A::loadData(client());
  EXPECT_TRUE(loaded('g'));
  EXPECT_FALSE(loaded('D'));
}

TEST_F(DataDirectories, AnEmptyDirectoryNameReadsNothing) {
  cmdLineArgs["data"] = "";
  A::loadData(client());
  EXPECT_TRUE(client().gameData.terrainTypes.empty());
  EXPECT_TRUE(A::dataLoaded(client()));
}

// The second load overwrites the first one's definitions in place: every
// pointer taken from the first stays valid and sees the second's definition
// when it has one. (Run under AddressSanitizer, a dangling one fails.)
TEST_F(DataDirectories, TestDataFirstThenNamedDirectoryKeepsEveryPointerValid) {
  cmdLineArgs["load-test-data-first"] = "";
  cmdLineArgs["data"] = "second";
  Client &c = client();

  CDataLoader(c, "testing/data/minimal").load();
  const GameData &data = c.gameData;
  const ClientObjectType *tree = c.findObjectType("tree");
  const auto *archer = dynamic_cast<const ClientNPCType *>(c.findObjectType("archer"));
  const ClientTerrain *grass = &data.terrainTypes.at('g');
  const SoundProfile *general = A::generalSounds(c);
  const SoundProfile *onlyFirst = c.findSoundProfile("onlyFirst");
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(archer, nullptr);
  ASSERT_NE(general, nullptr);
  ASSERT_NE(tree->sounds(), nullptr);
  ASSERT_NE(tree->_damageParticles, nullptr);

  CDataLoader(c, "second").load();

  // Object types are kept by id: the first tree stays, with its pointers.
  EXPECT_EQ(c.findObjectType("tree"), tree);
  EXPECT_NE(c.findObjectType("rock"), nullptr);
  EXPECT_EQ(c.findObjectType("archer"), archer);
  // Redefined profiles and types were overwritten where they stood.
  EXPECT_EQ(tree->sounds(), c.findSoundProfile("wood"));
  EXPECT_EQ(tree->sounds()->period(), 200);
  EXPECT_EQ(tree->_gatherParticles, c.findParticleProfile("chips"));
  EXPECT_EQ(tree->_gatherParticles->_particlesPerSecond, 5);
  EXPECT_EQ(archer->_projectile, c.findProjectileType("arrow"));
  EXPECT_EQ(archer->_projectile->_speed, 300);
  EXPECT_EQ(&data.terrainTypes.at('g'), grass);
  EXPECT_EQ(grass->numFrames(), 1u);
  EXPECT_EQ(A::generalSounds(c), general);
  EXPECT_EQ(c.findSoundProfile("general"), general);
  // What the second leaves undefined is gone from the game data but still
  // readable through the pointers kept.
  EXPECT_EQ(c.findSoundProfile("onlyFirst"), nullptr);
  EXPECT_EQ(onlyFirst->id(), "onlyFirst");
  EXPECT_EQ(c.findParticleProfile("onlyFirstParticles"), nullptr);
  EXPECT_EQ(tree->_damageParticles->_id, "onlyFirstParticles");
  ASSERT_EQ(data.mapPins.size(), 1u);
  EXPECT_EQ(data.mapPins.front().tooltip, "second");
  EXPECT_EQ(data.compositeStatIds, (std::list<std::string>{"might"}));
}

TEST_F(DataDirectories, TheClientLoadsBothInThatOrder) {
  cmdLineArgs["load-test-data-first"] = "";
  cmdLineArgs["data"] = "second";
  A::loadData(client());
  ASSERT_TRUE(loaded('g'));
  EXPECT_EQ(client().findSoundProfile("wood")->period(), 200);
  EXPECT_NE(client().findObjectType("archer"), nullptr);  // kept from the test data
  EXPECT_FALSE(loaded('D'));
}
// The post-load set-up gives every avatar the data's "blood" for hits.
TEST_F(DataDirectories, AfterTheLoadAvatarsBleedTheBloodProfile) {
  makeDirectory("bloody", {{"a.xml", R"(<r><particleProfile id="blood"><variety imageFile="drop"/></particleProfile>
                                         <particleProfile id="Blood"/></r>)"}});
  cmdLineArgs["data"] = "bloody";
  Client &c = client();
  const Avatar before("early", {0, 0}, c);  // made before the load, as the own avatar is
  A::loadData(c);
  c.onDataLoaded();
  const ParticleProfile *blood = c.findParticleProfile("blood");
  ASSERT_NE(blood, nullptr);
  ASSERT_NE(before.combatantType(), nullptr);
  EXPECT_EQ(before.combatantType()->_damageParticles, blood);
  EXPECT_EQ(Avatar("late", {0, 0}, c).combatantType()->_damageParticles, blood);
}

TEST_F(DataDirectories, WithoutBloodAvatarsBleedNothing) {
  cmdLineArgs["data"] = "second";
  A::loadData(client());
  client().onDataLoaded();
  EXPECT_EQ(Avatar("someone", {0, 0}, client()).combatantType()->_damageParticles, nullptr);
}
}  // namespace
