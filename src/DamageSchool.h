#pragma once

#include <cstdint>
#include <string>

// The five damage schools.
class DamageSchool {
 public:
  enum Type : uint32_t { PHYSICAL = 0, AIR = 1, EARTH = 2, FIRE = 3, WATER = 4 };

  DamageSchool(Type type = PHYSICAL) : _type(type) {}
  // Exact, case-sensitive; an unknown name (or "") is physical.
  explicit DamageSchool(const std::string &name);

  operator Type() const { return _type; }

  // "physical", "air", ...; an unknown value reads as physical.
  std::string name() const;
  // "Physical", "Air", ...; an unknown value reads as physical.
  std::string displayName() const;

 private:
  Type _type;
};
