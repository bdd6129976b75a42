/*
 * Gives tests direct hold of a Client's internal state through static functions that take the
 * client. Slots, containers, texts and points come back as references, so writing to them changes
 * the live client and they are valid only while it lives. Windows and labels come back as plain
 * pointers, which the caller does not own.
 */
#pragma once

#include <list>
#include <set>
#include <string>
#include <vector>

#include "client/core/Client.h"
#include "client/ui/ConfirmationWindow.h"

// Reaches the Client's item grids, its drag and selection, and the windows
// built over them.
struct GridTestAccess {
  static std::vector<ItemSlot> &inventory(Client &c) { return c._inventory; }
  static GridSlot &dragged(Client &c) { return c._draggedItem; }
  static GridSlot &selected(Client &c) { return c._selectedItem; }
  static std::set<ContainerGrid *> &grids(Client &c) { return c._containerGrids; }
  // The pointer is read at the time of the call. A test that makes the client replace the window
  // has to ask again.
  static ConfirmationWindow *dropConfirmation(Client &c) { return c._dropConfirmation; }
  static ConfirmationWindow *lootConfirmation(Client &c) { return c._lootConfirmation; }
  static ConfirmationWindow *scrapConfirmation(Client &c) { return c._scrapConfirmation; }
  static Window *inventoryWindow(Client &c) { return c._inventoryWindow; }
  static Window *gearWindow(Client &c) { return c._gearWindow; }
  static std::list<Window *> &windows(Client &c) { return c._windows; }
  static Texture &footprint(Client &c) { return c._constructionFootprint; }
  static std::string &actionMessage(Client &c) { return c._actionMessage; }
  static Stats &stats(Client &c) { return c._stats; }
  static std::string &runSpeedText(Client &c) { return c._runSpeedText; }
  static Point<int> &mouse(Client &c) { return c._mouse; }
  static Point<int> &intOffset(Client &c) { return c._intOffset; }
  // This one runs a step of the client instead of handing out a field.
  static void forgetLoggedInPlayer(Client &c) { c.forgetLoggedInPlayer(); }
  static OutlinedLabel *instructions(Client &c) { return c._instructionsLabel; }
};
