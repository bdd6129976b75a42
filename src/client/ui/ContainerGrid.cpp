/*
 * Draws a container's slots as a grid of cells and turns clicks on them into drags, selections and
 * messages to the server. The grid never changes the container: it sends a request and goes on
 * showing what the container holds. The dragged and the selected item are kept in the client as a
 * grid and slot, shared by all grids, so a drag can start in one and end in another. A left click
 * picks an item up and the next one drops it; a right click uses, equips or takes. Gear cells are
 * numbered by gear slot, which the fitting checks rely on.
 */
#include "client/ui/ContainerGrid.h"

#include <algorithm>
#include <string>

#include "Message.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/core/Modifiers.h"
#include "client/data/ItemSlot.h"
#include "client/media/Renderer.h"
#include "client/media/SoundProfile.h"
#include "client/ui/ShadowBox.h"
#include "client/ui/Window.h"

// Looked up anew at each call, so a slot that has been emptied since gives null.
const ItemSlot *GridSlot::item() const { return isNone() ? nullptr : _grid->itemAt(_slot); }

ContainerGrid::ContainerGrid(Client &client, unsigned rows, unsigned columns,
                             const std::vector<ItemSlot> &container, Serial serial, int x, int y, int gap,
                             bool solidBackground)
    : Element({x, y, gap + (gap + CELL) * static_cast<int>(columns), gap + 1 + (gap + CELL) * static_cast<int>(rows)}),
      _rows(rows),
      _columns(columns),
      _container(&container),
      _serial(serial),
      _gap(gap),
      _solidBackground(solidBackground) {
  _client = &client;
  // The client's set holds a plain pointer, which the destructor takes out again.
  client._containerGrids.insert(this);
  const int c = pitch();
  for (unsigned i = 0; i < cells(); ++i) {
    const int column = static_cast<int>(i % _columns), row = static_cast<int>(i / _columns);
    addChild(new ShadowBox({c * column, c * row + 1, CELL, CELL}, true));
  }
  setLeftMouseDownFunction(&ContainerGrid::onLeftMouseDown, this);
  setLeftMouseUpFunction(&ContainerGrid::onLeftMouseUp, this);
  setRightMouseDownFunction(&ContainerGrid::onRightMouseDown, this);
  setRightMouseUpFunction(&ContainerGrid::onRightMouseUp, this);
  setMouseMoveFunction(&ContainerGrid::onMouseMove, this);
}

ContainerGrid::~ContainerGrid() {
  // An object window closed or rebuilt mid-drag must leave nothing naming it.
  _client->_containerGrids.erase(this);
  if (_client->_draggedItem._grid == this) _client->_draggedItem.clear();
  if (_client->_selectedItem._grid == this) _client->_selectedItem.clear();
}

unsigned ContainerGrid::cells() const {
  // Widened before multiplying, so that the product is not cut to unsigned. The smaller number
  // wins: 2 rows of 5 over 8 slots give 8 cells, over 12 slots 10.
  const std::size_t shape = static_cast<std::size_t>(_rows) * _columns;
  return static_cast<unsigned>(std::min(_container->size(), shape));
}

const ItemSlot *ContainerGrid::itemAt(unsigned slot) const {
  if (slot >= cells()) return nullptr;
  const ItemSlot &itemSlot = (*_container)[slot];
  // A slot holds something only with both a definition and a count above 0; callers may use
  // first.item of a non-null result without a test.
  return itemSlot.first.item && itemSlot.second > 0 ? &itemSlot : nullptr;
}

unsigned ContainerGrid::slotAt(const Point<int> &q) const {
  if (!(0 < q.x && q.x < width() && 0 < q.y && q.y < height())) return NO_SLOT;
  const int c = pitch();
  // Cells start one pixel down, hence q.y - 1. If the pitch were 20 and CELL 18, an x of 39 would
  // give column 1 with 19 left over, which is past the cell and so in the gap.
  const int column = q.x / c, row = (q.y - 1) / c;
  if (q.x - c * column > CELL || q.y - c * row > CELL) return NO_SLOT;
  // With a gap, the strip right of the last column would wrap to the next row.
  if (column >= static_cast<int>(_columns)) return NO_SLOT;
  const unsigned index = static_cast<unsigned>(row) * _columns + static_cast<unsigned>(column);
  return index < cells() ? index : NO_SLOT;
}

void ContainerGrid::clearMouseOver() {
  if (_mouseOverSlot == NO_SLOT) return;
  _mouseOverSlot = NO_SLOT;
  markChanged();
}

void ContainerGrid::refresh() {
  // Textures cannot be made or drawn without a renderer.
  if (!renderer.sdlRenderer()) return;
  const int c = pitch();
  const ItemSlot *dragged = _client->_draggedItem.item();
  for (unsigned i = 0; i < cells(); ++i) {
    const int x0 = c * static_cast<int>(i % _columns), y0 = c * static_cast<int>(i / _columns) + 1;
    const Rect<int> interior{x0 + 1, y0 + 1, INTERIOR, INTERIOR};
    if (_solidBackground) fillRect(interior, Color::BLACK);
    const ItemSlot *slot = itemAt(i);
    // The dragged item's own cell is drawn empty until the drag ends.
    if (slot && !_client->_draggedItem.names(this, i)) {
      const ClientItem &item = *slot->first.item;
      // Broken is tested first, since 0 would also pass as damaged. Of a maximum of 20, a health
      // of 5 is exactly 0.25 and gets the tint, 6 does not. The test for a maximum above 0 keeps
      // the division valid.
      if (slot->first.health == 0)
        fillRect(interior, Color::ITEM_BROKEN);
      else if (item._maxHealth > 0 && static_cast<double>(slot->first.health) / item._maxHealth <= 0.25)
        fillRect(interior, Color::ITEM_DAMAGED);
      const Color &quality = ClientItem::qualityColor(item._quality);
      if (!(quality == Color::QUALITY_COMMON) && Client::_itemQualityMask) {
        const Texture &mask = Client::_itemQualityMask;
        // The colour modulation stays with the texture, and all cells share this one mask, so it
        // is set back to white after drawing.
        SDL_SetTextureColorMod(mask.raw(), quality.r, quality.g, quality.b);
        mask.draw(x0 + 1, y0 + 1);
        SDL_SetTextureColorMod(mask.raw(), 255, 255, 255);
      }
      if (const Texture &icon = item._icon.image()) icon.draw(x0 + 1, y0 + 1);
      if (slot->second > 1) {
        const std::string text = std::to_string(slot->second);
        const Texture front(_font, text, FONT_COLOR), outline(_font, text, Color::OUTLINE);
        // Aligned right: the text's right edge stays at x0 + 17 however many digits it has. The
        // outline is the same text drawn one pixel off in four directions, and must come before
        // the front.
        const int tx = x0 + 17 - front.width(), ty = y0 + 18 - front.height() + _textOffset;
        outline.draw(tx - 1, ty);
        outline.draw(tx + 1, ty);
        outline.draw(tx, ty - 1);
        outline.draw(tx, ty + 1);
        front.draw(tx, ty);
      }
    }
    // The hovered cell gets the plain highlight even during a drag; the other gear cells then show
    // whether the dragged item fits them.
    if (i == _mouseOverSlot) {
      Client::_highlightImage.draw(x0 + 1, y0 + 1);
    } else if (_serial.value() == Serial::GEAR && dragged) {
      const bool fits = static_cast<unsigned>(dragged->first.item->_gearSlot) == i;
      (fits ? Client::_highlightGoodImage : Client::_highlightBadImage).draw(x0 + 1, y0 + 1);
    }
  }
  // Repeated at each redraw, because the slot's content can change under a resting mouse.
  if (_mouseOverSlot != NO_SLOT) showTooltipOf(_mouseOverSlot);
}

void ContainerGrid::showTooltipOf(unsigned slot) {
  if (const ItemSlot *item = itemAt(slot))
    setTooltip(item->first.tooltip());
  else
    clearTooltip();
}

// Gear cells are marked by what is being dragged, so the gear window must be redrawn whenever a
// drag starts or ends, whichever grid it happens in.
void ContainerGrid::redrawGearWindow() const {
  if (_client->_gearWindow) _client->_gearWindow->forceRedraw();
}

void ContainerGrid::playDropSound(const ItemSlot &slot) const {
  const SoundProfile *sounds = slot.first.item->sounds();
  if (!sounds) return;
  Client &client = *_client;
  SoundProfile::playSound(
      sounds, [&client](const std::string &text, const Color &color) { client.showErrorMessage(text, color); },
      "drop");
}

void ContainerGrid::onMouseMove(Element &element, const Point<int> &q) {
  auto &grid = static_cast<ContainerGrid &>(element);
  const unsigned slot = grid.slotAt(q);
  // A redraw is needed only when the mouse enters another cell.
  if (slot != grid._mouseOverSlot) {
    grid._mouseOverSlot = slot;
    grid.markChanged();
  }
  if (slot != NO_SLOT) grid.showTooltipOf(slot);
}

void ContainerGrid::onLeftMouseDown(Element &element, const Point<int> &q) {
  auto &grid = static_cast<ContainerGrid &>(element);
  const unsigned slot = grid.slotAt(q);
  if (isAltHeld()) {
    // Also an empty cell or none: the server answers.
    sendMessage(Message(CL_REPAIR_ITEM, makeArgs(grid._serial, slot)), grid._client->_connection.socket());
    return;
  }
  // Not reached by a repair click, which therefore is not recorded as the start of a pick-up.
  grid._leftClickedSlot = slot;
}

void ContainerGrid::onLeftMouseUp(Element &element, const Point<int> &q) {
  static_cast<ContainerGrid &>(element).leftUp(q);
}

void ContainerGrid::leftUp(const Point<int> &q) {
  const unsigned slot = slotAt(q);
  if (slot == NO_SLOT) return;
  const unsigned pressed = _leftClickedSlot;
  // Taken and reset together, so one press serves for one release.
  _leftClickedSlot = NO_SLOT;
  Client &client = *_client;
  GridSlot &d = client._draggedItem;
  if (const ItemSlot *dragged = client.draggedItem()) {
    const bool fromGear = d._grid->_serial.value() == Serial::GEAR;
    if (fromGear) {
      // Only an item of the dragged item's slot can take its place.
      const ItemSlot *here = itemAt(slot);
      // With the item from gear slot 3 in hand, a cell holding an item for slot 5 refuses the
      // drop, while an empty cell accepts it. A refused drop returns without clearing, so the drag
      // goes on.
      if (here && static_cast<unsigned>(here->first.item->_gearSlot) != d._slot) return;
    } else if (_serial.value() == Serial::GEAR && static_cast<unsigned>(dragged->first.item->_gearSlot) != slot) {
      return;
    }
    // Saved now because d.clear() below makes the drag forget its grid, which still has to be
    // redrawn.
    ContainerGrid *source = d._grid;
    if (!d.names(this, slot)) {
      sendMessage(Message(CL_SWAP, makeArgs(source->_serial, d._slot, _serial, slot)), client._connection.socket());
      playDropSound(*dragged);
      d.clear();
      // The item shows in its cell again until the server moves it.
      source->markChanged();
      redrawGearWindow();
      return;
    }
    // Dropped on the cell it came from: the drag ends and nothing is sent.
    d.clear();
    redrawGearWindow();
    markChanged();
    return;
  }
  // A pick-up needs press and release on the same occupied cell.
  if (pressed == slot && itemAt(slot)) {
    d = {slot, this};
    redrawGearWindow();
    markChanged();
  }
}

void ContainerGrid::onRightMouseDown(Element &element, const Point<int> &q) {
  auto &grid = static_cast<ContainerGrid &>(element);
  grid._rightClickedSlot = grid.slotAt(q);
}

void ContainerGrid::onRightMouseUp(Element &element, const Point<int> &q) {
  static_cast<ContainerGrid &>(element).rightUp(q);
}

void ContainerGrid::rightUp(const Point<int> &q) {
  const unsigned slot = slotAt(q);
  Client &client = *_client;
  if (client.draggedItem()) {
    // Marked before the clear, while the drag still names its grid.
    client._draggedItem._grid->markChanged();
    client._draggedItem.clear();
    redrawGearWindow();
    markChanged();
  }
  // With an item selected, the click only deselects it, whatever lies under the mouse.
  if (client.selectedItem()) {
    client._selectedItem.clear();
  } else if (const ItemSlot *item = itemAt(slot)) {
    const ClientItem &definition = *item->first.item;
    if (_serial.value() == Serial::INVENTORY) {
      // Tested before the gear slot, so an item that constructs or casts is selected for use even
      // if it could also be worn. The selection itself sends nothing.
      if (definition._constructs || !definition._spellToCastOnUse.empty()) {
        client._selectedItem = {slot, this};
      } else if (definition._gearSlot != Item::NOT_GEAR) {
        // Equipping is a swap with the gear container, where the item's gear slot serves as the
        // slot number.
        sendMessage(Message(CL_SWAP, makeArgs(_serial, slot, Serial(Serial::GEAR), static_cast<int>(definition._gearSlot))),
                    client._connection.socket());
        playDropSound(*item);
      }
    } else {
      // In any grid but the inventory, gear included, a right click asks the server to take the
      // item.
      sendMessage(Message(CL_TAKE, makeArgs(_serial, slot)), client._connection.socket());
      playDropSound(*item);
    }
  }
  _rightClickedSlot = NO_SLOT;
}
