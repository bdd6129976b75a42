/*
 * Checks the item set, which keeps a running total beside its quantities, and the recipe, which
 * uses such a set for its materials. Items are passed by address, so they are declared before the
 * objects that refer to them.
 */
#include "Recipe.h"

#include <gtest/gtest.h>

#include "Item.h"

TEST(ItemSetTest, AddAndSetKeepTheTotal) {
  const Item ore("ore"), wood("wood");
  struct Step {
    bool set;  // else add
    const Item *item;
    uint32_t quantity;
    uint32_t oreAfter, woodAfter, totalAfter;
    std::size_t entries;
  };
  // The steps run on one set, so each expected row builds on the one before. With 5 ore and 4 wood
  // the total is 9; setting ore to 1 takes off 4 and leaves 5.
  const Step steps[] = {
      {false, &ore, 0, 0, 0, 0, 0},   // adding nothing makes no entry
      {true, &ore, 0, 0, 0, 0, 0},    // setting an absent item to 0 too
      {false, &ore, 3, 3, 0, 3, 1},
      {false, &ore, 2, 5, 0, 5, 1},
      {true, &wood, 4, 5, 4, 9, 2},
      {true, &ore, 1, 1, 4, 5, 2},    // down by the difference
      {true, &wood, 10, 1, 10, 11, 2},
      {true, &ore, 0, 0, 10, 10, 1},  // 0 removes the entry
      {false, &wood, 0, 0, 10, 10, 1},
  };
  ItemSet set;
  int n = 0;
  for (const Step &s : steps) {
    SCOPED_TRACE(n++);
    if (s.set)
      set.set(s.item, s.quantity);
    else
      set.add(s.item, s.quantity);
    EXPECT_EQ(set.quantity(&ore), s.oreAfter);
    EXPECT_EQ(set.quantity(&wood), s.woodAfter);
    EXPECT_EQ(set.totalQuantity(), s.totalAfter);
    EXPECT_EQ(set.size(), s.entries);
  }
}

TEST(RecipeTest, DefaultsMaterialsAndTools) {
  const Item plank("plank"), nail("nail"), table("table");
  Recipe recipe("table");
  EXPECT_EQ(recipe.id(), "table");
  EXPECT_EQ(recipe.product(), nullptr);
  EXPECT_EQ(recipe.quantity(), 1);
  EXPECT_TRUE(recipe.materials().isEmpty());
  EXPECT_TRUE(recipe.tools().empty());

  recipe.product(&table);
  recipe.quantity(2);
  recipe.addMaterial(&plank, 4);
  recipe.addMaterial(&nail, 0);  // a material of quantity 0 is not listed
  // Adding a material again raises its quantity: 4 and 1 make 5 planks, and with 6 nails the total
  // is 11.
  recipe.addMaterial(&plank, 1);
  recipe.addMaterial(&nail, 6);
  recipe.addTool("saw");
  recipe.addTool("hammer");
  recipe.addTool("saw");

  EXPECT_EQ(recipe.product(), &table);
  EXPECT_EQ(recipe.quantity(), 2);
  EXPECT_EQ(recipe.materials().quantity(&plank), 5u);
  EXPECT_EQ(recipe.materials().quantity(&nail), 6u);
  EXPECT_EQ(recipe.materials().totalQuantity(), 11u);
  // Tools form a set, so the second saw disappears.
  EXPECT_EQ(recipe.tools(), (std::set<std::string>{"hammer", "saw"}));
}
