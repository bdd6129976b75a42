#pragma once

#include <string>

#include "Recipe.h"
#include "client/data/TagNames.h"
#include "client/media/Tooltip.h"

class SoundProfile;

// A crafting recipe as the client shows it. Ordered by id in the game data;
// one made from an id alone serves as a search key.
class ClientRecipe : public Recipe {
 public:
  explicit ClientRecipe(const std::string &id) : Recipe(id) {}

  bool operator<(const ClientRecipe &rhs) const { return id() < rhs.id(); }

  // Built on first use from the recipe and the tags' display names.
  const Tooltip &tooltip(const TagNames &tagNames) const;

  const SoundProfile *_sounds = nullptr;
  std::string _name;
  std::string _category;
  mutable Tooltip _tooltip;  // no lines until first built
};
