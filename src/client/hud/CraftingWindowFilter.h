#pragma once

#include <set>
#include <string>

class Client;
class ClientRecipe;
class Element;

// One way of narrowing the crafting window's recipe list: it keeps its own
// index of the known recipes, fills the configuration panel with its
// controls and answers which recipes pass them.
class CraftingWindowFilter {
 public:
  using Recipes = std::set<const ClientRecipe *>;

  explicit CraftingWindowFilter(Client *client = nullptr) : _client(client) {}
  virtual ~CraftingWindowFilter() = default;

  virtual std::string caption() const = 0;
  virtual void indexRecipe(const ClientRecipe &recipe) = 0;
  virtual void populatePanel(Element &panel) = 0;
  virtual Recipes matchingRecipes() const = 0;
  // Forgets every indexed recipe (the next account starts afresh).
  virtual void clearIndex() = 0;
  // The panel's controls are gone (another filter was chosen).
  virtual void forgetPanel() = 0;

 protected:
  Client *_client;
};
