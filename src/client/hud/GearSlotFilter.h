/*
 * Groups recipes by the gear slot of their product, leaving out products that are not gear. The
 * row id is the slot's decimal number, which matchingRecipes turns back into the enum.
 */
#pragma once

#include <string>
#include "Item.h"
#include "client/hud/ListBasedFilter.h"

// Recipes by their product's gear slot.
class GearSlotFilter : public ListBasedFilter<Item::GearSlot> {
 public:
  using ListBasedFilter::ListBasedFilter;

  std::string caption() const override { return "Gear slot"; }
  Recipes matchingRecipes() const override;
  std::set<Item::GearSlot> recipeValues(const ClientRecipe &recipe) const override;
  std::string valueId(const Item::GearSlot &value) const override;
  void fillEntry(Element &row, const Item::GearSlot &value) const override;
};
