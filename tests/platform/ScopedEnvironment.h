/*
 * Guards a test's changes to the environment: the constructor saves and unsets, and the destructor
 * restores even when the test returns early.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Unsets the named variables for the test and puts back what was there.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(std::initializer_list<const char *> names) {
    for (const char *name : names) {
      const char *value = std::getenv(name);
      // Here nullopt means the variable was unset, which differs from set but empty.
      _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (auto &[name, value] : _saved)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }
  // A copy would restore the same variables a second time, perhaps over later changes.
  ScopedEnvironment(const ScopedEnvironment &) = delete;
  ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};
