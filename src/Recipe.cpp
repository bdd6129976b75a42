/*
 * Starts a recipe from its id alone; the rest is added afterwards.
 */
#include "Recipe.h"

Recipe::Recipe(const std::string &id) : _id(id) {}
