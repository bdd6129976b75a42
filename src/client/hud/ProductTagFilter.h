/*
 * Supplies string keys to ListBasedFilter, which files a recipe under each tag recipeValues()
 * returns and lists a tag once, however many recipes share it, in string order.
 */
#pragma once

#include <string>

#include "client/hud/ListBasedFilter.h"

// Recipes by a tag of their product.
class ProductTagFilter : public ListBasedFilter<std::string> {
 public:
  using ListBasedFilter::ListBasedFilter;

  std::string caption() const override { return "Item tag"; }
  Recipes matchingRecipes() const override;
  std::set<std::string> recipeValues(const ClientRecipe &recipe) const override;
  int entryHeight() const override { return 16; }
  std::string valueId(const std::string &value) const override;
  void fillEntry(Element &row, const std::string &value) const override;
};
