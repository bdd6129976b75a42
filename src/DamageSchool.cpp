/*
 * Converts damage schools to and from text: a lower-case name for data and a capitalised one for
 * display. Each direction falls back to physical instead of reporting an error.
 */
#include "DamageSchool.h"

#include <map>

DamageSchool::DamageSchool(const std::string &name) : _type(PHYSICAL) {
  static const std::map<std::string, Type> byName = {
      {"", PHYSICAL}, {"physical", PHYSICAL}, {"air", AIR},
      {"earth", EARTH}, {"fire", FIRE},       {"water", WATER}};
  const auto it = byName.find(name);
  // A miss keeps the PHYSICAL set in the initialiser. "Fire" misses as well, so displayName()
  // texts are not input for this constructor.
  if (it != byName.end()) _type = it->second;
}

std::string DamageSchool::name() const {
  switch (_type) {
    case AIR: return "air";
    case EARTH: return "earth";
    case FIRE: return "fire";
    case WATER: return "water";
    default: return "physical";
  }
}

std::string DamageSchool::displayName() const {
  switch (_type) {
    case AIR: return "Air";
    case EARTH: return "Earth";
    case FIRE: return "Fire";
    case WATER: return "Water";
    default: return "Physical";
  }
}
