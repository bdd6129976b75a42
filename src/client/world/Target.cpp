#include "client/world/Target.h"

#include <algorithm>

#include "Message.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/ui/List.h"
#include "client/world/ClientCombatant.h"
#include "client/world/Sprite.h"

namespace {
constexpr int MENU_WIDTH = 120;
constexpr int MENU_HEIGHT = 50;
}  // namespace

Target::Target(Client &client) : _client(&client) {}

Target::~Target() = default;

List *Target::createContextMenu() {
  const Point<int> &mouse = _client->_mouse;
  _contextMenu = std::make_unique<List>(Rect<int>(mouse.x, mouse.y, MENU_WIDTH, MENU_HEIGHT),
                                        std::max(1, Element::_textHeight));
  _contextMenu->hide();
  return _contextMenu.get();
}

void Target::openContextMenu() {
  if (!_contextMenu) createContextMenu();
  const Point<int> &mouse = _client->_mouse;
  _contextMenu->setPosition(mouse.x, mouse.y);
  _contextMenu->clearChildren();
  _contextMenu->hide();
  if (!_combatant) return;
  _combatant->fillContextMenu(*_contextMenu);
  if (!_contextMenu->content()->children().empty()) _contextMenu->show();
}

void Target::set(Sprite *sprite, ClientCombatant *combatant, bool aggressive) {
  bool attack = aggressive && combatant && combatant->canBeAttacked();
  if (combatant && (sprite != _sprite || attack != _aggressive)) {
    if (attack)
      combatant->sendTarget();
    else
      combatant->sendSelect();
  }
  _sprite = sprite;
  _combatant = combatant;
  _aggressive = attack;
  refresh();
}

void Target::clear() {
  if (_sprite) sendMessage(Message(CL_TARGET_NPC, "0"), _client->_connection.socket());
  _sprite = nullptr;
  _combatant = nullptr;
  _aggressive = false;
}

void Target::refresh() {
  if (!_sprite || !_combatant) return;
  _name = _sprite->name();
  _health = _combatant->health();
  _maxHealth = _combatant->maxHealth();
  _energy = _combatant->energy();
  _maxEnergy = _combatant->maxEnergy();
  _level = _combatant->level();
}

void Target::onHealthChanged(std::uint32_t health) {
  _health = health;
  if (health == 0) _aggressive = false;
}
