// Object types' materials and action costs, permanent objects, classes, NPC
// gear and taming from the definition files; the wars tables.
#include "DataTestSupport.h"
#include "client/core/Wars.h"
#include "client/data/ClientItem.h"
#include "client/media/TooltipFont.h"
#include "client/media/TooltipLines.h"
#include "client/world/ClientObject.h"
#include "client/world/WorldTestAccess.h"

namespace {
using W = WorldTestAccess;

class EntityDataTest : public DataFixture {};

// Null stands both for an unknown id and for a type that is not an NPC type, so a null result
// alone does not tell which it was.
const ClientNPCType *npcType(const Client &c, const std::string &id) {
  return dynamic_cast<const ClientNPCType *>(c.findObjectType(id));
}
}  // namespace

TEST_F(EntityDataTest, MaterialsAndActionCostsArePlaceholdersUntilDefined) {
  makeDirectory("d", {{"a.xml", R"(<r>
      <objectType id="hut" name="Hut">
        <material id="wood" quantity="8"/><material id="stone"/><material quantity="3"/>
        <action label="Rest" cost="ink"/>
      </objectType>
      <objectType id="shed"><material id="wood" quantity="2"/></objectType></r>)"}});
  load("d");
  const ClientObjectType *hut = client().findObjectType("hut");
  ASSERT_NE(hut, nullptr);
  // No item is defined here, so at() finds these entries only because naming a material created
  // them; otherwise it would throw. The types point at the entries themselves, which is why the
  // checks compare addresses.
  const ClientItem *wood = &client().gameData.items.at("wood");
  const ClientItem *stone = &client().gameData.items.at("stone");
  EXPECT_EQ(hut->_materials.quantity(wood), 8u);
  // A material without a quantity counts as one.
  EXPECT_EQ(hut->_materials.quantity(stone), 1u);
  EXPECT_EQ(hut->_materials.size(), 2u);  // a material without an id is left out
  // One entry per id, shared by every type that names it.
  EXPECT_EQ(client().findObjectType("shed")->_materials.quantity(wood), 2u);
  ASSERT_TRUE(hut->_action);
  EXPECT_EQ(hut->_action->cost, &client().gameData.items.at("ink"));
  // The three are wood, stone and ink. The shed's mention of wood adds no second entry.
  EXPECT_EQ(client().gameData.items.size(), 3u);
  // Placeholders: no id, no name, and no defined item.
  EXPECT_EQ(wood->_id, "");
  EXPECT_EQ(wood->name(), "");
  // The entry is in the map, yet findItem answers null, so code that needs a defined item must ask
  // findItem and not the map.
  EXPECT_EQ(client().findItem("wood"), nullptr);
}

TEST_F(EntityDataTest, ConstructionMaterialLinesInTheTooltip) {
  openTooltipFont();
  GameData data(nullptr, nullptr);
  ClientItem &wood = data.itemEntry("wood");
  wood._name = "Wood";
  ClientItem &stone = data.itemEntry("stone");
  stone._name = "Stone";
  const std::vector<TooltipLine> woodLines = {{"Construction materials:", &Color::TOOLTIP_TEXT},
                                              {"8x Wood", &Color::TOOLTIP_TEXT}};

  ClientObjectType one("one");
  one._name = "One";
  one.addMaterial(&wood, 8);
  // The tooltip opens with the title and a gap, then lists the materials under one heading. The
  // vector is reused for the second type below.
  std::vector<TooltipLine> expected = {{"One", &Color::TOOLTIP_TITLE}, TOOLTIP_GAP};
  expected.insert(expected.end(), woodLines.begin(), woodLines.end());
  expectTooltipLines(one.tooltip(data), expected);

  // Several: in the item set's order, the items' addresses.
  ClientObjectType two("two");
  two._name = "Two";
  two.addMaterial(&wood, 8);
  two.addMaterial(&stone, 2);
  // Where the two entries lie in memory is not fixed, so the test works out the order at run time.
  // The casts matter because the set holds Item pointers, and a base part need not share the
  // address of the whole object.
  const bool woodFirst = static_cast<const Item *>(&wood) < static_cast<const Item *>(&stone);
  expected = {{"Two", &Color::TOOLTIP_TITLE}, TOOLTIP_GAP, woodLines[0]};
  // The wood line goes in on one side of the stone line, depending on the order found above.
  if (woodFirst) expected.push_back(woodLines[1]);
  expected.push_back({"2x Stone", &Color::TOOLTIP_TEXT});
  if (!woodFirst) expected.push_back(woodLines[1]);
  expectTooltipLines(two.tooltip(data), expected);
}

TEST_F(EntityDataTest, PermanentObjectsBelongToTheMapAndToNobody) {
  // The objects stand in a.xml and their types in b.xml, so placing them cannot depend on the type
  // having been read first. "nothing" has no type and the last two lack a coordinate, so these
  // three are left out.
  makeDirectory("d", {{"a.xml", R"(<r>
      <permanentObject id="statue" x="10" y="20"/>
      <permanentObject id="flowers" x="30" y="40" isDecoration="1"/>
      <permanentObject id="nothing" x="1" y="1"/>
      <permanentObject id="flowers" x="5"/>
      <permanentObject id="flowers" y="5"/></r>)"},
                      {"b.xml", R"(<r>
      <objectType id="statue" customCullDistance="900"/>
      <objectType id="flowers"/></r>)"}});
  load("d");
  SpriteSet &entities = W::entities(client());
  ASSERT_EQ(entities.size(), 3u);  // the own avatar and the two objects
  std::vector<const ClientObject *> placed;
  for (const Sprite *sprite : entities)
    if (auto *object = dynamic_cast<const ClientObject *>(sprite)) placed.push_back(object);
  ASSERT_EQ(placed.size(), 2u);
  // Telling the two apart by type id keeps the test independent of the order in the sprite set.
  const ClientObject *statue = placed[0]->objectType()->_id == "statue" ? placed[0] : placed[1];
  const ClientObject *flowers = statue == placed[0] ? placed[1] : placed[0];
  EXPECT_EQ(statue->location(), Point<double>(10, 20));
  // Without a serial the object cannot be looked up by one, so it appears among the entities but
  // not in the objects table checked at the end.
  EXPECT_FALSE(statue->serial().isInitialised());
  EXPECT_EQ(statue->owner().kind, ClientObject::Owner::NO_ACCESS);
  EXPECT_FALSE(statue->isDecoration());
  EXPECT_TRUE(flowers->isDecoration());
  // Only the type with its own cull distance is a landmark; neither is
  // known by serial.
  EXPECT_EQ(W::landmarks(client()).size(), 1u);
  EXPECT_EQ(*W::landmarks(client()).begin(), statue);
  EXPECT_TRUE(W::objects(client()).empty());
}

TEST_F(EntityDataTest, ClassesByName) {
  // The class without a name is left out, and the second Mage replaces the first. This differs
  // from object types, where the first of an id stays.
  makeDirectory("d", {{"a.xml", R"(<r>
      <class name="Warrior" description="Strong."/><class description="nameless"/>
      <class name="Mage"/><class name="Mage" description="Later."/></r>)"}});
  load("d");
  ASSERT_EQ(client().gameData.classes.size(), 2u);
  const ClassInfo *warrior = client().gameData.findClass("Warrior");
  ASSERT_NE(warrior, nullptr);
  EXPECT_EQ(warrior->_description, "Strong.");
  // The picture's path is built from the class name; the definition does not give one.
  EXPECT_EQ(warrior->_image.fileName(), "Images/Humans/Warrior.png");
  EXPECT_EQ(client().gameData.findClass("Mage")->_description, "Later.");
  EXPECT_EQ(client().gameData.findClass("warrior"), nullptr);  // case counts
}

TEST_F(EntityDataTest, NpcGearAndTamingConsumables) {
  // A placeholder (a material's) is no item: "bone" names none.
  makeDirectory("d", {{"a.xml", R"(<r>
      <objectType id="hut"><material id="bone"/></objectType>
      <item id="helmet" gearSlot="head" ilvl="9"/>
      <npcType id="guard"><humanoid><gear id="helmet"/><gear id="crown"/><gear/></humanoid></npcType>
      <npcType id="wolf"><canBeTamed consumes="bone"/></npcType>
      <item id="meat"/><npcType id="fox"><canBeTamed consumes="meat"/></npcType>
      <npcType id="deer"><canBeTamed/></npcType>
      <npcType id="bear"><canBeTamed consumes="honey"/></npcType></r>)"}});
  load("d");
  const ClientItem &helmet = *client().findItem("helmet");

  // The reports follow the order of the definitions. "bone" is reported although the hut's
  // material made an entry for it, and the gear element without an id is passed over silently.
  EXPECT_EQ(clientLog(),
            "Skipping invalid NPC gear crown\nSkipping invalid taming consumable bone\n"
            "Skipping invalid taming consumable honey\n");
  const ClientNPCType *guard = npcType(client(), "guard");
  ASSERT_NE(guard, nullptr);
  // The list has a place for every slot once one piece is accepted, so a slot can be used directly
  // as an index.
  ASSERT_EQ(guard->_gear.size(), ClientNPCType::GEAR_SLOTS);
  EXPECT_EQ(guard->_gear[Item::HEAD].first.item, &helmet);
  EXPECT_EQ(guard->_gear[Item::HEAD].first.health, 12u);
  EXPECT_EQ(guard->_gear[Item::HEAD].second, 1u);
  // A quantity of 0 marks a slot with nothing in it.
  EXPECT_EQ(guard->_gear[Item::BODY].second, 0u);

  // An invalid consumable drops the whole NPC type, while invalid gear drops just that piece: the
  // guard above is still there without its crown.
  EXPECT_EQ(client().findObjectType("wolf"), nullptr);
  ASSERT_NE(npcType(client(), "fox"), nullptr);
  EXPECT_TRUE(npcType(client(), "fox")->_canBeTamed);
  EXPECT_EQ(npcType(client(), "fox")->_tamingConsumable, client().findItem("meat"));
  ASSERT_NE(npcType(client(), "deer"), nullptr);
  EXPECT_TRUE(npcType(client(), "deer")->_canBeTamed);
  // Leaving out the consumable is valid and gives a null pointer, so null here means that taming
  // uses nothing up.
  EXPECT_EQ(npcType(client(), "deer")->_tamingConsumable, nullptr);
  EXPECT_EQ(client().findObjectType("bear"), nullptr);  // the whole type is skipped
}

TEST(NpcGearTest, SlotsOutsideTheEightAreIgnored) {
  GameData data(nullptr, nullptr);
  ClientNPCType type("npc", "", 1, data);
  ClientItem ring, none;
  ring._gearSlot = Item::JEWELRY;
  none._gearSlot = Item::NOT_GEAR;
  type.addGear(&none);
  type.addGear(nullptr);
  // Refused pieces must not even size the list; it grows to its eight places with the first
  // accepted one.
  EXPECT_TRUE(type._gear.empty());
  type.addGear(&ring);
  ASSERT_EQ(type._gear.size(), 8u);
  EXPECT_EQ(type._gear[Item::JEWELRY].first.item, &ring);
}

TEST(WarsTest, TableOperations) {
  Wars wars;
  wars.add("Eve");
  wars.setPeaceOfferReceived("Eve");
  wars.add("Eve");  // already at war: the state stays
  EXPECT_EQ(wars.table().at("Eve"), PEACE_OFFER_RECEIVED);
  wars.setPeaceOffered("Bob");  // not at war: nothing is added
  EXPECT_FALSE(wars.contains("Bob"));
  // There is one state for each enemy, so offering peace overwrites the offer received before.
  wars.setPeaceOffered("Eve");
  EXPECT_EQ(wars.table().at("Eve"), PEACE_OFFERED);
  // Clearing the offer resets the state but leaves the war itself in the table.
  wars.clearPeaceOffer("Eve");
  EXPECT_EQ(wars.table().at("Eve"), NO_PEACE_OFFER);
  EXPECT_FALSE(wars.contains("eve"));  // exact names
  wars.remove("Eve");
  // Removing a name that is no longer there has no effect.
  wars.remove("Eve");
  EXPECT_TRUE(wars.table().empty());
}

// Whose wars count: the player's own while he has no city, his city's once
// he has one; a user of a city by the wars against that city alone.
TEST_F(EntityDataTest, AtWarWithUsersAndCities) {
  Client &c = client();
  W::userCities(c)["Citizen"] = "Rome";
  W::warsAgainstUsers(c).add("Loner");
  W::warsAgainstUsers(c).add("Citizen");
  W::warsAgainstCities(c).add("Carthage");
  W::cityWarsAgainstUsers(c).add("Rogue");
  W::cityWarsAgainstCities(c).add("Rome");
  // Citizen shows how a user is judged by his city. While the player has none, the personal war on
  // Citizen is ignored, and Rome is not in the player's own city table. From Athens the city's war
  // on Rome makes Citizen an enemy. Carthage stands only in the player's own table, and war with
  // it is expected from Athens too. The last two rows use other kinds, which match nothing even
  // though the names are in tables.
  const struct {
    const char *playerCity;
    Belligerent enemy;
    bool atWar;
  } cases[] = {
      {"", {Belligerent::USER, "Loner"}, true},
      {"", {Belligerent::USER, "loner"}, false},
      {"", {Belligerent::USER, "Citizen"}, false},  // judged by Rome, and no war on Rome
      {"", {Belligerent::USER, "Rogue"}, false},
      {"", {Belligerent::CITY, "Carthage"}, true},
      {"", {Belligerent::CITY, "Rome"}, false},
      {"Athens", {Belligerent::USER, "Loner"}, false},  // personal wars do not count
      {"Athens", {Belligerent::USER, "Rogue"}, true},
      {"Athens", {Belligerent::USER, "Citizen"}, true},
      {"Athens", {Belligerent::CITY, "Carthage"}, true},
      {"Athens", {2, "Loner"}, false},
      {"Athens", {3, "Rome"}, false},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(std::string(k.playerCity) + " vs " + k.enemy.name);
    // All rows share one client, so the player's city has to be set before each question.
    W::character(c).setCity(k.playerCity);
    EXPECT_EQ(c.isAtWarWith(k.enemy), k.atWar);
  }
  Avatar loner("Loner", {0, 0}, c);
  // The last row left the player in Athens, where his personal war with Loner would not count.
  W::character(c).setCity("");
  EXPECT_TRUE(c.isAtWarWithUser(loner));
  EXPECT_TRUE(c.isAtWarWithPlayer("Loner"));
  // The two city questions read the city's tables directly, so they answer yes even while the
  // player has no city.
  EXPECT_TRUE(c.isCityAtWarWithPlayer("Rogue"));
  EXPECT_TRUE(c.isCityAtWarWithCity("Rome"));
}
