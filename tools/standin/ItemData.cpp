/*
 * Builds lookup tables of items and object types from the XML files of a folder. Item classes and
 * each item's class name are gathered in local maps while the files are read, and joined to the
 * items once the last file is done. The finished ItemData is then queried through item() and
 * objectType(), which give null for an unknown id.
 */
#include "ItemData.h"

#include <map>

#include "Item.h"
#include "XmlFiles.h"
#include "XmlReader.h"

const ItemData::ItemRule *ItemData::item(const std::string &id) const {
  const auto it = items.find(id);
  return it == items.end() ? nullptr : &it->second;
}

const ItemData::ObjectRule *ItemData::objectType(const std::string &id) const {
  const auto it = objectTypes.find(id);
  return it == objectTypes.end() ? nullptr : &it->second;
}

namespace {
// What a class lends to its items. It lives only while the data is read; the values are copied
// into each ItemRule at the end.
struct ClassRule {
  bool scrappable = false, repairable = false;
  std::string cost, tool;
};
}  // namespace

ItemData readItemData(const std::string &folder) {
  ItemData data;
  std::map<std::string, ClassRule> classes;
  std::map<std::string, std::string> classOfItem;
  for (const std::string &file : findXmlFiles(folder, "")) {
    const XmlReader xml(file);
    // A file that can't be read is passed over, and the others still count.
    if (!xml) continue;
    for (const TiXmlElement *elem : xml.elements("itemClass")) {
      std::string id;
      if (!readAttribute(elem, "id", id)) continue;
      // An id met again reuses its entry, so a class may be spread over several elements.
      ClassRule &rule = classes[id];
      if (const TiXmlElement *repair = firstChildElement("canBeRepaired", elem)) {
        rule.repairable = true;
        readAttribute(repair, "cost", rule.cost);
        readAttribute(repair, "tool", rule.tool);
      }
      rule.scrappable = firstChildElement("canBeScrapped", elem) != nullptr;
    }
    for (const TiXmlElement *elem : xml.elements("item")) {
      std::string id;
      if (!readAttribute(elem, "id", id) || id.empty()) continue;
      // An item met again shares its rule too: tags are added to those already there.
      ItemData::ItemRule &rule = data.items[id];
      readAttribute(elem, "name", rule.name);
      // A temporary Item works out the maximum health, so slot, level and quality must be set
      // before computeMaxHealth() is called.
      Item item(id);
      std::string text;
      if (readAttribute(elem, "gearSlot", text)) item._gearSlot = gearSlotFromName(text);
      rule.gearSlot = item._gearSlot;
      readAttribute(elem, "ilvl", item._ilvl);
      int32_t quality = Item::COMMON;
      // A quality outside the range from COMMON to LEGENDARY is ignored, which also keeps the cast
      // within the enum.
      if (readAttribute(elem, "quality", quality) && quality >= Item::COMMON && quality <= Item::LEGENDARY)
        item._quality = static_cast<Item::Quality>(quality);
      item.computeMaxHealth();
      // At least 1: a computed 0 or a negative value becomes 1 before the unsigned cast, which
      // would turn -1 into 4294967295.
      rule.maxHealth = static_cast<std::uint32_t>(item._maxHealth > 0 ? item._maxHealth : 1);
      if (readAttribute(elem, "bind", text)) {
        rule.bindsOnPickup = text == "pickup";
        rule.bindsOnEquip = text == "equip";
      }
      // Only the class name is noted here, as the class itself may stand in a file read later.
      if (readAttribute(elem, "class", text)) classOfItem[id] = text;
      for (const TiXmlElement *tag : childElements(elem, "tag"))
        if (readAttribute(tag, "name", text)) rule.tags.push_back(text);
    }
    for (const TiXmlElement *elem : xml.elements("objectType")) {
      std::string id;
      if (!readAttribute(elem, "id", id) || id.empty()) continue;
      ItemData::ObjectRule &rule = data.objectTypes[id];
      if (const TiXmlElement *container = firstChildElement("container", elem)) {
        uint32_t slots = 0;
        readAttribute(container, "slots", slots);
        rule.containerSlots = slots;
        readAttribute(container, "restrictedToItem", rule.restrictedToItem);
      }
      uint32_t merchantSlots = 0;
      readAttribute(elem, "merchantSlots", merchantSlots);
      rule.merchantSlots = merchantSlots;
      for (const TiXmlElement *material : childElements(elem, "material")) {
        std::string item;
        // The count starts at 1, the amount for a material that gives no quantity.
        uint32_t quantity = 1;
        readAttribute(material, "quantity", quantity);
        if (readAttribute(material, "id", item)) rule.materials.emplace_back(item, quantity);
      }
      readAttribute(elem, "deconstructs", rule.deconstructs);
      readAttribute(elem, "allowsCustomName", rule.allowsCustomName);
    }
  }
  // Runs after the last file, so the order of files and elements doesn't matter. An item without a
  // class, or with an unknown one, stays neither scrappable nor repairable.
  for (auto &[id, rule] : data.items) {
    const auto cls = classOfItem.find(id);
    if (cls == classOfItem.end()) continue;
    const auto found = classes.find(cls->second);
    if (found == classes.end()) continue;
    rule.scrappable = found->second.scrappable;
    rule.repairable = found->second.repairable;
    rule.repairCost = found->second.cost;
    rule.repairTool = found->second.tool;
  }
  return data;
}
