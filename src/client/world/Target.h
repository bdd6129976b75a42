#pragma once

#include <cstdint>
#include <string>

class Client;
class ClientCombatant;
class CombatantPanel;
class Element;
class List;
class Sprite;

// The player's current target: selected (left click) or to be attacked
// (right click). The server hears of every change. Its panel and the
// panel's context menu are HUD elements, owned by the client's HUD list.
class Target {
 public:
  static constexpr int PANEL_X = 114, PANEL_WIDTH = 160;
  static constexpr int MENU_WIDTH = 120, MENU_HEIGHT = 50;

  explicit Target(Client &client) : _client(&client) {}

  // Aggressive only when asked and the combatant can be attacked.
  void set(Sprite *sprite, ClientCombatant *combatant, bool aggressive);
  void clear();
  // Copies the target's values.
  void refresh();
  // The server's new health of the target; a dead target is no longer
  // attacked, only selected.
  void onHealthChanged(std::uint32_t health);

  // Hidden, linked to the copies below; right-click opens the menu.
  void createPanel();
  // Hidden, at the mouse.
  void createContextMenu();
  void openContextMenu();

  Sprite *sprite() const { return _sprite; }
  ClientCombatant *combatant() const { return _combatant; }
  bool isAggressive() const { return _aggressive; }
  const std::string &name() const { return _name; }
  CombatantPanel *panel() const { return _panel; }
  List *contextMenu() const { return _contextMenu; }

 private:
  Client *_client;
  Sprite *_sprite = nullptr;
  ClientCombatant *_combatant = nullptr;
  bool _aggressive = false;
  std::string _name;
  std::uint32_t _health = 0, _maxHealth = 0, _energy = 0, _maxEnergy = 0;
  std::int16_t _level = 0;
  CombatantPanel *_panel = nullptr;
  List *_contextMenu = nullptr;
};
