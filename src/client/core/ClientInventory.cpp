// The inventory window and the gear window with the player's statistics.
#include <string>

#include "CompositeStat.h"
#include "client/core/Client.h"
#include "client/ui/ComputedLabel.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/Label.h"
#include "client/ui/Line.h"
#include "client/ui/LinkedLabel.h"
#include "client/ui/Picture.h"
#include "client/ui/Window.h"

namespace {
constexpr unsigned INVENTORY_ROWS = 3;  // of INVENTORY_COLUMNS: the 15 inventory slots
constexpr unsigned INVENTORY_COLUMNS = 5;
constexpr int INVENTORY_RIGHT = 639, INVENTORY_BOTTOM = 331;  // the window's content corner
constexpr int GEAR_WINDOW_X = 0, GEAR_WINDOW_Y = 37;
constexpr int STATS_X = 2, STATS_W = 98;  // the statistics column
constexpr int GEAR_X = 102;               // the gear picture and slots
constexpr int SEPARATOR_LENGTH = 102;
constexpr int DIVIDER_X = 100;  // between the column and the slots

// Both labels of a row: the name on the left, the value on the right.
void finishRow(Window &window, Label *name, Label *value, const std::string &description, const Color &color,
               int &y) {
  name->setColor(color);
  value->setColor(color);
  // An empty description leaves both labels without a tooltip.
  if (!description.empty()) {
    name->setTooltip(description);
    value->setTooltip(description);
  }
  window.addChild(name);
  window.addChild(value);
  // This is the only place where a stat row moves y. Both labels are built before the call, so
  // they share the same height, and the caller's y then points to the next row.
  y += Element::_textHeight;
}

// Name and value use this same rectangle: they overlap and are kept apart only by their
// justification.
Rect<int> rowRect(int y) { return {STATS_X, y, STATS_W, Element::_textHeight}; }

Label *nameLabel(const std::string &name, int y) {
  return new Label(rowRect(y), name, Label::LEFT_JUSTIFIED, Label::TOP_JUSTIFIED);
}
void addIntStatRow(const std::string &name, const std::int32_t *value, const std::string &prefix,
                   const std::string &suffix, int &y, Window &window, const std::string &description) {
  // The value is dereferenced here, so the pointer must not be null. Text rows ask for right
  // justification explicitly; this label uses its default.
  auto *label = new LinkedLabel<std::int32_t>(rowRect(y), *value, prefix, suffix);
  finishRow(window, nameLabel(name, y), label, description, Element::FONT_COLOR, y);
}

void addTextStatRow(const std::string &name, const std::string *value, const std::string &prefix,
                    const std::string &suffix, int &y, Window &window, const std::string &description) {
  auto *label = new LinkedLabel<std::string>(rowRect(y), *value, prefix, suffix, Label::RIGHT_JUSTIFIED);
  finishRow(window, nameLabel(name, y), label, description, Element::FONT_COLOR, y);
}

// Unlike the other rows, the colour is a parameter, so that each resistance can show the colour of
// its school.
void addArmourStatRow(const std::string &name, const ArmourClass *value, const std::string &prefix,
                      const std::string &suffix, int &y, Window &window, const std::string &description,
                      const Color &color) {
  auto *label = new LinkedLabel<ArmourClass>(rowRect(y), *value, prefix, suffix);
  finishRow(window, nameLabel(name, y), label, description, color, y);
}

void addStatSeparator(int &y, Window &window) {
  // The line takes two pixels of height: a separator at y 40 puts the next row at 42.
  window.addChild(new Line(0, y, SEPARATOR_LENGTH));
  y += 2;
}

}  // namespace

// A plain function can be passed where a member function cannot; it only forwards to the client it
// is given.
void initGearWindowCallback(Client &client) { client.initGearWindow(); }

void Client::initInventoryWindow() {
  // The grid is made before its window because its size decides where the window goes.
  auto *grid = new ContainerGrid(*this, INVENTORY_ROWS, INVENTORY_COLUMNS, _inventory, Serial(Serial::INVENTORY), 0,
                                 0, 0, true);
  grid->setId("inventory");
  // The position is counted back from the bottom right corner, so a larger grid grows up and to
  // the left. A grid of 100 by 60 would put the window at x 539, y 271, with a height of 61.
  _inventoryWindow = Window::create(
      {INVENTORY_RIGHT - grid->width(), INVENTORY_BOTTOM - grid->height(), grid->width(), grid->height() + 1},
      "Inventory");
  _inventoryWindow->addChild(grid);
  addWindow(_inventoryWindow);
}

// The window object must already exist, as it is dereferenced here; this method only fills it. The
// image has to be loaded before the picture is added, because its width and height give the
// picture's rectangle.
void Client::initGearWindow() {
  _gearWindowImage = Texture("Images/gearWindow.png", Color::MAGENTA);
  Window &window = *_gearWindow;
  window.setPosition(GEAR_WINDOW_X, GEAR_WINDOW_Y);
  window.setWidth(120);
  // This height is provisional. The number of composite stats comes from the game data, so the
  // real height is set at the end, once y has passed all rows.
  window.setHeight(80);
  window.setTitle("Gear and Stats");
  window.addChild(new Picture({GEAR_X, 0, _gearWindowImage.width(), _gearWindowImage.height()}, _gearWindowImage));
  // One row for each gear slot, in a single column. The grid works on the avatar's own gear, so
  // the avatar and this window refer to the same items.
  window.addChild(new ContainerGrid(*this, Item::NOT_GEAR, 1, _character.gear(), Serial(Serial::GEAR), GEAR_X, -1, 0,
                                    false));

  // Each helper below takes y by reference and moves it on, so the order of the calls is the order
  // on screen. A row inserted anywhere pushes down the later ones by itself.
  int y = 0;
  // Read by id every frame: a stat may arrive after the window is built,
  // and a stats message replaces the map the values live in.
  for (const std::string &id : gameData.compositeStatIds) {
    // A stat without a definition still gets a row, with its id as the name and no tooltip.
    auto known = compositeStats.find(id);
    const std::string name = known == compositeStats.end() ? id : known->second.name;
    const std::string description = known == compositeStats.end() ? "" : known->second.description;
    // The id is copied into the function because the loop variable is gone when the label calls it
    // later. The client is captured by pointer and must outlive the label.
    auto *value = new ComputedLabel(rowRect(y), [this, id] { return _stats.compositeValue(id); });
    finishRow(window, nameLabel(name, y), value, description, Element::FONT_COLOR, y);
  }
  addStatSeparator(y, window);
  // The address of the display string is passed on, so display() has to return a reference to a
  // lasting string, not a temporary one.
  addTextStatRow("Hit chance", &_stats.hit.display(), "", "", y, window,
                 "Extra chance to hit.  You have a baseline 10% chance to miss enemies at the same level as you.");
  addTextStatRow("Crit chance", &_stats.crit.display(), "", "", y, window,
                 "Chance that an attack will do double damage.");
  // The prefix is part of the label, so a display text of "12" reads as "+12".
  addTextStatRow("Physical damage", &_stats.physicalDamage.display(), "+", "", y, window,
                 "Increases the damage done by your physical attacks and spells.");
  addTextStatRow("Magic damage", &_stats.magicDamage.display(), "+", "", y, window,
                 "Increases the damage done by your magical attacks and spells");
  addTextStatRow("Healing power", &_stats.healing.display(), "+", "", y, window,
                 "Increases the amount healed by your abilities.");
  addStatSeparator(y, window);
  // Armour and resistances pass the ArmourClass value itself, not a display string as the
  // percentage rows do.
  addArmourStatRow("Armour class", &_stats.armour, "", "", y, window,
                   "Each point reduces incoming physical damage by 0.1%.", Element::FONT_COLOR);
  addArmourStatRow("Air resistance", &_stats.airResist, "", "", y, window,
                   "Each point reduces incoming air damage by 0.1%.", Color::SCHOOL_AIR);
  addArmourStatRow("Earth resistance", &_stats.earthResist, "", "", y, window,
                   "Each point reduces incoming earth damage by 0.1%.", Color::SCHOOL_EARTH);
  addArmourStatRow("Fire resistance", &_stats.fireResist, "", "", y, window,
                   "Each point reduces incoming fire damage by 0.1%.", Color::SCHOOL_FIRE);
  addArmourStatRow("Water resistance", &_stats.waterResist, "", "", y, window,
                   "Each point reduces incoming water damage by 0.1%.", Color::SCHOOL_WATER);
  addTextStatRow("Crit avoidance", &_stats.critResist.display(), "", "", y, window,
                 "Lowers the chance for incoming attacks to be critical hits.");
  addTextStatRow("Dodge chance", &_stats.dodge.display(), "", "", y, window,
                 "Chance to outright avoid hand-to-hand physical attacks.");
  addTextStatRow("Block chance", &_stats.block.display(), "", "", y, window,
                 "Chance to reduce the damage of physical attacks by a flat amount (if a shield is equipped).");
  addTextStatRow("Block value", &_stats.blockValue.display(), "", "", y, window,
                 "How much damage is reduced when an attack is blocked.");
  addStatSeparator(y, window);
  addIntStatRow("Follower limit", &_stats.followerLimit, "", "", y, window,
                "The maximum number of pets that can follow you.");
  // The run speed is kept in a text of the client itself, outside the stats, so replacing the
  // stats does not update it. The suffix brings its own leading space.
  addTextStatRow("Run speed", &_runSpeedText, "", " podes/s", y, window, "How fast you run when not in a vehicle.");

  // Only now is y final. The height and the vertical divider both use y + 2, so the divider runs
  // the full height of the content.
  window.setHeight(y + 2);
  window.addChild(new Line(DIVIDER_X, 0, y + 2, true));
}
