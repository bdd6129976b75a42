/*
 * Supplies stat names as ListBasedFilter's keys; a choice is reported only as its row's id, so
 * valueId() has to tell one stat from another.
 */
#pragma once

#include <string>

#include "client/hud/ListBasedFilter.h"

// Recipes by a stat their product gives.
class StatsFilter : public ListBasedFilter<std::string> {
 public:
  using ListBasedFilter::ListBasedFilter;

  std::string caption() const override { return "Stats"; }
  Recipes matchingRecipes() const override;
  std::set<std::string> recipeValues(const ClientRecipe &recipe) const override;
  std::string valueId(const std::string &value) const override;
  void fillEntry(Element &row, const std::string &value) const override;
};
