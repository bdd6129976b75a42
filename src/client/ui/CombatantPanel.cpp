/*
 * Lays out a combatant's name, level, bars and wreaths in a fixed column and hands the caller's
 * variables by reference to the labels and bars that display them. Rank and level colour are not
 * linked in this way: they change only through setRank and setLevelColor. Adding the experience
 * bar makes the panel taller, and setHeight carries the new height to background and border.
 */
#include "client/ui/CombatantPanel.h"

#include "client/core/Client.h"

namespace {
Picture *wreath(const Texture &image, int textHeight) {
  // Centred on the level text, then nudged. A 16 pixel wide image gives (20 - 16) / 2 + 4, so x =
  // 6. An image taller than the text gives a negative term, which moves it up.
  const int x = (CombatantPanel::LEVEL_WIDTH - image.width()) / 2 + 4;
  const int y = (textHeight - image.height()) / 2 + 2;
  auto *marker = new Picture({x, y, image.width(), image.height()}, image);
  marker->hide();
  return marker;
}
}  // namespace

CombatantPanel::CombatantPanel(int x, int width, const std::string &name, const unsigned &health,
                               const unsigned &maxHealth, const unsigned &energy,
                               const unsigned &maxEnergy, const std::int16_t &level)
    : Element({x, PANEL_Y, width, _textHeight + 22}), _elementWidth(width - 4) {
  const int t = _textHeight;
  const int h = height();
  _background = new ColorBlock({0, 0, width, h}, BACKGROUND_COLOR);
  _border = new ShadowBox({0, 0, width, h});
  _eliteMarker = wreath(Client::_eliteWreath, t);
  _bossMarker = wreath(Client::_bossWreath, t);
  _level = new LinkedLabel<short>({4, 2, LEVEL_WIDTH, t}, level);
  auto *nameLabel = new LinkedLabel<std::string>({2, 2, _elementWidth, t}, name, "", "", Label::CENTER_JUSTIFIED);
  _healthBar = new ProgressBar<unsigned>({2, t + 4, _elementWidth, BAR_HEIGHT}, health, maxHealth, Color::HEALTH_BAR);
  _healthBar->setSuffix(" health");
  _healthBar->setShowValueAsTooltip(true);
  _energyBar = new ProgressBar<unsigned>({2, t + 13, _elementWidth, BAR_HEIGHT}, energy, maxEnergy, Color::ENERGY_BAR);
  _energyBar->setSuffix(" energy");
  _energyBar->setShowValueAsTooltip(true);
  addChild(_background);
  addChild(_border);
  addChild(_eliteMarker);
  addChild(_bossMarker);
  addChild(_level);
  addChild(nameLabel);
  addChild(_healthBar);
  addChild(_energyBar);
}

void CombatantPanel::addXpBar(const unsigned &xp, const unsigned &maxXp, const unsigned &xpBonus) {
  // The old height is the bar's y, so it must be read before setHeight. With a text height of t
  // the bar starts at t + 22 and ends at t + 29, and the panel grows to t + 31, keeping two pixels
  // below.
  _xpBar = new ProgressBarWithBonus<unsigned>({2, height(), _elementWidth, BAR_HEIGHT}, xp, maxXp, xpBonus);
  setHeight(height() + BAR_SPACING);
  _xpBar->setShowValueAsTooltip(true);
  _xpBar->setSuffix(" experience");
  addChild(_xpBar);
}

void CombatantPanel::setRank(int rank) {
  if (rank == 1) {
    _eliteMarker->show();
    _bossMarker->hide();
  } else if (rank == 2) {
    _eliteMarker->hide();
    _bossMarker->show();
  } else {
    _eliteMarker->hide();
    _bossMarker->hide();
  }
}

void CombatantPanel::setLevelColor(std::int16_t level) {
  // The own level comes from the client; without one the colour stays as it was.
  if (!_client) return;
  _level->setColor(levelDifferenceColor(level, _client->ownLevel()));
}

void CombatantPanel::setHeight(int height) {
  Element::setHeight(height);
  _background->setHeight(height);
  _border->setHeight(height);
}
