/*
 * Supplies Item::Quality keys to ListBasedFilter, whose multimap sorts the rows by ascending
 * quality and shows just those qualities that some indexed recipe has.
 */
#pragma once

#include <string>
#include "Item.h"
#include "client/hud/ListBasedFilter.h"

// Recipes by their product's quality.
class QualityFilter : public ListBasedFilter<Item::Quality> {
 public:
  using ListBasedFilter::ListBasedFilter;

  std::string caption() const override { return "Quality"; }
  Recipes matchingRecipes() const override;
  std::set<Item::Quality> recipeValues(const ClientRecipe &recipe) const override;
  std::string valueId(const Item::Quality &value) const override;
  void fillEntry(Element &row, const Item::Quality &value) const override;
};
