#pragma once

#include <set>
#include <string>

#include "client/hud/CraftingWindowFilter.h"

// Recipes the player can craft now: materials in the inventory, and tools in
// reach when asked.
class ReadyFilter : public CraftingWindowFilter {
 public:
  using CraftingWindowFilter::CraftingWindowFilter;

  std::string caption() const override { return "Ready now"; }
  void indexRecipe(const ClientRecipe &recipe) override { _recipes.insert(&recipe); }
  void populatePanel(Element &panel) override;
  Recipes matchingRecipes() const override;
  void clearIndex() override { _recipes.clear(); }
  void forgetPanel() override {}

  // Kept between uses of the filter.
  bool _needTools = false;
  bool _needMaterials = true;

 private:
  bool hasMaterials(const ClientRecipe &recipe) const;
  bool hasTools(const ClientRecipe &recipe) const;

  Recipes _recipes;
};
