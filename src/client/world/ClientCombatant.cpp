/*
 * Holds the health and energy an entity starts with and draws its health bar. drawHealthBar first
 * asks the overridable shouldDrawHealthBar, then takes a width from the maximum health and splits
 * it into a filled and an empty part. The colour and the attackable state come from the derived
 * class.
 */
#include "client/world/ClientCombatant.h"

#include <SDL.h>

#include <cmath>

#include "client/core/Client.h"
#include "client/data/ClientCombatantType.h"
#include "client/hud/Options.h"
#include "client/media/Renderer.h"
#include "client/world/Sprite.h"

namespace {
constexpr int UNIFORM_BAR_WIDTH = 15;
constexpr int BAR_HEIGHT = 2;
constexpr int BAR_GAP = 4 + 2;  // above the picture
}  // namespace

// A null type gives maximums of 0. Health and energy copy the maximums, so those members must stay
// declared before them.
ClientCombatant::ClientCombatant(Client &client, const ClientCombatantType *type)
    : _client(client),
      _combatantType(type),
      _maxHealth(type ? type->_maxHealth : 0),
      _health(_maxHealth),
      _maxEnergy(type ? type->_maxEnergy : 0),
      _energy(_maxEnergy) {}

bool ClientCombatant::shouldDrawHealthBar() const {
  if (_health == 0) return false;
  if (_health < _maxHealth || canBeAttacked()) return true;
  // At full health and not attackable, a maximum of 1 never shows a bar, even when targeted or
  // under the mouse.
  if (_maxHealth == 1) return false;
  const Sprite *sprite = asSprite();
  return _client._target.combatant() == this || _client._currentMouseOverEntity == sprite;
}

int ClientCombatant::healthBarWidth(std::uint32_t maxHealth) {
  if (Options::uniformHealthBars) return UNIFORM_BAR_WIDTH;
  if (maxHealth == 0) return 0;
  // The width grows with the logarithm: a maximum of 100 gives 14 pixels and 1000 gives 22, so
  // strong combatants keep a bar of modest size.
  return roundToInt(std::log(static_cast<double>(maxHealth)) / std::log(1.1) * 0.3);
}

void ClientCombatant::drawHealthBar(const Point<double> &location, int drawHeight) const {
  if (!shouldDrawHealthBar()) return;
  int w = healthBarWidth(_maxHealth);
  // A maximum of 0 would divide by zero; such a bar shows empty.
  int filled = _maxHealth == 0 ? 0 : roundToInt(static_cast<double>(_health) * w / _maxHealth);
  // Health and maximum are set separately, so health may exceed the maximum. Without the cap the
  // empty part would get a negative width.
  if (filled > w) filled = w;
  const Point<double> &camera = _client._offset;
  int x = roundToInt(location.x - w / 2 + camera.x);
  int y = roundToInt(location.y - drawHeight - BAR_GAP + camera.y);

  outlineRect({x - 1, y - 1, w + 2, 4}, Color::OUTLINE);
  fillRect({x, y, filled, BAR_HEIGHT}, healthBarColor());
  fillRect({x + filled, y, w - filled, BAR_HEIGHT}, Color::OUTLINE);
}
