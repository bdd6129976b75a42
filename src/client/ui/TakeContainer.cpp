/*
 * Lists a container's items as rows of buttons and turns a click into a request to take that item.
 * repopulate() rebuilds the rows from the borrowed container, and each button carries its own copy
 * of the serial, slot number and binding flags to takeItem(). That sends CL_TAKE at once or hands
 * it to a confirmation window.
 */
#include "client/ui/TakeContainer.h"

#include <algorithm>
#include <string>

#include "Message.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/data/ItemSlot.h"
#include "client/ui/Button.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/Picture.h"
#include "platform/Assert.h"

TakeContainer::TakeContainer(const std::vector<ItemSlot> &container, Serial serial, const Rect<int> &rect,
                             Client &client)
    : Element(rect), _container(&container), _serial(serial) {
  MIRVON_ASSERT(_serial.isInitialised());
  _list = new List(rect, std::max(1, _rowHeight + 2));
  addChild(_list);
  _client = &client;
  // The index is both row and slot number, so repopulate() must keep a row for an empty slot.
  for (unsigned i = 0; i < MAX_ROWS; ++i) _slots[i] = {serial, i};
}

void TakeContainer::repopulate() {
  // Read before clearing, which by default moves the list's content back to the top.
  const int scrolled = _list->content()->y();
  // The container's size stands for "nothing to show". With only slots 0 and 3 filled, last
  // becomes 3, giving four rows, two of them blank.
  std::size_t last = _container->size();
  for (std::size_t i = 0; i < _container->size(); ++i)
    if ((*_container)[i].first.item && (*_container)[i].second > 0) last = i;
  _list->clearChildren();
  if (last == _container->size()) return;
  for (std::size_t i = 0; i <= last && i < MAX_ROWS; ++i) {
    auto *row = new Element({0, 0, 0, 0});
    // Added before it is filled, because the list gives the row the width and height that the
    // button and labels below are sized from.
    _list->addChild(row);
    const ItemSlot &slot = (*_container)[i];
    if (!slot.first.item || slot.second == 0) continue;
    const ClientItem &item = *slot.first.item;
    const SlotReference reference = _slots[i];
    const bool bindsOnPickup = item._binding == Item::BIND_ON_PICKUP;
    const bool isQuestItem = item._isQuestItem;
    auto *button = new Button({0, 0, row->width(), row->height()}, "", [this, reference, bindsOnPickup, isQuestItem] {
      takeItem(reference.serial, reference.slot, bindsOnPickup, isQuestItem);
    });
    button->setTooltip(slot.first.tooltip());
    const Texture &icon = item._icon.image();
    button->addChild(new Picture({1, 1, icon.width(), icon.height()}, icon));
    const Rect<int> text{18, 0, row->width() - 18, row->height()};
    button->addChild(new Label(text, slot.first.name(), Label::LEFT_JUSTIFIED, Label::CENTER_JUSTIFIED));
    if (slot.second > 1)
      button->addChild(new Label(text, "x" + std::to_string(slot.second) + " ", Label::RIGHT_JUSTIFIED,
                                 Label::CENTER_JUSTIFIED));
    row->addChild(button);
  }
  // If fewer rows put the old offset out of range, the list's refresh() pulls it back.
  _list->content()->setPosition(0, scrolled);
  _list->updateScrollBar();
}

void TakeContainer::takeItem(Serial serial, unsigned slot, bool bindsOnPickup, bool isQuestItem) {
  Client &client = *_client;
  // A quest item is taken without asking, even when it binds on pickup.
  if (!bindsOnPickup || isQuestItem) {
    sendMessage(Message(CL_TAKE, makeArgs(serial, slot)), client._connection.socket());
    return;
  }
  client.replaceConfirmation(client._lootConfirmation, "Looting this item will bind it to you.  Are you sure?",
                             CL_TAKE, makeArgs(serial, slot));
}
