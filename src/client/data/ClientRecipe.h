#pragma once

#include <string>

#include "Recipe.h"
#include "client/media/Tooltip.h"

class SoundProfile;

// A crafting recipe as the client shows it. Ordered by id in the game data;
// one made from an id alone serves as a search key.
class ClientRecipe : public Recipe {
 public:
  explicit ClientRecipe(const std::string &id) : Recipe(id) {}

  bool operator<(const ClientRecipe &rhs) const { return id() < rhs.id(); }

  const SoundProfile *_sounds = nullptr;
  std::string _name;
  std::string _category;
  Tooltip _tooltip;  // no lines until first built
};
