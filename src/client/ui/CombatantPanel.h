#pragma once

#include <cstdint>
#include <string>

#include "client/ui/ColorBlock.h"
#include "client/ui/LinkedLabel.h"
#include "client/ui/Picture.h"
#include "client/ui/ProgressBar.h"
#include "client/ui/ProgressBarWithBonus.h"
#include "client/ui/ShadowBox.h"

// The panel of a combatant: name, level, health and energy bars, optionally
// experience, and an elite or boss wreath. Follows its variables, which
// outlive it.
class CombatantPanel : public Element {
 public:
  static constexpr int BAR_HEIGHT = 7;
  static constexpr int BAR_SPACING = 9;    // one bar and the gap below it
  static constexpr int LEVEL_WIDTH = 20;   // the level, left of the name
  static constexpr int PANEL_Y = 2;

  CombatantPanel(int x, int width, const std::string &name, const unsigned &health,
                 const unsigned &maxHealth, const unsigned &energy, const unsigned &maxEnergy,
                 const std::int16_t &level);

  void addXpBar(const unsigned &xp, const unsigned &maxXp, const unsigned &xpBonus);
  // 1 elite, 2 boss, anything else neither.
  void setRank(int rank);
  // Against the own avatar's level; the panel's client must be set.
  void setLevelColor(std::int16_t level);
  void setHeight(int height) override;

  const ProgressBar<unsigned> *healthBar() const { return _healthBar; }
  const ProgressBar<unsigned> *energyBar() const { return _energyBar; }
  const ProgressBarWithBonus<unsigned> *xpBar() const { return _xpBar; }
  const Picture *eliteMarker() const { return _eliteMarker; }
  const Picture *bossMarker() const { return _bossMarker; }
  const LinkedLabel<short> *levelLabel() const { return _level; }

 private:
  ProgressBar<unsigned> *_healthBar;
  ProgressBar<unsigned> *_energyBar;
  ProgressBarWithBonus<unsigned> *_xpBar = nullptr;
  ColorBlock *_background;
  ShadowBox *_border;
  Picture *_eliteMarker;
  Picture *_bossMarker;
  LinkedLabel<short> *_level;
  int _elementWidth;
};
