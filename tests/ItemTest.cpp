/*
 * Checks an item's defaults, the level requirement and durability computed from its item level and
 * quality, and the conversions from text to slot and binding. The two compute calls read _ilvl and
 * _quality, so both are set before them.
 */
#include "Item.h"

#include <gtest/gtest.h>

#include "platform/Random.h"

TEST(ItemTest, Defaults) {
  Item item("sword");
  EXPECT_EQ(item._id, "sword");
  EXPECT_EQ(item._gearSlot, Item::NOT_GEAR);
  // The number is checked as well, so that reordering the enum does not go unnoticed.
  EXPECT_EQ(item._gearSlot, 8);
  EXPECT_EQ(item._quality, Item::COMMON);
  EXPECT_EQ(item._binding, Item::NO_BINDING);
  EXPECT_EQ(item._maxHealth, 1);
  EXPECT_EQ(item._weaponRange, 28);
  EXPECT_EQ(item._ammo, nullptr);
  EXPECT_EQ(item._class, nullptr);
  EXPECT_TRUE(item.tags().empty());
}

TEST(ItemTest, DerivedLevelRequirementAndDurability) {
  struct Case {
    int16_t ilvl;
    int32_t quality;
    int16_t lvlReq;
    int32_t maxHealth;
  };
  // The requirement lies below the item level by 5 for quality 1, 10 for quality 2 and 20 for
  // quality 4, but never drops under 0. Durability multiplies the item level by 1.1 for each
  // quality step above 1, adds 3 and rounds: 100 * 1.331 + 3 = 136.1 gives 136.
  const Case cases[] = {
      {3, 1, 0, 6},      // 3 - 5 is below 0
      {20, 5, 0, 32},    // round(20 * 1.4641 + 3)
      {30, 2, 20, 36},   // 30 * 1.1 + 3
      {10, 3, 0, 15},    // round(10 * 1.21 + 3)
      {5, 2, 0, 9},      // 8.5 rounds up
      {100, 4, 80, 136}, // round(100 * 1.331 + 3)
      {50, 1, 45, 53},
      {0, 1, 0, 3},
      {40, 0, 0, 43},    // an unknown quality keeps the old requirement, factor 1
      {40, 9, 0, 43},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "ilvl " << c.ilvl << " quality " << c.quality);
    Item item("x");
    item._ilvl = c.ilvl;
    item._quality = static_cast<Item::Quality>(c.quality);
    item.computeLvlReq();
    item.computeMaxHealth();
    EXPECT_EQ(item._lvlReq, c.lvlReq);
    EXPECT_EQ(item._maxHealth, c.maxHealth);
  }
}

TEST(ItemTest, UnknownQualityKeepsAnEarlierRequirement) {
  Item item("x");
  item._ilvl = 40;
  item.computeLvlReq();
  EXPECT_EQ(item._lvlReq, 35);
  item._quality = static_cast<Item::Quality>(7);
  item.computeLvlReq();
  EXPECT_EQ(item._lvlReq, 35);
}

TEST(ItemTest, GearSlotFromName) {
  // Case is ignored, but a trailing space or an unknown name gives NOT_GEAR.
  const std::pair<const char *, Item::GearSlot> cases[] = {
      {"Head", Item::HEAD},       {"JEWELRY", Item::JEWELRY}, {"body", Item::BODY},
      {"Shoulders", Item::SHOULDERS}, {"hands", Item::HANDS}, {"feet", Item::FEET},
      {"weapon", Item::WEAPON},   {"OffHand", Item::OFFHAND}, {"ring", Item::NOT_GEAR},
      {"", Item::NOT_GEAR},       {"head ", Item::NOT_GEAR},
  };
  for (const auto &[name, slot] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(gearSlotFromName(name), slot);
  }
}

TEST(ItemTest, SetBindingIsExact) {
  const std::pair<const char *, Item::Binding> cases[] = {
      {"pickup", Item::BIND_ON_PICKUP}, {"equip", Item::BIND_ON_EQUIP},
      {"Pickup", Item::BIND_ON_EQUIP},  // unknown: the earlier binding stays
      {"", Item::BIND_ON_EQUIP},
  };
  // One item passes through all rows, so their order matters: the last two expect the binding that
  // "equip" left behind.
  Item item("x");
  for (const auto &[text, binding] : cases) {
    SCOPED_TRACE(text);
    item.setBinding(text);
    EXPECT_EQ(item._binding, binding);
  }
}

TEST(ItemTest, RandomArmourSlotIsAlwaysArmour) {
  platform::seedRuntimeRand(1);
  std::set<Item::GearSlot> seen;
  for (int i = 0; i != 600; ++i) seen.insert(randomArmourSlot());
  // Comparing whole sets checks both directions: no weapon, jewelry or non-gear slot turned up,
  // and each of the six armour slots did.
  EXPECT_EQ(seen, (std::set<Item::GearSlot>{Item::HEAD, Item::BODY, Item::SHOULDERS, Item::HANDS,
                                            Item::FEET, Item::OFFHAND}));
}
