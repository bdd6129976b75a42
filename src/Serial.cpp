/*
 * Streams a serial as its plain number, assigning the target only once the read has succeeded.
 */
#include "Serial.h"

#include <istream>
#include <ostream>

std::istream &operator>>(std::istream &in, Serial &serial) {
  uint32_t read = 0;
  if (in >> read) serial = Serial(read);
  return in;
}

std::ostream &operator<<(std::ostream &out, const Serial &serial) {
  return out << serial.value();
}
