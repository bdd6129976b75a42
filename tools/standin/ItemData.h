#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the stand-in knows of the game data's items and object types: enough
// to decide item requests as the server would.
struct ItemData {
  struct ItemRule {
    std::string name;
    int gearSlot = 8;  // 8: not gear
    std::uint32_t maxHealth = 1;
    bool bindsOnPickup = false, bindsOnEquip = false;
    bool scrappable = false, repairable = false;
    std::string repairCost, repairTool;  // item id and tool tag; either may be empty
    std::vector<std::string> tags;
  };
  struct ObjectRule {
    std::size_t containerSlots = 0;
    std::string restrictedToItem;  // empty: any item
    std::size_t merchantSlots = 0;
    std::vector<std::pair<std::string, std::uint32_t>> materials;
    std::string deconstructs;  // the item it goes back into; empty: none
    bool allowsCustomName = false;
  };

  std::map<std::string, ItemRule> items;
  std::map<std::string, ObjectRule> objectTypes;

  const ItemRule *item(const std::string &id) const;
  const ObjectRule *objectType(const std::string &id) const;
};

// The items, item classes and object types of every XML file of a folder.
ItemData readItemData(const std::string &folder);
