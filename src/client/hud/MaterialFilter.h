/*
 * Turns materials into the keys of ListBasedFilter's index: the base files a recipe under each
 * value of recipeValues(), so one with several materials is found under each, then asks valueId()
 * and fillEntry() for one row per distinct key.
 */
#pragma once

#include <string>
#include "client/hud/ClientItemAlphabetical.h"
#include "client/hud/ListBasedFilter.h"

// Recipes by material; items of one name are one entry.
class MaterialFilter : public ListBasedFilter<ClientItemAlphabetical> {
 public:
  using ListBasedFilter::ListBasedFilter;

  std::string caption() const override { return "Material"; }
  Recipes matchingRecipes() const override;
  std::set<ClientItemAlphabetical> recipeValues(const ClientRecipe &recipe) const override;
  int entryHeight() const override { return 16; }
  std::string valueId(const ClientItemAlphabetical &value) const override;
  void fillEntry(Element &row, const ClientItemAlphabetical &value) const override;
};
