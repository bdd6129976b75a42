#pragma once

struct ItemSlot;
class ContainerGrid;

// One cell of a container grid: the item being dragged, or the inventory
// item chosen for placing or using.
struct GridSlot {
  static constexpr unsigned NONE = 999;

  unsigned _slot = NONE;
  ContainerGrid *_grid = nullptr;

  bool isNone() const { return _grid == nullptr || _slot == NONE; }
  bool names(const ContainerGrid *grid, unsigned slot) const { return _grid == grid && _slot == slot; }
  void clear() {
    _slot = NONE;
    _grid = nullptr;
  }
  // The cell's item; null for none, a cell past the grid's cells or its
  // container, or an empty one (the server may empty it at any time).
  const ItemSlot *item() const;
};
