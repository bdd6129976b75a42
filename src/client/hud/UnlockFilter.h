#pragma once

#include <set>
#include <string>
#include "client/data/Unlocks.h"
#include "client/hud/ListBasedFilter.h"

// Recipes by the chance that crafting them unlocks something still unknown.
class UnlockFilter : public ListBasedFilter<Unlocks::UnlockChance> {
 public:
  using ListBasedFilter::ListBasedFilter;

  std::string caption() const override { return "Unlocking"; }
  Recipes matchingRecipes() const override;
  // Chances depend on what is already known, so the index is rebuilt whole.
  void rebuildIndex(const std::set<std::string> &knownRecipes);
  std::set<Unlocks::UnlockChance> recipeValues(const ClientRecipe &recipe) const override;
  std::string valueId(const Unlocks::UnlockChance &value) const override;
  void fillEntry(Element &row, const Unlocks::UnlockChance &value) const override;
};
