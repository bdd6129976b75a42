/*
 * Tests how a directory of XML files becomes the client's game data. Each row of a table holds the
 * files of one directory and a check; a single parameterised test writes the files, loads them
 * with a CDataLoader and hands the client and the loader to the check. The rows cover file order,
 * references between definitions, defaults, limits and skipped elements. A separate fixture writes
 * real pictures and compares texture and surface pointers to see what is shared.
 */
#include "client/data/CDataLoader.h"

#include <functional>

#include "CompositeStat.h"
#include "DataTestSupport.h"
#include "client/media/MediaTestSupport.h"
#include "client/data/ClientNPCType.h"
#include "client/data/GameData.h"

namespace {
using A = GameDataTestAccess;

// One row of the table: files maps a file name to its whole content, and check runs once the load
// has finished. The name also becomes part of the test's name.
struct LoaderCase {
  const char *name;
  std::map<std::string, std::string> files;
  std::function<void(const Client &client, const CDataLoader &loader)> check;
};

const GameData &dataOf(const Client &c) { return c.gameData; }

const LoaderCase LOADER_CASES[] = {
    {"FilesAreReadInByteOrderOfTheirPaths",
     // "B.xml" sorts before "a.xml": a kept-first definition comes from B,
     // a replaced-by-later one from a.
     {{"a.xml", R"(<r><particleProfile id="p" particlesPerSecond="2"><variety imageFile="x"/></particleProfile>
                    <terrain index="g" id="fromA"/><compositeStat id="c"/></r>)"},
      {"B.xml", R"(<r><particleProfile id="p" particlesPerSecond="1"/>
                    <terrain index="g" id="fromB" frames="3"/><compositeStat id="c"/></r>)"}},
     [](const Client &c, const CDataLoader &loader) {
       // files() gives paths with the directory in front, so the expected names are built from
       // directory().
       const std::string dir = loader.directory();
       EXPECT_EQ(loader.files(), (std::set<std::string>{dir + "/B.xml", dir + "/a.xml"}));
       ASSERT_NE(c.findParticleProfile("p"), nullptr);
       // The first definition wins whole: B's rate of 1 stays, and the variety that only a.xml
       // gives is not merged in.
       EXPECT_EQ(c.findParticleProfile("p")->_particlesPerSecond, 1);
       EXPECT_TRUE(c.findParticleProfile("p")->_varieties.empty());
       ASSERT_EQ(dataOf(c).terrainTypes.count('g'), 1u);
       EXPECT_EQ(dataOf(c).terrainTypes.at('g').numFrames(), 1u);  // a's, read last
       // The id list takes one entry per element, so a composite stat defined twice is listed
       // twice.
       EXPECT_EQ(dataOf(c).compositeStatIds, (std::list<std::string>{"c", "c"}));
     }},
    {"MapXmlInAnyCaseIsLeftOutAndXmlMatchesInAnyCase",
     {{"map.xml", R"(<map><size x="20" y="30"/><terrain index="m" id="inMap"/></map>)"},
      {"Map.xml", R"(<map><size x="5" y="5"/><terrain index="M" id="inOtherMap"/></map>)"},
      {"Items.XML", R"(<r><terrain index="i" id="inItems"/></r>)"}},
     [](const Client &c, const CDataLoader &loader) {
       // map.xml is not among files() either, although its size is still read for the map below.
       EXPECT_EQ(loader.files(), (std::set<std::string>{loader.directory() + "/Items.XML"}));
       // A terrain element inside a map file defines nothing, whichever way the file's name is
       // written.
       EXPECT_EQ(dataOf(c).terrainTypes.count('m'), 0u);
       EXPECT_EQ(dataOf(c).terrainTypes.count('M'), 0u);
       EXPECT_EQ(dataOf(c).terrainTypes.count('i'), 1u);
       // The size comes from map.xml (20 by 30), not from Map.xml (5 by 5): the map itself is
       // looked up by the exact lower-case name.
       EXPECT_EQ(A::map(c).width(), 20u);
       EXPECT_EQ(A::map(c).height(), 30u);
       // 20 by 30 tiles come to 2 by 3 explored cells, with the outer index running along x. The
       // map image has the same 2 by 3 size.
       EXPECT_EQ(A::mapExplored(c).size(), 2u);
       EXPECT_EQ(A::mapExplored(c).at(0).size(), 3u);
       EXPECT_EQ(A::mapImage(c).width(), 2);
       EXPECT_EQ(A::mapImage(c).height(), 3);
     }},
    {"EachKindSeesEveryFileOfTheKindsBeforeIt",
     // Every reference points at a file that sorts later.
     {{"a.xml", R"(<r>
          <projectile id="arrow" sounds="bow"><drawRect w="4" h="2"/></projectile>
          <objectType id="hut" healthCategory="strong" sounds="bow" gatherParticles="dust"/>
          <objectType id="pet"/>
          <npcType id="wolf" template="beast" projectile="arrow"/>
          <npcType id="pet" name="Tame Pet"/>
          <tag id="axe" name="Axe"/></r>)"},
      {"z.xml", R"(<r>
          <soundProfile id="bow"><sound type="launch" file="launch"/></soundProfile>
          <particleProfile id="dust"/>
          <objectHealthCategory id="strong" maxHealth="700" level="4"/>
          <npcTemplate id="beast" imageFile="wolfish" xDrawOffset="-9"><collisionRect w="8" h="4"/></npcTemplate>
        </r>)"}},
     [](const Client &c, const CDataLoader &) {
       const SoundProfile *bow = c.findSoundProfile("bow");
       ASSERT_NE(bow, nullptr);
       ASSERT_NE(c.findProjectileType("arrow"), nullptr);
       // The projectile stands in a.xml and its sounds in z.xml. The pointer is set because the
       // sound profiles of both files are read before any projectile.
       EXPECT_EQ(c.findProjectileType("arrow")->_sounds, bow);
       const ClientObjectType *hut = c.findObjectType("hut");
       ASSERT_NE(hut, nullptr);
       // The hut gives no health or level of its own; both values come from its category,
       // "strong".
       EXPECT_EQ(hut->_maxHealth, 700u);
       EXPECT_EQ(hut->_level, 4);
       EXPECT_EQ(hut->sounds(), bow);
       EXPECT_EQ(hut->_gatherParticles, c.findParticleProfile("dust"));
       const auto *wolf = dynamic_cast<const ClientNPCType *>(c.findObjectType("wolf"));
       ASSERT_NE(wolf, nullptr);
       EXPECT_EQ(wolf->_projectile, c.findProjectileType("arrow"));
       // Offset and collision rectangle come from the template in z.xml, since the wolf element
       // has neither.
       EXPECT_EQ(wolf->_drawRect.x, -9);
       EXPECT_TRUE(wolf->_collides);
       EXPECT_EQ(wolf->_collisionRect.w, 8);
       // The NPC type of the same id took the object type's place.
       ASSERT_NE(c.findObjectType("pet"), nullptr);
       EXPECT_EQ(c.findObjectType("pet")->classTag(), 'n');
       EXPECT_EQ(c.findObjectType("pet")->_name, "Tame Pet");
       EXPECT_EQ(dataOf(c).tagName("axe"), "Axe");
     }},
    {"AnElementMissingARequiredPartIsSkippedSilently",
     {{"a.xml", R"(<r>
          <terrain id="noIndex"/><terrain index="t"/>
          <particleProfile particlesPerSecond="3"/>
          <soundProfile><sound type="hit" file="hit"/></soundProfile>
          <projectile id="noRect"/>
          <objectType name="No id"/>
          <npcType name="No id"/>
          <npcTemplate imageFile="x"/>
          <objectHealthCategory maxHealth="5"/>
          <tag id="axe"/><tag name="Nameless"/>
          <mapPin/>
        </r>)"}},
     [](const Client &c, const CDataLoader &) {
       const GameData &d = dataOf(c);
       // Both parts are needed: one element lacks the index, the other has index "t" but no id.
       EXPECT_TRUE(d.terrainTypes.empty());
       EXPECT_TRUE(d.particleProfiles.empty());
       EXPECT_TRUE(d.soundProfiles.empty());
       EXPECT_TRUE(d.projectileTypes.empty());
       EXPECT_TRUE(d.objectTypes.empty());
       EXPECT_TRUE(d.npcTemplates.empty());
       EXPECT_TRUE(d.objectHealthCategories.empty());
       // A tag also needs both id and name, so each of the two half-filled ones is dropped.
       EXPECT_TRUE(d.tagNames.empty());
       EXPECT_EQ(d.mapPins.size(), 1u);  // nothing of a pin is required
       // Skipping leaves no trace in the client's log.
       EXPECT_EQ(clientLog(), "");
     }},
    {"AMalformedFileIsSkippedAndTheOthersLoad",
     {{"a.xml", R"(<r><terrain index="a" id="sand"/></r>)"},
      {"b.xml", R"(<r><terrain index="b" id="broken"></r>)"},
      {"c.xml", ""},
      {"d.xml", R"(<r><terrain index="d" id="dirt"/></r>)"}},
     [](const Client &c, const CDataLoader &) {
       EXPECT_EQ(dataOf(c).terrainTypes.count('a'), 1u);
       // b.xml never closes its terrain element, so the whole file is dropped, including the
       // element that could be read before the error. The empty c.xml does no harm either.
       EXPECT_EQ(dataOf(c).terrainTypes.count('b'), 0u);
       EXPECT_EQ(dataOf(c).terrainTypes.count('d'), 1u);
       EXPECT_EQ(clientLog(), "");
     }},
    {"CountsOverTheirLimitsAreReadAsMissing",
     // Each of these would otherwise ask for gigabytes and end the program.
     {{"a.xml", R"(<r>
          <terrain index="a" id="huge" frames="4000000000"/>
          <terrain index="b" id="over" frames="1001" frameTime="10"/>
          <terrain index="c" id="most" frames="1000"/>
          <particleProfile id="p">
            <variety imageFile="huge" count="4000000000"/>
            <variety imageFile="over" count="1001"/>
            <variety imageFile="most" count="1000"/></particleProfile>
        </r>)"},
      {"map.xml", R"(<map><size x="-1" y="4"/><row y="0" terrain="ab"/></map>)"}},
     [](const Client &c, const CDataLoader &) {
       const GameData &d = dataOf(c);
       // Only the oversized attribute is ignored; the three terrains themselves are kept, and the
       // missing count falls back to 1 frame.
       ASSERT_EQ(d.terrainTypes.size(), 3u);
       EXPECT_EQ(d.terrainTypes.at('a').numFrames(), 1u);
       EXPECT_EQ(d.terrainTypes.at('b').numFrames(), 1u);
       EXPECT_EQ(d.terrainTypes.at('b').frameTime(), 10u);  // the rest of the element stays
       // The limit is inclusive: 1000 is accepted where 1001 was refused.
       EXPECT_EQ(d.terrainTypes.at('c').numFrames(), 1000u);
       EXPECT_EQ(d.terrainTypes.at('c').frames().size(), 1000u);
       const ParticleProfile *p = c.findParticleProfile("p");
       ASSERT_NE(p, nullptr);
       EXPECT_EQ(p->_varieties.size(), 3u);
       // The pool holds each variety as many times as its count. The two refused counts fall back
       // to 1, so the sum is 1 + 1 + 1000 = 1002.
       EXPECT_EQ(p->_pool.size(), 1u + 1u + 1000u);
       // A negative width makes the size unusable, so the map stays empty and its row of terrain
       // is not stored.
       EXPECT_TRUE(A::map(c).isEmpty());
       EXPECT_TRUE(A::mapExplored(c).empty());
     }},
    {"ElementRulesOfTheFirstPass",
     {{"a.xml", R"(<r>
          <terrain index="water" id="w" imageFile="pond" frames="2" frameTime="100" hardEdge="1">
            <tag name="wet" toolSpeed="2"/></terrain>
          <particleProfile id="opaque" alpha="255" gravityModifier="0.5"><variety imageFile="a"/></particleProfile>
          <particleProfile id="half" alpha="128"><lifespan mean="500" sd="0"/><direction x="1" y="-2"/></particleProfile>
          <soundProfile id="x" period="700"><sound type="hit" file="a"/></soundProfile>
          <soundProfile id="x"><sound type="hit" file="b"/></soundProfile>
          <soundProfile id="avatar"/><soundProfile id="General"/>
          <projectile id="bolt" speed="90" particlesAtEnd="spark">
            <drawRect x="-1" y="-2" w="3" h="4"/>
            <tail image="t" x="1" y="2" w="3" h="4" particles="trail"/></projectile>
          <compositeStat id="might" description="Strong"><stats health="5"/></compositeStat>
          <compositeStat id="might"/>
          <mapPin x="1.5" y="2" tooltip="Here"/>
        </r>)"}},
     [](const Client &c, const CDataLoader &) {
       const GameData &d = dataOf(c);
       // Only the first character of the index counts: "water" is stored under 'w'.
       ASSERT_EQ(d.terrainTypes.count('w'), 1u);
       const ClientTerrain &water = d.terrainTypes.at('w');
       EXPECT_EQ(water.numFrames(), 2u);
       EXPECT_EQ(water.frameTime(), 100u);
       EXPECT_TRUE(water.hardEdge());
       EXPECT_EQ(water.tags().at("wet"), 2.0);

       EXPECT_EQ(c.findParticleProfile("opaque")->_alpha, 255);
       // The modifier is scaled by 100 on reading: 0.5 becomes 50.
       EXPECT_EQ(c.findParticleProfile("opaque")->_gravity, 50.0);
       // A variety without a count goes into the pool once.
       EXPECT_EQ(c.findParticleProfile("opaque")->_pool.size(), 1u);
       EXPECT_EQ(c.findParticleProfile("half")->_alpha, 128);
       EXPECT_EQ(c.findParticleProfile("half")->_lifespan.mean(), 500);
       // A standard deviation of 0 makes the distribution constant, with the mean of 500 as its
       // value.
       EXPECT_TRUE(c.findParticleProfile("half")->_lifespan.isConstant());
       EXPECT_EQ(c.findParticleProfile("half")->_direction, Point<double>(1, -2));

       // Four elements give three profiles, because the two named "x" share one.
       EXPECT_EQ(d.soundProfiles.size(), 3u);
       EXPECT_EQ(c.findSoundProfile("x")->period(), 700);  // the second element added to it
       EXPECT_EQ(A::avatarSounds(c), c.findSoundProfile("avatar"));
       // The profile in the file is "General" with a capital, which does not serve as the general
       // sounds.
       EXPECT_EQ(A::generalSounds(c), nullptr);  // ids compare exactly

       const Projectile::Type *bolt = c.findProjectileType("bolt");
       ASSERT_NE(bolt, nullptr);
       EXPECT_EQ(bolt->_speed, 90);
       EXPECT_EQ(bolt->_particlesAtEnd, "spark");
       // No sounds attribute means a null pointer, not an empty profile.
       EXPECT_EQ(bolt->_sounds, nullptr);
       // Length and separation are both 1 when the tail element leaves them out.
       EXPECT_EQ(bolt->_tailLength, 1);
       EXPECT_EQ(bolt->_tailSeparation, 1);
       EXPECT_EQ(bolt->_tailParticles, "trail");
       EXPECT_EQ(bolt->_tail._drawRect.x, 1);

       ASSERT_EQ(compositeStats.count("might"), 1u);
       // A repeated composite stat has its stats replaced, so the 5 health of the first becomes 0,
       // while the description survives because the second element has none. The name falls back
       // to the id.
       EXPECT_EQ(compositeStats.at("might").stats.health, 0);  // the second element's
       EXPECT_EQ(compositeStats.at("might").name, "might");
       EXPECT_EQ(compositeStats.at("might").description, "Strong");
       ASSERT_EQ(d.mapPins.size(), 1u);
       EXPECT_EQ(d.mapPins.front().x, 1.5);
       EXPECT_EQ(d.mapPins.front().tooltip, "Here");
     }},
    {"ObjectTypeRules",
     {{"a.xml", R"(<r>
          <objectType id="cart" isVehicle="0" vehicleSpeed="1.5" xDrawOffset="-4">
            <driver x="2" y="-3" cutOffBottom="7"/></objectType>
          <objectType id="wall" collides="0"><collisionRect w="4" h="4"/></objectType>
          <objectType id="gate" isGate="0"><collisionRect w="4" h="4"/></objectType>
          <objectType id="post"><collisionRect w="4" h="4"/></objectType>
          <objectType id="bench"><material id="wood"/></objectType>
          <objectType id="ruin" isUnbuildable="0"><material id="wood"/></objectType>
          <objectType id="shed"><material id="wood"/><unlockedBy item="wood" chance="0.3"/>
            <unlockedBy recipe="plank" gather="tree"/><unlockedBy chance="1"/></objectType>
          <objectType id="bench" name="Second bench"><unlockedBy construction="wall"/></objectType>
          <objectType id="stall" playerUnique="Stall" allowsCustomName="0" customCullDistance="600">
            <yield id="berries"/><yield gatherMean="3"/>
            <container slots="4"><drawPerItem quantityShownToEnemies="2">
              <entry image="coins" x="1" y="2"/><entry image="gem" x="1"/></drawPerItem></container>
            <transform time="1000"><progress image="a"/><progress/><progress image="b"/></transform>
            <canBeRepaired tool="hammer"/>
            <particles profile="smoke" x="1" y="-2"/><particles x="3"/>
            <action label="Rest" textInput="Say?"/></objectType>
        </r>)"}},
     [](const Client &c, const CDataLoader &) {
       // The presence of isVehicle makes a vehicle; its value "0" does not prevent it.
       const auto *cart = dynamic_cast<const ClientVehicleType *>(c.findObjectType("cart"));
       ASSERT_NE(cart, nullptr);
       EXPECT_EQ(cart->_speed, 1.5);
       EXPECT_TRUE(cart->_hasDriver);
       EXPECT_EQ(cart->_driverY, -3);
       EXPECT_EQ(cart->_cutOffBottom, 7);
       EXPECT_EQ(cart->_drawRect.x, -4);
       // Each offset is read on its own: x is given as -4, and y stays 0.
       EXPECT_EQ(cart->_drawRect.y, 0);
       // A collision rectangle alone makes an object collide, as "post" shows. For "wall" the
       // value of collides="0" switches that off, and for "gate" the mere presence of isGate does,
       // even with the value "0".
       EXPECT_FALSE(c.findObjectType("wall")->_collides);
       EXPECT_FALSE(c.findObjectType("gate")->_collides);
       EXPECT_TRUE(c.findObjectType("post")->_collides);

       // Known from the start: materials and no unlock, no isUnbuildable (any value).
       EXPECT_EQ(A::knownConstructions(c), (std::set<std::string>{"bench"}));
       EXPECT_EQ(c.findObjectType("bench")->_name, "bench");  // the first stays
       const Unlocks::Table &unlocks = dataOf(c).unlocks.table();
       const Unlocks::Effect shed{Unlocks::LEARN_CONSTRUCTION, "shed"};
       EXPECT_EQ(unlocks.at({Unlocks::ITEM, "wood"}).at(shed), 0.3);
       // An unlockedBy element yields one source, even when it names two: gather is taken and
       // recipe ignored. A missing chance counts as 1.0, and the element with only a chance adds
       // no source.
       EXPECT_EQ(unlocks.at({Unlocks::GATHER, "tree"}).at(shed), 1.0);  // before recipe
       EXPECT_EQ(unlocks.count({Unlocks::RECIPE, "plank"}), 0u);
       EXPECT_EQ(unlocks.count({Unlocks::CONSTRUCTION, "wall"}), 1u);  // the refused second bench's

       const ClientObjectType *stall = c.findObjectType("stall");
       EXPECT_TRUE(stall->_isPlayerUnique);
       // The playerUnique text is turned into a tag with the limit spelled out after it.
       EXPECT_TRUE(stall->hasTag("Stall (1 per player)"));
       EXPECT_TRUE(stall->_allowsCustomName);  // by presence
       // The cull distance is held by pointer, so it must be checked for null before it is read.
       ASSERT_NE(stall->_customCullDistance, nullptr);
       EXPECT_EQ(*stall->_customCullDistance, 600);
       EXPECT_TRUE(stall->_canGather);
       // A yield without an id is dropped, so gatherMean="3" appears nowhere; "berries" gets the
       // default mean of 1.0.
       EXPECT_EQ(stall->_yields, (std::map<std::string, double>{{"berries", 1.0}}));
       EXPECT_EQ(stall->_containerSlots, 4u);
       EXPECT_EQ(stall->_storageLayout.quantityShownToEnemies, 2u);
       // The "gem" entry has no y and is left out: an entry needs its image and both coordinates.
       EXPECT_EQ(stall->_storageLayout.entries.size(), 1u);
       EXPECT_EQ(stall->_transformTime, 1000u);
       // The progress element without an image is passed over, leaving "a" and "b".
       EXPECT_EQ(stall->_transformImages.size(), 2u);
       EXPECT_TRUE(stall->_repairInfo.canBeRepaired);
       EXPECT_EQ(stall->_repairInfo.tool, "hammer");
       // Particles without a profile are dropped, so only "smoke" remains.
       ASSERT_EQ(stall->_particles.size(), 1u);
       EXPECT_EQ(stall->_particles.front().offset, Point<double>(1, -2));
       ASSERT_NE(stall->_action, nullptr);
       EXPECT_EQ(stall->_action->label, "Rest");
       EXPECT_EQ(stall->_action->textInput, "Say?");
     }},
    {"NpcTypeRules",
     {{"a.xml", R"(<r>
          <npcTemplate id="t" imageFile="wolf" sounds="beast" xDrawOffset="-3" yDrawOffset="-4"><collisionRect w="6" h="2"/></npcTemplate>
          <soundProfile id="beast"/><soundProfile id="humanEnemy"/>
          <particleProfile id="blood"/>
          <npcType id="plain" maxHealth="30" template="t" yDrawOffset="-8" isCivilian="1" isNeutral="1" elite="0" boss="1"/>
          <npcType id="human" template="t"><humanoid/><collisionRect w="12" h="3"/></npcType>
          <npcType id="guard" damageParticles="none" isNeutral="1" elite="1" boss="1"><humanoid base="guard"/></npcType>
        </r>)"}},
     [](const Client &c, const CDataLoader &) {
       const auto *plain = dynamic_cast<const ClientNPCType *>(c.findObjectType("plain"));
       ASSERT_NE(plain, nullptr);
       EXPECT_EQ(plain->_maxHealth, 30u);
       // Template values are defaults for each attribute: x stays the template's -3, while the
       // type's own y of -8 replaces -4.
       EXPECT_EQ(plain->_drawRect.x, -3);
       EXPECT_EQ(plain->_drawRect.y, -8);
       EXPECT_EQ(plain->sounds(), c.findSoundProfile("beast"));
       // A type that names no damage particles gets the profile called "blood".
       EXPECT_EQ(plain->_damageParticles, c.findParticleProfile("blood"));
       EXPECT_TRUE(plain->_isCivilian);
       EXPECT_FALSE(plain->_isNeutral);  // not read for civilians
       // The values of elite and boss are read, not just their presence: elite="0" does not count,
       // so boss="1" decides.
       EXPECT_EQ(plain->_rank, ClientCombatantType::BOSS);
       EXPECT_EQ(plain->_image.fileName(), "Images/NPCs/wolf.png");
       // The corpse picture's name is the live picture's with "-corpse" added before the
       // extension.
       EXPECT_EQ(plain->_corpseImage.fileName(), "Images/NPCs/wolf-corpse.png");

       const auto *human = dynamic_cast<const ClientNPCType *>(c.findObjectType("human"));
       ASSERT_NE(human, nullptr);
       // A humanoid child overrides the template's picture and offsets: neither "wolf" nor -3, -4
       // is left.
       EXPECT_EQ(human->_image.fileName(), "Images/Humans/default.png");
       EXPECT_EQ(human->_drawRect, Rect<int>(-19, -49, 40, 60));
       // Three rectangles compete: the template's 6 by 2, the humanoid default of 10 by 4, and the
       // type's own 12 by 3. The own one has no x or y, so they are 0.
       EXPECT_EQ(human->_collisionRect, Rect<double>(0, 0, 12, 3));  // the child wins
       EXPECT_EQ(*human->_customShadowWidth, 16);
       EXPECT_EQ(*human->_customDrawHeight, 50);
       // The humanoid's default sounds also take precedence over the template's "beast".
       EXPECT_EQ(human->sounds(), c.findSoundProfile("humanEnemy"));

       const auto *guard = dynamic_cast<const ClientNPCType *>(c.findObjectType("guard"));
       ASSERT_NE(guard, nullptr);
       // damageParticles="none" suppresses the default, although a "blood" profile exists in this
       // file.
       EXPECT_EQ(guard->_damageParticles, nullptr);
       // Neutrality is read here because the guard, unlike "plain", is not marked as a civilian.
       EXPECT_TRUE(guard->_isNeutral);
       // With both ranks set to 1, elite wins over boss.
       EXPECT_EQ(guard->_rank, ClientCombatantType::ELITE);
       // No rectangle is given and no template named, so this is the humanoid's own default.
       EXPECT_EQ(guard->_collisionRect, Rect<double>(-5, -2, 10, 4));
     }},
};

class LoaderCaseTest : public DataFixture, public ::testing::WithParamInterface<LoaderCase> {};

// The files must be written before load() reads them. The loaded flag is expected in every row,
// also where files were malformed or elements skipped.
TEST_P(LoaderCaseTest, Loads) {
  makeDirectory("fixture", GetParam().files);
  CDataLoader loader(client(), "fixture");
  loader.load();
  EXPECT_TRUE(A::dataLoaded(client()));
  GetParam().check(client(), loader);
}

// GoogleTest allows only letters, digits and underscores in these names, and no duplicates, so
// each row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Fixtures, LoaderCaseTest, ::testing::ValuesIn(LOADER_CASES),
                         [](const auto &info) { return std::string(info.param.name); });
}  // namespace

namespace {
// Pictures named by several definitions: decoded once and shared, except by
// the users that change blending or alpha on their copy.
class LoaderPictureTest : public DataFixture {
 protected:
  // Writes a 4 by 4 picture of uniform grey. Its 64 bytes more than cover the 48 that RGB24 needs
  // at 3 bytes a pixel. A failed assertion here returns only from this helper; the calling test
  // goes on.
  static void writePicture(const std::string &path) {
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
    ASSERT_FALSE(writeImage(path, SDL_PIXELFORMAT_RGB24, 4, 4, pixels.data()).empty());
  }
};

// Gives the alpha modulation set on the texture as a whole, not the alpha of its pixels.
Uint8 alphaOf(const Texture &texture) {
  Uint8 alpha = 0;
  SDL_GetTextureAlphaMod(texture.raw(), &alpha);
  return alpha;
}
}  // namespace

TEST_F(LoaderPictureTest, SharedUnlessTheUserChangesItsCopy) {
  // The folders are relative to the working directory and must exist before the pictures are
  // written into them.
  for (const char *folder : {"Images/Objects", "Images/Terrain", "Images/Particles"})
    std::filesystem::create_directories(folder);
  for (const char *file : {"Images/Objects/tree.png", "Images/Terrain/grass.png",
                           "Images/Particles/spark.png"})
    writePicture(file);
  // "elm" spells the picture "Tree" while the file is tree.png, and terrain "grass" gives no
  // imageFile, so its id names the picture. Each picture thus has at least two users.
  makeDirectory("fixture", {{"a.xml", R"(<r>
      <objectType id="oak" imageFile="tree"/><objectType id="elm" imageFile="Tree"/>
      <terrain index="g" id="grass"/><terrain index="h" id="meadow" imageFile="grass"/>
      <particleProfile id="faint" alpha="128"><variety imageFile="spark"/></particleProfile>
      <particleProfile id="solid"><variety imageFile="spark"/></particleProfile>
      <particleProfile id="bright"><variety imageFile="spark"/></particleProfile></r>)"}});
  load("fixture");

  const ClientObjectType *oak = client().findObjectType("oak");
  const ClientObjectType *elm = client().findObjectType("elm");
  ASSERT_TRUE(oak && elm);
  // Checked first because two failed loads could also compare equal below.
  ASSERT_TRUE(oak->_image.image());
  EXPECT_EQ(oak->_image.image().raw(), elm->_image.image().raw());

  const GameData &data = client().gameData;
  const Texture &g = data.terrainTypes.at('g').frames().at(0);
  const Texture &h = data.terrainTypes.at('h').frames().at(0);
  ASSERT_TRUE(g && h);
  // Each terrain has its own texture, since blend mode and alpha are set on it, but both textures
  // come from one decoded surface.
  EXPECT_NE(g.raw(), h.raw());
  EXPECT_EQ(g.surface().raw(), h.surface().raw());
  for (const Texture *frame : {&g, &h}) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(frame->raw(), &mode);
    // Terrain frames are set to additive blending at alpha 63 of 255, so each adds about a quarter
    // of its colour.
    EXPECT_EQ(mode, SDL_BLENDMODE_ADD);
    EXPECT_EQ(alphaOf(*frame), 63);
  }

  // Returns a reference into the profile's first variety, so nothing is copied and the pointers
  // compared below are the client's own.
  const auto picture = [&](const char *id) -> const Texture & {
    return client().findParticleProfile(id)->_varieties.front()->_image.image();
  };
  // Particles set their pictures' alpha as they fade: each variety its own.
  EXPECT_EQ(alphaOf(picture("faint")), 128);
  // The 128 set for "faint" has not leaked into "solid", which uses the same file.
  EXPECT_EQ(alphaOf(picture("solid")), 255);
  EXPECT_NE(picture("faint").raw(), picture("solid").raw());
  // Equal alpha is no reason to share: "solid" and "bright" have separate textures too, and only
  // the decoded surface is common.
  EXPECT_NE(picture("solid").raw(), picture("bright").raw());
  EXPECT_EQ(picture("solid").surface().raw(), picture("bright").surface().raw());
}
