#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "ItemSet.h"

class Item;

// The shared part of a crafting recipe.
class Recipe {
 public:
  explicit Recipe(const std::string &id);

  const std::string &id() const { return _id; }

  const ItemSet &materials() const { return _materials; }
  void addMaterial(const Item *item, uint32_t quantity) { _materials.add(item, quantity); }

  // Tags that must be among the crafter's tools.
  const std::set<std::string> &tools() const { return _tools; }
  void addTool(const std::string &tag) { _tools.insert(tag); }

  const Item *product() const { return _product; }
  void product(const Item *item) { _product = item; }

  int32_t quantity() const { return _quantity; }
  void quantity(int32_t n) { _quantity = n; }

 private:
  std::string _id;
  ItemSet _materials;
  std::set<std::string> _tools;
  const Item *_product = nullptr;  // borrowed from the game data
  int32_t _quantity = 1;
};
