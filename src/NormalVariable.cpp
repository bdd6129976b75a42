/*
 * Draws normal variates from one shared engine, so the order of generate() calls across all
 * variables decides which values each gets.
 */
#include "NormalVariable.h"

#include <cmath>

std::mt19937 &randomEngine() {
  static std::mt19937 engine;  // default seed 5489
  return engine;
}

NormalVariable::NormalVariable(double mean, double sd)
    : _constant(sd == 0), _mean(mean), _sd(std::fabs(sd)) {
  makeDistribution();
}

NormalVariable::NormalVariable(const NormalVariable &other)
    : _constant(other._constant), _mean(other._mean), _sd(other._sd) {
  makeDistribution();
}

NormalVariable &NormalVariable::operator=(const NormalVariable &other) {
  if (this == &other) return *this;
  // Without this, assigning from a constant would keep the old distribution allocated, since
  // makeDistribution() then does nothing.
  _distribution.reset();
  _constant = other._constant;
  _mean = other._mean;
  _sd = other._sd;
  makeDistribution();
  return *this;
}

NormalVariable::~NormalVariable() = default;

void NormalVariable::makeDistribution() {
  // std::normal_distribution requires a deviation above 0, so a constant's pointer stays null.
  if (!_constant) _distribution = std::make_unique<std::normal_distribution<double>>(_mean, _sd);
}

double NormalVariable::generate() {
  // Returns before the null pointer is dereferenced, and leaves the engine's sequence unadvanced.
  if (_constant) return _mean;
  return (*_distribution)(randomEngine());
}
