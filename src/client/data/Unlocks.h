#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Color.h"

// Which actions may unlock which recipes and constructions, and how likely.
// The table is filled by the data loader; the known sets it points at
// belong to the Client and change while playing.
class Unlocks {
 public:
  enum TriggerKind { RECIPE = 0, ITEM = 1, CONSTRUCTION = 2, GATHER = 3 };
  enum EffectKind { LEARN_RECIPE = 0, LEARN_CONSTRUCTION = 1 };
  enum UnlockChance { HIGH = 0, MODERATE = 1, SMALL = 2 };

  struct Trigger {
    int32_t type = RECIPE;
    std::string id;
    bool operator<(const Trigger &rhs) const {
      return type != rhs.type ? type < rhs.type : id < rhs.id;
    }
  };
  using Effect = Trigger;

  struct EffectInfo {
    bool has = false;
    Color color = Color::WHITE;
    std::string text;
    double chance = 0;
    UnlockChance chanceClass = HIGH;
  };

  Unlocks(const std::set<std::string> *knownRecipes,
          const std::set<std::string> *knownConstructions)
      : _knownRecipes(knownRecipes), _knownConstructions(knownConstructions) {}

  // Replaces an earlier chance of the same pair.
  void add(double chance, const Trigger &trigger, const Effect &effect);
  // The hint for the trigger, ignoring what is already known.
  EffectInfo getEffectInfo(const Trigger &trigger) const;

  static std::string chanceName(int chanceClass);
  static Color chanceColor(int chanceClass);

  using Table = std::map<Trigger, std::map<Effect, double>>;
  const Table &table() const { return _table; }

 private:
  bool isKnown(const Effect &effect) const;

  Table _table;
  const std::set<std::string> *_knownRecipes;
  const std::set<std::string> *_knownConstructions;
};
