#pragma once

#include <vector>

#include "Serial.h"
#include "client/ui/Element.h"

struct ItemSlot;

// A list of item slots (the inventory, the gear, an object's container) as
// a grid of cells: items are picked up, dropped on other cells, equipped,
// taken or selected with the mouse. Every move is a request; the grid shows
// what the server reports. Registered with its client while it lives.
class ContainerGrid : public Element {
 public:
  static constexpr int CELL = 18;      // a cell's side, bevel included
  static constexpr int INTERIOR = 16;  // the icon inside the bevel
  static constexpr unsigned NO_SLOT = 999;

  // `container` is borrowed and may change size; the grid shows at most
  // rows x columns of it.
  ContainerGrid(Client &client, unsigned rows, unsigned columns, const std::vector<ItemSlot> &container,
                Serial serial, int x, int y, int gap = 0, bool solidBackground = true);
  ~ContainerGrid() override;

  // The cell at q (relative to the grid), or NO_SLOT over a gap or outside.
  unsigned slotAt(const Point<int> &q) const;
  // min(the container's size, rows x columns).
  unsigned cells() const;
  // The cell's slot when it holds an item; else null.
  const ItemSlot *itemAt(unsigned slot) const;
  Serial serial() const { return _serial; }
  unsigned mouseOverSlot() const { return _mouseOverSlot; }
  // The hovered cell forgotten before a motion is routed.
  void clearMouseOver();

  void refresh() override;

 private:
  static void onLeftMouseDown(Element &element, const Point<int> &q);
  static void onLeftMouseUp(Element &element, const Point<int> &q);
  static void onRightMouseDown(Element &element, const Point<int> &q);
  static void onRightMouseUp(Element &element, const Point<int> &q);
  static void onMouseMove(Element &element, const Point<int> &q);

  void leftUp(const Point<int> &q);
  void rightUp(const Point<int> &q);
  void showTooltipOf(unsigned slot);
  void redrawGearWindow() const;
  void playDropSound(const ItemSlot &slot) const;
  int pitch() const { return _gap + CELL; }

  unsigned _rows, _columns;
  const std::vector<ItemSlot> *_container;
  Serial _serial;
  int _gap;
  bool _solidBackground;
  unsigned _mouseOverSlot = NO_SLOT;
  unsigned _leftClickedSlot = NO_SLOT;
  unsigned _rightClickedSlot = NO_SLOT;
};
