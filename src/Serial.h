#pragma once

#include <cstdint>
#include <iosfwd>

// The server's number of an object, NPC or dropped item. As a container
// serial, 0 is the player's inventory and 1 the player's gear.
class Serial {
 public:
  static constexpr uint32_t INVENTORY = 0;
  static constexpr uint32_t GEAR = 1;
  static constexpr uint32_t UNINITIALISED = 2;

  Serial() = default;
  explicit Serial(uint32_t value) : _value(value) {}

  uint32_t value() const { return _value; }
  bool isInitialised() const { return _value != UNINITIALISED; }

  bool operator==(const Serial &rhs) const { return _value == rhs._value; }
  bool operator!=(const Serial &rhs) const { return _value != rhs._value; }
  bool operator<(const Serial &rhs) const { return _value < rhs._value; }

 private:
  uint32_t _value = UNINITIALISED;
};

// Unsigned decimal; a failed read leaves the serial as it was.
std::istream &operator>>(std::istream &in, Serial &serial);
std::ostream &operator<<(std::ostream &out, const Serial &serial);
