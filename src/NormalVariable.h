#pragma once

#include <memory>
#include <random>

// The engine behind every NormalVariable; default seed, never reseeded, so
// the draws repeat from run to run. Main thread only.
std::mt19937 &randomEngine();

// A random quantity with a mean and a standard deviation; a deviation of 0
// makes it a constant.
class NormalVariable {
 public:
  // A negative deviation is taken as its absolute value.
  NormalVariable(double mean, double sd);
  // Copies get a distribution of their own: no cached draw is shared.
  NormalVariable(const NormalVariable &other);
  NormalVariable &operator=(const NormalVariable &other);
  ~NormalVariable();

  // The mean when constant, else one draw.
  double generate();

  double mean() const { return _mean; }
  double sd() const { return _sd; }
  bool isConstant() const { return _constant; }

 private:
  void makeDistribution();

  bool _constant = true;
  double _mean = 0;
  double _sd = 0;
  std::unique_ptr<std::normal_distribution<double>> _distribution;
};
