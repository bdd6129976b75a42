/*
 * Turns stored hundredths into text and moves the raw number through streams. split() separates
 * sign, whole part and fraction, and both the fixed two-digit form and the shortened one are built
 * from its result.
 */
#include "AliasOfShort.h"

#include <cstdlib>
#include <istream>
#include <ostream>

namespace {
// The sign is kept apart because a whole part of 0 cannot carry it: -50 splits into true, 0, 50
// and reads "-0.50".
struct Parts {
  bool negative;
  int whole;
  int fraction;
};

// Work in int: -32768 has no positive 16-bit counterpart.
Parts split(int16_t value) {
  const int v = value;
  const int magnitude = std::abs(v);
  return {v < 0, magnitude / 100, magnitude % 100};
}

// Expects 0 to 99; 5 becomes "05", without which 12.05 would read as 12.5.
std::string twoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string decimalForm(int16_t value) {
  const Parts p = split(value);
  return (p.negative ? "-" : "") + std::to_string(p.whole) + "." + twoDigits(p.fraction);
}
}  // namespace

void BasisPoints::updateDisplay() { _display = decimalForm(_value) + "%"; }

std::string BasisPoints::toShortString() const {
  const Parts p = split(_value);
  std::string text = (p.negative ? "-" : "") + std::to_string(p.whole);
  if (p.fraction != 0) {
    text += ".";
    text += p.fraction % 10 == 0 ? std::to_string(p.fraction / 10) : twoDigits(p.fraction);
  }
  return text + "%";
}

void Hundredths::updateDisplay() { _display = decimalForm(_value); }

int Hundredths::wholeUnits() const { return _value > 0 ? _value / 100 : 0; }

std::string Regen::toSignedString() const {
  // Division truncates towards zero, so -50 gives "0" without a sign.
  return (_value > 0 ? "+" : "") + std::to_string(_value / 100);
}

std::istream &operator>>(std::istream &in, AliasOfShort &alias) {
  // Extracting straight into the member would zero it on failure.
  int16_t read = 0;
  if (in >> read)
    alias.setValue(read);
  else
    alias.updateDisplay();
  return in;
}

std::ostream &operator<<(std::ostream &out, const AliasOfShort &alias) {
  return out << alias.value();
}
