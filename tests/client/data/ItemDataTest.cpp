// Item classes, suffix sets, items, recipes and quests from the definition
// files, their reports, and a second directory over the first.
#include "DataTestSupport.h"
#include "client/data/ClientItem.h"
#include "client/hud/HudTestAccess.h"
#include "client/ui/OutlinedLabel.h"

namespace {
class ItemDataTest : public DataFixture {
 protected:
  // A missing item is recorded as a failure and an empty one is returned, so the test's remaining
  // checks still run instead of reading through null.
  const ClientItem &item(const std::string &id) {
    const ClientItem *found = client().findItem(id);
    EXPECT_NE(found, nullptr) << id;
    // It is static because the function returns a reference, which has to outlive the call.
    static const ClientItem NONE;
    return found ? *found : NONE;
  }
  const Color &lastReportColor() {
    return HudTestAccess::errorLabel(client())->centre()->color();
  }
};

// The unnamed namespace lets this helper share its name with the one in the entity tests without a
// clash at link time. Null means either no such type or one that is not an NPC type.
const ClientNPCType *npcType(const Client &c, const std::string &id) {
  return dynamic_cast<const ClientNPCType *>(c.findObjectType(id));
}
}  // namespace

TEST_F(ItemDataTest, ItemAttributesAndChildren) {
  makeDirectory("d", {{"a.xml", R"(<r>
      <projectile id="arrowShot"><drawRect w="4" h="2"/></projectile>
      <soundProfile id="twang"/>
      <particleProfile id="glow"/>
      <itemClass id="weapon"><canBeRepaired cost="ingot" tool="anvil"/><canBeScrapped/></itemClass>
      <itemClass id="plain"/>
      <suffixSet id="animals"><suffix id="bear" name="the Bear"><stats health="5"/></suffix></suffixSet>
      <objectType id="chest" name="Wooden Chest"/>
      <item id="bow" name="Hunting Bow" ilvl="30" quality="2" gearSlot="Weapon" bind="equip"
            sounds="twang" class="weapon" iconFile="bowIcon" gearFile="bowGear">
        <weapon damage="7" speed="1.25" range="5" consumes="arrow" projectile="arrowShot" school="fire"/>
        <randomSuffix fromSet="animals"/><offset x="3" y="-2"/><stats armor="4"/>
        <tag name="ranged" toolSpeed="2"/><particles profile="glow" x="1" y="2"/><particles x="9"/>
      </item>
      <item id="arrow" quality="9" class="nothing" exclusiveToQuest="q" castsSpellOnUse="teachRecipe" spellArg="plank"/>
      <item id="quick"><weapon speed="0.0004"/></item>
      <item id="kit" constructs="chest"/><item id="cubKit" constructs="cub"/><item id="stoneKit" constructs="rock"/>
      <item name="nameless"/>
      <npcType id="cub"/></r>)"}});
  // Several references here lead nowhere, among them the class "nothing" and the object "rock".
  // None of them is reported, as the empty log at the end shows.
  load("d");
  const GameData &data = client().gameData;

  const ClientItem &bow = item("bow");
  EXPECT_EQ(bow.name(), "Hunting Bow");
  // The definition gives neither the level requirement nor the health; both are worked out from
  // the item level of 30.
  EXPECT_EQ(bow._lvlReq, 20);
  EXPECT_EQ(bow._maxHealth, 36);
  EXPECT_EQ(bow._gearSlot, Item::WEAPON);
  EXPECT_EQ(bow._binding, Item::BIND_ON_EQUIP);
  EXPECT_EQ(bow.sounds(), client().findSoundProfile("twang"));
  // The item points at the entry in the class table, so a class changed in place is seen through
  // its items.
  EXPECT_EQ(bow._class, &data.itemClasses.at("weapon"));
  EXPECT_EQ(bow._stats.weaponDamage, 7u);
  // The speed is given in seconds and kept in milliseconds: 1.25 becomes 1250.
  EXPECT_EQ(bow._stats.attackTime, 1250u);
  EXPECT_EQ(bow._stats.weaponSchool.name(), "fire");
  // A range of 5 is stored as 35. The arrow below has no weapon element and shows the default, 28.
  EXPECT_EQ(bow._weaponRange, 35);
  EXPECT_EQ(bow._ammoID, "arrow");
  EXPECT_EQ(bow._weaponProjectile, client().findProjectileType("arrowShot"));
  EXPECT_EQ(bow._suffixSet, "animals");
  EXPECT_EQ(bow._gearOffset, Point<int>(3, -2));
  EXPECT_EQ(bow._stats.armour.value(), 4);
  EXPECT_EQ(bow.tags().at("ranged"), 2.0);
  ASSERT_EQ(bow._particles.size(), 1u);  // one without a profile is left out
  EXPECT_EQ(bow._particles.front().profile, "glow");
  EXPECT_EQ(bow._particles.front().offset, Point<double>(1, 2));
  EXPECT_EQ(bow._icon.fileName(), "Images/Items/bowIcon.png");
  EXPECT_FALSE(bow._isQuestItem);

  const ClientItem &arrow = item("arrow");
  // An item without a name shows its id.
  EXPECT_EQ(arrow.name(), "arrow");
  // The quality is stored as given and not held to a range.
  EXPECT_EQ(arrow._quality, 9);
  // An unknown class leaves the pointer null, so users of _class have to allow for that.
  EXPECT_EQ(arrow._class, nullptr);
  EXPECT_TRUE(arrow._isQuestItem);
  EXPECT_EQ(arrow._spellToCastOnUse, "teachRecipe");
  EXPECT_EQ(arrow._spellArg, "plank");
  EXPECT_EQ(arrow._weaponRange, 28);
  // 0.0004 seconds is 0.4 milliseconds, which becomes 0 in whole milliseconds. Code that divides
  // by the attack time has to expect this.
  EXPECT_EQ(item("quick")._stats.attackTime, 0u);

  EXPECT_TRUE(data.itemClasses.at("weapon").repair.canBeRepaired);
  EXPECT_EQ(data.itemClasses.at("weapon").repair.cost, "ingot");
  EXPECT_EQ(data.itemClasses.at("weapon").repair.tool, "anvil");
  EXPECT_TRUE(data.itemClasses.at("weapon").canBeScrapped);
  EXPECT_FALSE(data.itemClasses.at("plain").repair.canBeRepaired);
  EXPECT_EQ(data.suffixSets.suffixName("animals", "bear"), "the Bear");
  EXPECT_EQ(data.suffixSets.suffixStats("animals", "bear").health, 5);
  // Two different unknown look-ups return the same object, so a miss yields a reference to one
  // shared set of stats instead of a failure or a new entry.
  EXPECT_EQ(&data.suffixSets.suffixStats("animals", "wolf"), &data.suffixSets.suffixStats("x", "y"));

  // What an item places: an object type read before, an NPC type read after,
  // or a placeholder of its own.
  EXPECT_EQ(item("kit")._constructs, client().findObjectType("chest"));
  EXPECT_EQ(item("cubKit")._constructs, client().findObjectType("cub"));
  EXPECT_NE(npcType(client(), "cub"), nullptr);
  ASSERT_NE(item("stoneKit")._constructs, nullptr);
  // Unlike an item's placeholder, which findItem hides, the placeholder of an object type is found
  // by its id.
  EXPECT_EQ(item("stoneKit")._constructs, client().findObjectType("rock"));
  EXPECT_EQ(data.items.count(""), 0u);  // an item without an id is skipped
  EXPECT_EQ(clientLog(), "");
}

TEST_F(ItemDataTest, APlaceholderIsFilledInPlaceAndIsNoItemUntilThen) {
  makeDirectory("d", {{"a.xml", R"(<r><objectType id="hut"><material id="wood" quantity="8"/>
                                   <action label="Rest" cost="ink"/></objectType></r>)"},
                      {"b.xml", R"(<r><item id="wood" name="Wood"/></r>)"}});
  load("d");
  const ClientObjectType *hut = client().findObjectType("hut");
  ASSERT_NE(hut, nullptr);
  const ClientItem *wood = client().findItem("wood");
  ASSERT_NE(wood, nullptr);
  // The hut was linked to the entry in a.xml, before b.xml defined the item. Finding 8 under the
  // defined item's address shows that the definition filled that same entry; a new object would
  // leave the hut pointing at the old one.
  EXPECT_EQ(hut->_materials.quantity(wood), 8u);
  EXPECT_EQ(wood->name(), "Wood");
  // Named and never defined: the type keeps its placeholder, which is no item.
  EXPECT_EQ(client().findItem("ink"), nullptr);
  // The cost can therefore be a non-null pointer to something that is not a defined item.
  EXPECT_EQ(hut->_action->cost, &client().gameData.items.at("ink"));
}

TEST_F(ItemDataTest, TheFourReportsAreFailuresAndTheLoadGoesOn) {
  // Each row puts one invalid reference beside a valid definition, which must survive. In the
  // second row the material is reported even though its quantity of 0 would leave it out anyway,
  // so the id is checked whatever the quantity.
  const struct {
    const char *data;
    const char *report;
    const char *stillDefined;
  } CASES[] = {
      {R"(<recipe id="r" product="nothing"/><item id="after"/>)",
       "Skipping recipe with invalid product nothing\n", "after"},
      {R"(<item id="p"/><recipe id="p"><material id="ghost" quantity="0"/></recipe>)",
       "Skipping invalid recipe material ghost\n", "p"},
      {R"(<item id="hat" gearSlot="head"/><npcType id="guard"><humanoid><gear id="crown"/><gear id="hat"/></humanoid></npcType>)",
       "Skipping invalid NPC gear crown\n", "hat"},
      {R"(<npcType id="wolf"><canBeTamed consumes="honey"/></npcType><item id="bone"/>)",
       "Skipping invalid taming consumable honey\n", "bone"},
  };
  for (const auto &c : CASES) {
    SCOPED_TRACE(c.report);
    makeDirectory("d", {{"a.xml", std::string("<r>") + c.data + "</r>"}});
    load("d");
    EXPECT_EQ(clientLog(), c.report);
    EXPECT_EQ(lastReportColor(), Color::FAILURE);
    EXPECT_NE(client().findItem(c.stillDefined), nullptr);
    // The log is compared as a whole, so the next row needs a new client; a kept one would bring
    // along the reports of the rows before.
    _client.reset();
  }
}

TEST_F(ItemDataTest, RecipesAndTheirUnlocks) {
  makeDirectory("d", {{"a.xml", R"(<r>
      <item id="plank" name="Plank"/><item id="wood" name="Wood"/><item id="nail"/>
      <recipe id="plank" quantity="5" category="Wood" name="Planks">
        <material id="wood" quantity="8"/><material id="nail" quantity="0"/><material id="ghost"/>
        <tool class="saw"/><tool class="saw"/><tool/>
      </recipe>
      <recipe id="plank" name="Second"><unlockedBy item="nail" chance="0.3"/></recipe>
      <recipe id="nails" product="nail"><unlockedBy recipe="plank"/></recipe>
      <recipe id="wood"/></r>)"}});
  load("d");
  const GameData &data = client().gameData;
  // Only the undefined material is reported. The zero quantity of nails and the tool without a
  // class are dropped silently, and the recipe itself is kept.
  EXPECT_EQ(clientLog(), "Skipping invalid recipe material ghost\n");
  ASSERT_EQ(data.recipes.size(), 3u);
  const ClientRecipe &plank = *data.recipes.find("plank");
  EXPECT_EQ(plank._name, "Planks");  // the first of an id stays
  EXPECT_EQ(plank._category, "Wood");
  EXPECT_EQ(plank.quantity(), 5);
  // The recipe names no product, so its own id is taken as the product's.
  EXPECT_EQ(plank.product(), client().findItem("plank"));
  EXPECT_EQ(plank.materials().size(), 1u);  // quantity 0 is left out
  EXPECT_EQ(plank.materials().quantity(client().findItem("wood")), 8u);
  // The tools form a set, so naming the saw twice asks for it once.
  EXPECT_EQ(plank.tools(), (std::set<std::string>{"saw"}));
  // This recipe has no name and takes its product's. The nail has none either and shows its id,
  // hence "nail".
  EXPECT_EQ(data.recipes.find("nails")->_name, "nail");
  EXPECT_EQ(data.recipes.find("wood")->product(), client().findItem("wood"));

  // Known from the start: the first plank and wood; the repeated plank's
  // unlock still counts.
  EXPECT_EQ(client().knownRecipes(), (std::set<std::string>{"plank", "wood"}));
  const auto &table = data.unlocks.table();
  // The table is keyed by the trigger, then by the effect it can have, with the chance as the
  // value.
  EXPECT_EQ(table.at({Unlocks::ITEM, "nail"}).at({Unlocks::LEARN_RECIPE, "plank"}), 0.3);
  // An unlock without a chance is certain: 1.0.
  EXPECT_EQ(table.at({Unlocks::RECIPE, "plank"}).at({Unlocks::LEARN_RECIPE, "nails"}), 1.0);
}

TEST_F(ItemDataTest, QuestObjectivesRewardsAndTheirObjects) {
  makeDirectory("d", {{"a.xml", R"(<r>
      <objectType id="well" name="Well"/><npcType id="wolf" name="Grey Wolf"/>
      <item id="pelt" name="Wolf Pelt"/>
      <quest id="hunt" name="The Hunt" startsAt="well" endsAt="hut" level="5" elite="yes"
             brief="Go." debrief="Done." helpTopicOnAccept="hunting">
        <objective type="kill" id="wolf" qty="3"/><objective type="kill" id="well"/>
        <objective type="construct" id="well"/><objective type="construct" id="nothing"/>
        <objective type="fetch" id="pelt" qty="2"/><objective type="fetch" id="nothing"/>
        <objective type="cast" id="fireball"/><objective type="dance" id="x"/>
        <reward type="spell" id="fireball"/><reward type="construction" id="well"/>
        <reward type="recipe" id="r"/><reward type="item" id="pelt" qty="3"/><reward type="gold"/>
      </quest>
      <quest id="hunt" name="Again" startsAt="well" endsAt="well"/>
      <quest id="plain" name="Plain" startsAt="well" endsAt="well" elite="0"/>
      <quest id="noStart" endsAt="well"/><quest id="noEnd" startsAt="well"/><quest startsAt="well" endsAt="well"/>
      </r>)"}});
  load("d");
  client().onDataLoaded();
  const auto &quests = client().gameData.quests;
  // Of the six, "hunt" and "plain" remain. The repeated "hunt" is refused, and the last three lack
  // a start, an end or an id. An end that is named but unknown, like the hut, does not drop the
  // quest.
  ASSERT_EQ(quests.size(), 2u);
  const CQuest &hunt = quests.at("hunt");
  const QuestInfo &info = hunt.info();
  EXPECT_EQ(info.name, "The Hunt");
  EXPECT_EQ(hunt._state, CQuest::NONE);
  // The plus marks an elite quest. "yes" counts as elite and "0" does not, and a quest without a
  // level is shown as level 1.
  EXPECT_EQ(hunt.nameWithLevel(), "[5+] The Hunt");
  EXPECT_EQ(quests.at("plain").nameWithLevel(), "[1] Plain");
  EXPECT_EQ(info.brief, "Go.");
  EXPECT_EQ(info.debrief, "Done.");
  EXPECT_EQ(info.helpTopicOnAccept, "hunting");
  const std::vector<std::pair<std::string, int>> objectives = {
      {"Kill Grey Wolf", 3}, {"Kill ???", 1}, {"Construct Well", 1}, {"Construct ???", 1},
      {"Wolf Pelt", 2},      {"???", 1},      {"???", 1},            {"", 1}};
  // The size is asserted first because the loop indexes both lists.
  ASSERT_EQ(info.objectives.size(), objectives.size());
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    EXPECT_EQ(info.objectives[i].text, objectives[i].first) << i;
    EXPECT_EQ(info.objectives[i].qty, objectives[i].second) << i;
  }
  // Progress is kept by position, one counter for each objective, so dropping an objective would
  // shift the counters after it.
  EXPECT_EQ(hunt._progress, std::vector<int32_t>(objectives.size(), 0));
  ASSERT_EQ(info.rewards.size(), 5u);
  // The numbers follow the order of the reward elements: spell, construction, recipe, item. The
  // unknown "gold" stays in the list as type 0.
  const int types[] = {1, 2, 3, 4, 0};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(info.rewards[i].type, types[i]) << i;
  EXPECT_EQ(info.rewards[3].qty, 3);

  // The quests' objects know them; an unknown end is skipped.
  const ClientObjectType *well = client().findObjectType("well");
  EXPECT_EQ(well->_startsQuests.size(), 2u);
  // The set holds pointers to the quests in the data, so it is compared by address. "hunt" is
  // missing because it ends at the undefined hut.
  EXPECT_EQ(well->_endsQuests, (std::set<const CQuest *>{&quests.at("plain")}));

  // Working on a copy leaves the original without a time limit for the last check. The text "1m"
  // is set by hand, so only the joining of name and time is tested.
  CQuest timed = hunt;
  timed._timeLeft = 61000;
  timed._timeLeftString = "1m";
  EXPECT_EQ(timed.nameWithTimeLeft(), "[5+] The Hunt (1m)");
  EXPECT_EQ(hunt.nameWithTimeLeft(), "[5+] The Hunt");
}

TEST_F(ItemDataTest, AmmunitionIsLinkedOnceLoaded) {
  makeDirectory("d", {{"a.xml", R"(<r>
      <item id="bow"><weapon consumes="arrow"/></item><item id="sling"><weapon consumes="arrowz"/></item>
      <item id="arrow" name="Arrow"/><objectType id="rack"><material id="bolt"/></objectType>
      <item id="crossbow"><weapon consumes="bolt"/></item></r>)"}});
  load("d");
  // The bow is read before the arrow it uses, so ammunition can be linked only after the whole
  // directory has been read.
  client().onDataLoaded();
  EXPECT_EQ(item("bow")._ammo, client().findItem("arrow"));
  EXPECT_EQ(item("sling")._ammo, nullptr);
  EXPECT_EQ(item("crossbow")._ammo, nullptr);  // a placeholder is no ammunition
  // The reports come in the order of the item ids, not of the file: crossbow's bolt precedes
  // sling's arrowz although the sling is defined first.
  EXPECT_EQ(clientLog(),
            "Unknown item bolt specified as ammo\nUnknown item arrowz specified as ammo\n");
  EXPECT_EQ(lastReportColor(), Color::FAILURE);
}

TEST_F(ItemDataTest, ASecondDirectoryRevivesItemsAndClassesInPlace) {
  makeDirectory("first", {{"a.xml", R"(<r>
      <itemClass id="tools"><canBeScrapped/></itemClass>
      <objectType id="hut"><material id="wood"/></objectType>
      <item id="wood" name="Old Wood" class="tools"/><item id="axe" constructs="pet"/>
      <item id="gone" name="Gone"/>
      <recipe id="plank" product="wood"/></r>)"}});
  makeDirectory("second", {{"a.xml", R"(<r>
      <itemClass id="tools"><canBeRepaired/></itemClass>
      <item id="wood" name="New Wood" class="tools"/><item id="axe" name="New Axe" constructs="pet"/>
      <npcType id="pet" name="Pet"/></r>)"}});
  load("first");
  // All these pointers are taken before the second load, so the checks after it show whether the
  // storage has stayed in place.
  const ClientItem *wood = client().findItem("wood");
  const ClientItem *axe = client().findItem("axe");
  const ClientItem *gone = client().findItem("gone");
  const ItemClass *tools = wood->_class;
  const ClientObjectType *hut = client().findObjectType("hut");
  // The product is taken out of the recipe now, because the second load empties the recipes.
  const Item *product = client().gameData.recipes.find("plank")->product();
  load("second");

  // The same storage, the newer definition.
  EXPECT_EQ(client().findItem("wood"), wood);
  EXPECT_EQ(wood->name(), "New Wood");
  // The second directory has no hut, yet the type from the first load can still be read and still
  // finds its material.
  EXPECT_EQ(hut->_materials.quantity(wood), 1u);
  EXPECT_EQ(product, wood);
  EXPECT_EQ(wood->_class, tools);
  EXPECT_TRUE(tools->repair.canBeRepaired);
  // The class is replaced and not merged: the scrapping set by the first directory is gone once
  // the second leaves it out.
  EXPECT_FALSE(tools->canBeScrapped);
  EXPECT_EQ(client().findItem("axe"), axe);
  // In the first load "pet" was never defined, so the axe had only a placeholder to point at.
  // After the second load the pointer leads to the real NPC type.
  EXPECT_EQ(axe->_constructs, npcType(client(), "pet"));
  // Not in the second directory: gone from the data, still readable.
  EXPECT_EQ(client().findItem("gone"), nullptr);
  EXPECT_EQ(gone->name(), "Gone");
  // The second directory defines no recipe, so none may be left from the first.
  EXPECT_TRUE(client().gameData.recipes.empty());
}

// The test data first, then a named directory: what the first load linked
// (materials, costs, NPC gear and consumables, products, placed types,
// classes) stays readable and shows the second's definitions. Run under
// AddressSanitizer too.
TEST_F(ItemDataTest, TheTestDataThenANamedDirectoryKeepEveryPointerValid) {
  makeDirectory("testing/data/minimal", {{"m.xml", R"(<r><terrain index="G" id="grass"/>
      <itemClass id="c"><canBeRepaired/></itemClass>
      <objectType id="hut"><material id="wood"/><action label="x" cost="ink"/></objectType>
      <item id="wood" name="Old" class="c" gearSlot="body"/><item id="arrow" name="Old arrow"/>
      <item id="bow"><weapon consumes="arrow"/></item><item id="kit" constructs="pet"/>
      <npcType id="guard"><humanoid><gear id="wood"/></humanoid><canBeTamed consumes="arrow"/></npcType>
      <recipe id="plank" product="wood"><material id="arrow"/></recipe></r>)"}});
  makeDirectory("second", {{"s.xml", R"(<r><terrain index="G" id="grass"/>
      <itemClass id="c"/>
      <item id="wood" name="New" class="c" gearSlot="body"/><item id="arrow" name="New arrow"/>
      <item id="ink" name="Ink"/><item id="kit" name="Kit" constructs="pet"/>
      <npcType id="pet" name="Pet"/>
      <recipe id="plank" product="arrow"><material id="wood"/></recipe></r>)"}});
  // The arguments are global to the process. They are set just for this load and erased right
  // after it, so that later tests do not load the same directories.
  cmdLineArgs["load-test-data-first"] = "";
  cmdLineArgs["data"] = "second";
  GameDataTestAccess::loadData(client());
  cmdLineArgs.erase("load-test-data-first");
  cmdLineArgs.erase("data");
  client().onDataLoaded();
  EXPECT_EQ(clientLog(), "");

  const auto *hut = client().findObjectType("hut");
  const auto *guard = npcType(client(), "guard");
  ASSERT_NE(hut, nullptr);
  ASSERT_NE(guard, nullptr);
  // The hut has this one material, so the first entry is the wood. The map's key is a plain Item
  // pointer, and the cast relies on every entry being a ClientItem.
  const auto *wood = static_cast<const ClientItem *>(hut->_materials.begin()->first);
  EXPECT_EQ(wood, client().findItem("wood"));
  EXPECT_EQ(wood->name(), "New");
  EXPECT_FALSE(wood->_class->repair.canBeRepaired);
  // In the first directory the ink was only named as a cost. The second one defines it, and the
  // hut's old pointer now leads to a real item.
  EXPECT_EQ(hut->_action->cost, client().findItem("ink"));
  // The guard exists in the first directory alone, but its gear and its consumable show the names
  // given by the second.
  EXPECT_EQ(guard->_gear[Item::BODY].first.item->name(), "New");
  EXPECT_EQ(guard->_tamingConsumable->name(), "New arrow");
  EXPECT_EQ(item("kit")._constructs, client().findObjectType("pet"));
  const ClientRecipe &plank = *client().gameData.recipes.find("plank");
  // Within one load the first recipe of an id would stay. The product is now the arrow instead of
  // the wood, so the recipes were emptied between the two loads.
  EXPECT_EQ(plank.product(), client().findItem("arrow"));
  // Every tooltip builds from what the pointers see.
  for (const auto &entry : client().gameData.items) entry.second.tooltip();
  EXPECT_FALSE(guard->_gear[Item::BODY].first.tooltip().lines().empty());
  EXPECT_FALSE(plank.tooltip(client().gameData.tagNames).lines().empty());
}
