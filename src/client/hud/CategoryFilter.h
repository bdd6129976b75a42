/*
 * Groups recipes by category text, which serves as index value, row id and row label alike. A
 * recipe without a category is filed under a placeholder name.
 */
#pragma once

#include <string>

#include "client/hud/ListBasedFilter.h"

// Recipes by category.
class CategoryFilter : public ListBasedFilter<std::string> {
 public:
  using ListBasedFilter::ListBasedFilter;

  std::string caption() const override { return "Category"; }
  Recipes matchingRecipes() const override;
  std::set<std::string> recipeValues(const ClientRecipe &recipe) const override;
  std::string valueId(const std::string &value) const override;
  void fillEntry(Element &row, const std::string &value) const override;
};
