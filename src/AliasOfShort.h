#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// A 16-bit fixed-point combat statistic. The derived types say how the stored
// number reads; those shown in the gear window keep their text ready, since
// labels bind to it and must never see a stale value.
class AliasOfShort {
 public:
  explicit AliasOfShort(int16_t value = 0) : _value(value) {}
  virtual ~AliasOfShort() = default;
  AliasOfShort(const AliasOfShort &) = default;
  AliasOfShort &operator=(const AliasOfShort &) = default;

  int16_t value() const { return _value; }
  // Every change goes through here (or calls updateDisplay() itself).
  void setValue(int16_t value) {
    _value = value;
    updateDisplay();
  }
  virtual void updateDisplay() {}

 protected:
  int16_t _value;
};

// Whole points: armour and the four resistances.
class ArmourClass : public AliasOfShort {
 public:
  explicit ArmourClass(int16_t value = 0) : AliasOfShort(value) {}
};

// Hundredths of a percent: 1234 is 12.34%.
class BasisPoints : public AliasOfShort {
 public:
  explicit BasisPoints(int16_t value = 0) : AliasOfShort(value) { BasisPoints::updateDisplay(); }

  void updateDisplay() override;
  const std::string &display() const { return _display; }
  // Trailing zeros of the fraction dropped: 12%, 12.5%, 12.05%.
  std::string toShortString() const;

 private:
  std::string _display;
};

// Hundredths of a unit: 1234 is 12.34.
class Hundredths : public AliasOfShort {
 public:
  explicit Hundredths(int16_t value = 0) : AliasOfShort(value) { Hundredths::updateDisplay(); }

  void updateDisplay() override;
  const std::string &display() const { return _display; }
  // Truncated; nothing below zero.
  int wholeUnits() const;

 private:
  std::string _display;
};

// Hundredths of a point per second: 250 is 2.5 per second.
class Regen : public AliasOfShort {
 public:
  explicit Regen(int16_t value = 0) : AliasOfShort(value) {}

  // "+2" for 250; whole points only, so small values show as "+0" or "0".
  std::string toSignedString() const;
};

// Reads a 16-bit number; junk or an out-of-range number leaves the value as
// it was. The display is rebuilt either way.
std::istream &operator>>(std::istream &in, AliasOfShort &alias);
// The raw 16-bit number in decimal (what goes on the wire).
std::ostream &operator<<(std::ostream &out, const AliasOfShort &alias);
