// The dragged and selected items of the container grids: dropping, scrapping
// and the confirmations that come first.
#include "Message.h"
#include "client/core/Client.h"
#include "client/data/ItemSlot.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/Window.h"

// Resolves the dragged and selected grid slots to items and turns a drop or scrap into either a
// server message or a question to the player. Looking up a slot that no longer yields an item also
// clears the reference to it, so callers only test the pointer. A drag ends as soon as the message
// is sent or the question is shown; the question keeps the grid serial and slot in its own
// arguments and needs the drag no more. Resetting for another player empties the slots, the
// references and the open questions together.
const ItemSlot *Client::draggedItem() {
  const ItemSlot *item = _draggedItem.item();
  if (!item) _draggedItem.clear();
  return item;
}

const ItemSlot *Client::selectedItem() {
  const ItemSlot *item = _selectedItem.item();
  if (!item) _selectedItem.clear();
  return item;
}

// The pointer is taken by reference so that the member itself ends up naming the new window. The
// old window leaves the window list before it is destroyed, or the list would keep a dangling
// pointer.
void Client::replaceConfirmation(ConfirmationWindow *&kept, const std::string &question, MessageCode code,
                                 const std::string &args) {
  if (kept) {
    removeWindow(kept);
    Element::destroy(kept);
  }
  kept = new ConfirmationWindow(*this, question, code, args);
  addWindow(kept);
  kept->show();
}

void Client::confirmDropSoulboundItem(const GridSlot &slot) {
  if (slot.isNone()) return;
  replaceConfirmation(_dropConfirmation, "Dropping a soulbound item will destroy it.  Are you sure?", CL_DROP,
                      makeArgs(slot._grid->serial(), slot._slot));
}

void Client::confirmScrapItem(const GridSlot &slot, const std::string &name) {
  if (slot.isNone()) return;
  replaceConfirmation(_scrapConfirmation, "Are you sure you want to scrap " + name + "?", CL_SCRAP_ITEM,
                      makeArgs(slot._grid->serial(), slot._slot));
}

void Client::dropDraggedItem() {
  const ItemSlot *item = draggedItem();
  if (!item) return;
  const GridSlot dragged = _draggedItem;
  if (item->first.soulbound)
    confirmDropSoulboundItem(dragged);
  else
    sendMessage(Message(CL_DROP, makeArgs(dragged._grid->serial(), dragged._slot)), _connection.socket());
  dragged._grid->markChanged();
  _draggedItem.clear();
  if (_gearWindow) _gearWindow->forceRedraw();
}

void Client::scrapDraggedItem() {
  const ItemSlot *item = draggedItem();
  if (!item) return;
  const GridSlot dragged = _draggedItem;
  // Common items are scrapped without asking. Both branches use the same code and arguments, so a
  // confirmed scrap names the same slot.
  if (item->first.item->_quality == Item::COMMON)
    sendMessage(Message(CL_SCRAP_ITEM, makeArgs(dragged._grid->serial(), dragged._slot)), _connection.socket());
  else
    confirmScrapItem(dragged, item->first.name());
  dragged._grid->markChanged();
  _draggedItem.clear();
  if (_gearWindow) _gearWindow->forceRedraw();
}

void Client::forgetItemGrids() {
  _inventory.assign(INVENTORY_SIZE, ItemSlot());
  for (int slot = 0; slot < Item::NOT_GEAR; ++slot) _character.setGear(static_cast<Item::GearSlot>(slot), nullptr);
  _draggedItem.clear();
  _selectedItem.clear();
  _constructionFootprint = Texture();
  // The questions name slots of the old inventory, so they are hidden; one that was never asked is
  // still null.
  for (ConfirmationWindow *window : {_dropConfirmation, _lootConfirmation, _scrapConfirmation})
    if (window) window->hide();
  for (ContainerGrid *grid : _containerGrids) grid->markChanged();
}
