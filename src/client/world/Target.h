#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Client;
class ClientCombatant;
class List;
class Sprite;

// The player's current target: selected (left click) or to be attacked
// (right click). The server hears of every change.
class Target {
 public:
  explicit Target(Client &client);
  ~Target();

  // Aggressive only when asked and the combatant can be attacked.
  void set(Sprite *sprite, ClientCombatant *combatant, bool aggressive);
  void clear();
  // Copies the target's values.
  void refresh();
  // The server's new health of the target; a dead target is no longer
  // attacked, only selected.
  void onHealthChanged(std::uint32_t health);

  // The panel's menu: 120 x 50 at the mouse, rows of the text height,
  // hidden. Kept here until the HUD takes its elements over.
  List *createContextMenu();
  // The panel's right click: the menu at the mouse, filled by the target;
  // shown only when it offers something.
  void openContextMenu();
  List *contextMenu() const { return _contextMenu.get(); }

  Sprite *sprite() const { return _sprite; }
  ClientCombatant *combatant() const { return _combatant; }
  bool isAggressive() const { return _aggressive; }
  const std::string &name() const { return _name; }

 private:
  Client *_client;
  Sprite *_sprite = nullptr;
  ClientCombatant *_combatant = nullptr;
  bool _aggressive = false;
  std::string _name;
  std::uint32_t _health = 0, _maxHealth = 0, _energy = 0, _maxEnergy = 0;
  std::int16_t _level = 0;
  std::unique_ptr<List> _contextMenu;
};
