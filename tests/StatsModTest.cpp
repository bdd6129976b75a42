/*
 * Checks how a set of stat bonuses is read from XML attributes and turned into description lines,
 * effect text and a set of stat names. Composite stats live in the global map compositeStats, and
 * both reading and describing depend on it, so a composite must be defined before an element that
 * names it is read. Most cases go through readStats, which wraps the attributes in a small
 * document; the weapon fields are set directly.
 */
#include "StatsMod.h"

#include <gtest/gtest.h>

#include "CompositeStat.h"
#include "XmlReader.h"

namespace {
// Empties the global map before and after each test, so that no composite leaks from one to
// another.
class StatsModTest : public ::testing::Test {
 protected:
  void SetUp() override { compositeStats.clear(); }
  void TearDown() override { compositeStats.clear(); }

  // Reads `<stats .../>` with the given attributes from inside an item.
  static StatsMod readStats(const std::string &attributes) {
    XmlReader reader("<item><stats " + attributes + "/></item>", false);
    StatsMod stats;
    EXPECT_TRUE(readStatsMod("stats", reader.elements("item").front(), stats));
    return stats;
  }

  // Can be called twice for one id. Without statsXml it sets just the name and keeps any stats
  // already there, which lets two composites refer to each other.
  static void defineComposite(const std::string &id, const std::string &name,
                              const std::string &statsXml = "") {
    // The entry must exist before its stats are read, or a composite that names itself would not
    // be found.
    compositeStats[id].name = name;
    if (!statsXml.empty()) compositeStats[id].stats = readStats(statsXml);
  }
};

using Lines = std::vector<std::string>;
}  // namespace

TEST_F(StatsModTest, ReadsEachUnitAndDescribesIt) {
  defineComposite("might", "Might");
  struct Case {
    const char *attributes;
    Lines lines;
  };
  // Whole-point values lose their fraction towards zero: hps 250 gives 2, hps 50 gives 0, eps -250
  // gives -2 and blockValue 199 gives 1. A negative energy or gatherBonus gives no line, while a
  // negative armour does and keeps the plus in front of it. critResist turns its sign round,
  // because it lowers a chance. When both spellings are present, the value under armour is kept.
  const Case cases[] = {
      {"", {}},
      {"armor='5'", {"+5 armour"}},
      {"armor='5' armour='7'", {"+7 armour"}},
      {"armour='-3'", {"+-3 armour"}},
      {"health='20' energy='-5'", {"+20 max health"}},
      {"energy='15'", {"+15 max energy"}},
      // Regeneration in hundredths per second, shown as whole points.
      {"hps='250'", {"+2 health per second"}},
      {"hps='50'", {"+0 health per second"}},
      {"eps='-250'", {"-2 energy per second"}},
      // Chances in basis points, short form.
      {"hit='1250'", {"+12.5% hit chance"}},
      {"crit='1205'", {"+12.05% crit chance"}},
      {"critResist='100'", {"-1% chance to be crit"}},
      {"dodge='5'", {"+0.05% dodge chance"}},
      {"block='1000'", {"+10% block chance"}},
      // Block value in hundredths, shown as whole units.
      {"blockValue='199'", {"+1 block value"}},
      // Damage bonuses keep two decimals.
      {"magicDamage='1234'", {"+12.34% magic damage"}},
      {"physicalDamage='-50'", {"+-0.50% physical damage"}},
      {"healing='1200'", {"+12.00% healing-spell amount"}},
      {"waterResist='1' fireResist='2' earthResist='3' airResist='4'",
       {"+4 air resistance", "+3 earth resistance", "+2 fire resistance", "+1 water resistance"}},
      {"gatherBonus='10'", {"+10% chance to gather double"}},
      {"gatherBonus='-10'", {}},
      {"followerLimit='2'", {"+2 max. following pets"}},
      // Speed is a multiplier.
      {"speed='1.1'", {"+10% run speed"}},
      {"speed='0.75'", {"+-25% run speed"}},
      {"unlockBonus='500'", {}},
      // Composite stats come first, named in lower case.
      {"might='3'", {"+3 might"}},
      {"might='-2' armor='1'", {"-2 might", "+1 armour"}},
      {"might='0'", {"0 might"}},
      {"health='12abc'", {"+12 max health"}},
  };
  // Whole vectors are compared, so order counts too: the four resistances come out as air, earth,
  // fire, water although the attributes are given the other way round.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.attributes);
    EXPECT_EQ(readStats(c.attributes).descriptionLines(), c.lines);
  }
}

TEST_F(StatsModTest, ReadValuesKeepTheirUnits) {
  defineComposite("might", "Might");
  defineComposite("wit", "Wit");
  StatsMod stats = readStats(
      "hit='1234' blockValue='150' speed='1.25' gatherBonus='15' stuns='1' might='3'");
  // value returns the stored hundredths and display always shows two decimals here, so 150 reads
  // as 1.50 where a description line would show a whole 1.
  EXPECT_EQ(stats.hit.value(), 1234);
  EXPECT_EQ(stats.hit.display(), "12.34%");
  EXPECT_EQ(stats.blockValue.value(), 150);
  EXPECT_EQ(stats.blockValue.display(), "1.50");
  EXPECT_DOUBLE_EQ(stats.speed, 1.25);
  EXPECT_EQ(stats.gatherBonus, 15);
  EXPECT_TRUE(stats.stuns);
  // Only the composites named in the element are stored.
  EXPECT_EQ(stats.composites, (std::map<std::string, int32_t>{{"might", 3}}));
}

TEST_F(StatsModTest, StunsNeedsANonZeroNumber) {
  // The attribute is read as a number, and text without one counts as 0, so even a plain yes does
  // not stun.
  const std::pair<const char *, bool> cases[] = {
      {"", false}, {"stuns='1'", true}, {"stuns='2'", true}, {"stuns='0'", false},
      {"stuns='abc'", false}, {"stuns='yes'", false},
  };
  for (const auto &[attributes, stuns] : cases) {
    SCOPED_TRACE(attributes);
    EXPECT_EQ(readStats(attributes).stuns, stuns);
  }
}

TEST_F(StatsModTest, MissingChildLeavesTheRecordAndEmptyChildResetsIt) {
  XmlReader reader("<a><other health='9'/></a><b><stats/></b>", false);
  StatsMod stats;
  stats.health = 40;
  stats.speed = 2.0;
  stats.composites["x"] = 1;

  // The element has a child, but not one called stats, so the call reports false and leaves the
  // record alone. A null parent is treated the same way.
  EXPECT_FALSE(readStatsMod("stats", reader.elements("a").front(), stats));
  EXPECT_EQ(stats.health, 40);
  EXPECT_FALSE(readStatsMod("stats", nullptr, stats));
  EXPECT_EQ(stats.health, 40);

  // A child without attributes still counts as found and puts the record back to its defaults.
  // Speed goes back to 1 and not 0, because it is a multiplier.
  EXPECT_TRUE(readStatsMod("stats", reader.elements("b").front(), stats));
  EXPECT_EQ(stats.health, 0);
  EXPECT_DOUBLE_EQ(stats.speed, 1.0);
  EXPECT_TRUE(stats.composites.empty());
  EXPECT_EQ(stats.hit.display(), "0.00%");
}

TEST_F(StatsModTest, WeaponLines) {
  struct Case {
    uint32_t damage;
    uint32_t attackTime;
    const char *school;
    Lines lines;
  };
  // The attack time is in milliseconds: 12 damage every 2.5 seconds is 4.80 per second, and 7
  // every 3 seconds is 2.33. A time of 0 leaves out both the speed line and the rate, which could
  // not be divided. Damage of 0 leaves out the damage line, and a physical school is not named.
  const Case cases[] = {
      {12, 2500, "physical", {"2.5s speed", "12 damage (4.80 per second)"}},
      {12, 2500, "fire", {"2.5s speed", "12 Fire damage (4.80 per second)"}},
      {12, 0, "water", {"12 Water damage"}},
      {0, 1000, "physical", {"1.0s speed"}},
      {7, 3000, "physical", {"3.0s speed", "7 damage (2.33 per second)"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.damage);
    StatsMod stats;
    stats.weaponDamage = c.damage;
    stats.attackTime = c.attackTime;
    stats.weaponSchool = DamageSchool(c.school);
    EXPECT_EQ(stats.descriptionLines(), c.lines);
  }
}

TEST_F(StatsModTest, WeaponLinesFollowCompositesAndPrecedeBonuses) {
  defineComposite("might", "Might");
  StatsMod stats = readStats("might='1' armor='2'");
  // No attack time is set, so the damage stands alone without a rate.
  stats.weaponDamage = 5;
  EXPECT_EQ(stats.descriptionLines(), (Lines{"+1 might", "5 damage", "+2 armour"}));
}

TEST_F(StatsModTest, UnknownCompositeHasAnEmptyName) {
  StatsMod stats;
  // This id has no entry in compositeStats, so the line ends after the amount and the space.
  stats.composites["gone"] = 2;
  EXPECT_EQ(stats.descriptionLines(), (Lines{"+2 "}));
}

TEST_F(StatsModTest, EffectText) {
  // The description lines are joined with commas between two fixed pieces of text; with no lines
  // the two spaces meet. A stun replaces the whole text, and the armour bonus is not mentioned.
  EXPECT_EQ(StatsMod().effectText(), "Grant  to ");
  EXPECT_EQ(readStats("armor='5' health='20'").effectText(), "Grant +5 armour, +20 max health to ");
  EXPECT_EQ(readStats("stuns='1' armor='5'").effectText(), "Stun ");
}

TEST_F(StatsModTest, StatNamesOfFields) {
  using Names = std::set<std::string>;
  struct Case {
    const char *attributes;
    Names names;
  };
  // A name does not always need a positive amount: armour and hps count at -1, while health,
  // energy, gatherBonus and followerLimit must be above 0. For speed the neutral value is 1, so
  // 0.9 counts as a change.
  const Case cases[] = {
      {"", {}},
      {"armour='-1'", {"Armour"}},
      {"health='-1' energy='0' gatherBonus='-1' followerLimit='-1'", {}},
      {"health='1' energy='1' gatherBonus='1' followerLimit='1'",
       {"Health", "Energy", "Gathering bonus", "Follower limit"}},
      {"hps='-1' eps='1' hit='1' crit='1' critResist='1' dodge='1' block='1' blockValue='1'",
       {"Health regen", "Energy regen", "Hit chance", "Crit chance", "Crit resistance",
        "Dodge chance", "Block chance", "Block value"}},
      {"magicDamage='1' physicalDamage='1' healing='1'",
       {"Magic damage", "Physical damage", "Healing-spell amount"}},
      {"airResist='1' earthResist='1' fireResist='1' waterResist='1'",
       {"Air resistance", "Earth resistance", "Fire resistance", "Water resistance"}},
      {"speed='0.9'", {"Run speed"}},
      {"unlockBonus='100'", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.attributes);
    EXPECT_EQ(readStats(c.attributes).statNames(), c.names);
  }
}

TEST_F(StatsModTest, StatNamesFollowCompositesWhateverTheAmount) {
  defineComposite("inner", "Inner", "dodge='100'");
  defineComposite("outer", "Outer", "armor='1' inner='1'");
  // An amount of 0 still names the composite and everything beneath it: outer brings Armour and
  // inner, and inner brings Dodge chance. Defining inner first lets outer pick it up when its own
  // stats are read.
  StatsMod stats = readStats("outer='0' health='5'");
  EXPECT_EQ(stats.statNames(),
            (std::set<std::string>{"Outer", "Inner", "Dodge chance", "Armour", "Health"}));
}

TEST_F(StatsModTest, CyclicCompositesAreEachVisitedOnce) {
  // Both are defined before their stats are read, so each can name the other.
  defineComposite("self", "Self");
  defineComposite("ping", "Ping");
  defineComposite("pong", "Pong");
  // These calls fill in stats for entries that already exist.
  defineComposite("self", "Self", "self='1' hit='1'");
  defineComposite("ping", "Ping", "pong='1' dodge='1'");
  defineComposite("pong", "Pong", "ping='1' block='1'");

  EXPECT_EQ(readStats("self='1'").statNames(), (std::set<std::string>{"Self", "Hit chance"}));
  // The walk goes from ping to pong, meets ping again and stops there. Without a record of visited
  // ids it would go round for ever.
  EXPECT_EQ(readStats("ping='2'").statNames(),
            (std::set<std::string>{"Ping", "Pong", "Dodge chance", "Block chance"}));
}

TEST_F(StatsModTest, CopiesCarryEveryField) {
  defineComposite("might", "Might");
  StatsMod original = readStats("hit='1250' blockValue='305' speed='1.5' might='4'");
  original.weaponSchool = DamageSchool("air");
  StatsMod copy = original;
  StatsMod assigned;
  assigned = original;
  for (const StatsMod *stats : {&copy, &assigned}) {
    // Equal lines are not enough, since a description drops the fraction of the block value: 305
    // shows there as 3. The checks on display compare the stored hundredths as well.
    EXPECT_EQ(stats->descriptionLines(), original.descriptionLines());
    EXPECT_EQ(stats->hit.display(), "12.50%");
    EXPECT_EQ(stats->blockValue.display(), "3.05");
    EXPECT_EQ(stats->weaponSchool.name(), "air");
  }
}
