/*
 * Keeps the selected sprite together with its combatant, reports changes to the server and mirrors
 * the values for the HUD panel. set() compares with the old state, stores the new one and calls
 * refresh(), which updates the copies the panel is linked to. Panel and menu stay null until their
 * create methods run, so the other methods check for them first.
 */
#include "client/world/Target.h"

#include "Message.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/data/ClientCombatantType.h"
#include "client/ui/CombatantPanel.h"
#include "client/ui/List.h"
#include "client/world/ClientCombatant.h"
#include "client/world/Sprite.h"

void Target::set(Sprite *sprite, ClientCombatant *combatant, bool aggressive) {
  bool attack = aggressive && combatant && combatant->canBeAttacked();
  // Tested before the fields change, so repeats stay silent: selecting a target and then attacking
  // it sends two messages, attacking it again sends none.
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
  if (_panel) _panel->show();
}

void Target::clear() {
  if (_sprite) sendMessage(Message(CL_TARGET_NPC, "0"), _client->_connection.socket());
  _sprite = nullptr;
  _combatant = nullptr;
  _aggressive = false;
  // The target's buff list is hidden here once it exists.
  if (_panel) _panel->hide();
}

void Target::refresh() {
  if (!_sprite || !_combatant) return;
  _name = _sprite->name();
  _health = _combatant->health();
  _maxHealth = _combatant->maxHealth();
  _energy = _combatant->energy();
  _maxEnergy = _combatant->maxEnergy();
  _level = _combatant->level();
  if (!_panel) return;
  _panel->setLevelColor(_level);
  const ClientCombatantType *type = _combatant->combatantType();
  _panel->setRank(type ? type->_rank : ClientCombatantType::NORMAL);
  _panel->showEnergyBar(_maxEnergy > 0);
}

void Target::createPanel() {
  _panel = new CombatantPanel(PANEL_X, PANEL_WIDTH, _name, _health, _maxHealth, _energy, _maxEnergy, _level);
  _panel->setClient(_client);
  _panel->hide();
  _panel->setRightMouseUpFunction([this](Element &, const Point<int> &) { openContextMenu(); }, _panel);
}

void Target::createContextMenu() {
  const Point<int> &mouse = _client->_mouse;
  _contextMenu = new List({mouse.x, mouse.y, MENU_WIDTH, MENU_HEIGHT}, Element::_textHeight);
  _contextMenu->hide();
}

void Target::openContextMenu() {
  if (!_contextMenu) return;
  _contextMenu->setPosition(_client->_mouse.x, _client->_mouse.y);
  // Refilled at each opening because the entries come from the current combatant; without entries
  // the menu is hidden.
  _contextMenu->clearChildren();
  if (_combatant) _combatant->fillContextMenu(*_contextMenu);
  if (_contextMenu->content()->children().empty())
    _contextMenu->hide();
  else
    _contextMenu->show();
}

void Target::onHealthChanged(std::uint32_t health) {
  _health = health;
  // The sprite stays selected and nothing is sent here, but a later aggressive set() can count as
  // a change again.
  if (health == 0) _aggressive = false;
}
