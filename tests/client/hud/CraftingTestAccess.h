/*
 * Hands tests direct references and pointers into a Client's crafting and login state. The
 * functions are static and keep nothing themselves, so a change made through a returned reference
 * changes the Client at once, and no returned reference or pointer may be used after that Client
 * is destroyed.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/core/Client.h"
#include "client/data/ItemSlot.h"
#include "client/hud/CraftingWindowFilter.h"

struct CraftingTestAccess {
  /* The index must be below filterCount; at() throws std::out_of_range for a larger one. */
  static CraftingWindowFilter &filter(Client &c, std::size_t i) { return *c._craftingFilters.at(i); }
  static std::size_t filterCount(const Client &c) { return c._craftingFilters.size(); }
  static CraftingWindowFilter *activeFilter(const Client &c) { return c._activeFilter; }
  static ChoiceList *recipeList(const Client &c) { return c._recipeList; }
  static Element *recipeDetails(const Client &c) { return c._recipeDetails; }
  static Element *filterPanel(const Client &c) { return c._filterPanel; }
  static Window *craftingWindow(const Client &c) { return c._craftingWindow; }
  static const ClientRecipe *selectedRecipe(const Client &c) { return c._selectedRecipe; }
  static std::set<std::string> &knownRecipes(Client &c) { return c._knownRecipes; }
  static std::vector<ItemSlot> &inventory(Client &c) { return c._inventory; }
  static NearbyTools &nearbyTools(Client &c) { return c._nearbyTools; }
  static std::string &actionMessage(Client &c) { return c._actionMessage; }
  static void forgetLoggedInPlayer(Client &c) { c.forgetLoggedInPlayer(); }
  static void setLoaded(Client &c, bool loaded) { c._loaded = loaded; }
};
