// The object window: its sections, merchant rows and dialogs.
#include <algorithm>
#include <cmath>

#include "Message.h"
#include "MessageCode.h"
#include "Process.h"
#include "client/core/Client.h"
#include "client/data/ClientObjectType.h"
#include "client/media/WordWrapper.h"
#include "client/ui/Button.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/InputWindow.h"
#include "client/ui/ItemSelector.h"
#include "client/ui/Label.h"
#include "client/ui/Line.h"
#include "client/ui/List.h"
#include "client/ui/Picture.h"
#include "client/ui/TakeContainer.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"
#include "client/world/ClientObject.h"
#include "platform/Assert.h"

namespace {
// A button row: one BUTTON_W x BUTTON_H button, ROW_STEP pixels per row.
constexpr int BUTTON_W = 60, BUTTON_H = 15, ROW_STEP = 17;
constexpr int LOOT_SIZE = 100;  // the loot list's window, both sides
// Wrap widths in pixels for the action's tooltip text and for the type's window text.
constexpr int ACTION_WRAP = 150, TEXT_WRAP = 250;
// Fixed width of the container grid in slots; addContainerSection derives the number of rows from
// it.
constexpr int CONTAINER_COLUMNS = 5;
// Rows a merchant list shows before it scrolls.
constexpr double OWNER_ROWS_SHOWN = 5.5, CUSTOMER_ROWS_SHOWN = 7.5;

int textHeight() { return Element::_textHeight; }
int rowHeight() { return Element::_rowHeight; }

// Sections only ever raise the width, so the widest one decides the window's final width whatever
// order they are added in.
void widen(int &w, int atLeast) { w = std::max(w, atLeast); }

// Appends one button at content height `h` and moves `h` past it, so the next section starts
// below. An empty tooltip text leaves the button without a tooltip.
Button *addButtonRow(Window &window, int &h, int &w, const std::string &caption,
                     const std::string &tooltip, Button::Callback onClick) {
  // The button sits one pixel inside its row. From h = 0 it covers y 1 to 15, the next row begins
  // at 17 and its button at 18, which leaves two blank pixels between buttons.
  auto *button = new Button({1, h + 1, BUTTON_W, BUTTON_H}, caption, std::move(onClick));
  if (!tooltip.empty()) button->setTooltip(tooltip);
  window.addChild(button);
  h += ROW_STEP;
  widen(w, BUTTON_W + 2);
  return button;
}

// Lines of wrapped text stacked from h.
void addWrapped(Window &window, int &h, int &w, const std::string &text, int width, const Color *color) {
  // Each wrapped line becomes its own label, so `h` grows by one text height per line. A null
  // `color` leaves the label's own colour untouched.
  const WordWrapper wrapper(Client::_defaultFont, width);
  for (const std::string &line : wrapper.wrap(text)) {
    auto *label = new Label({1, h, width, textHeight()}, line);
    if (color) label->setColor(*color);
    window.addChild(label);
    h += textHeight();
  }
  // Labels start at x = 1, so the right edge lies at width + 1, even when the lines themselves are
  // short.
  widen(w, width + 1);
}

}  // namespace

// Static, with the client passed in, so that applyMerchantSlot and tradeWithMerchant can use it
// with just a serial and no object at hand.
void ClientObject::sendRequest(Client &client, MessageCode code, const std::string &args) {
  ::sendMessage(Message(code, args), client._connection.socket());
}

bool ClientObject::userOwnsOrCityOwns() const {
  // The kind is checked before any name is compared, so an ownerless or inaccessible object is
  // refused whatever name it carries.
  if (_owner.kind == Owner::NONE || _owner.kind == Owner::NO_ACCESS) return false;
  return isOwnedByPlayer(_client._username) || isOwnedByUserCity();
}

// Can be called with no window open: the element pointers are cleared either way. The row and box
// vectors keep their length and hold nulls, so an index that was valid stays valid and
// buildMerchantRow stops at the null row.
void ClientObject::deleteWindow() {
  _takeContainer = nullptr;
  _actionTextBox = nullptr;
  std::fill(_merchantRows.begin(), _merchantRows.end(), nullptr);
  std::fill(_wareQuantityBoxes.begin(), _wareQuantityBoxes.end(), nullptr);
  std::fill(_priceQuantityBoxes.begin(), _priceQuantityBoxes.end(), nullptr);
  if (!_window) return;
  // The window leaves the client's list before it is destroyed, so the list never holds a pointer
  // to a deleted window.
  _client.removeWindow(_window);
  Element::destroy(_window);
  _window = nullptr;
}

void ClientObject::closeWindows() {
  // The object window is destroyed, but the dialogs are only hidden. Their pointers stay set, and
  // the open functions show the same dialogs again.
  deleteWindow();
  for (Window *dialog : {static_cast<Window *>(_renameWindow), static_cast<Window *>(_cedeConfirmation),
                         static_cast<Window *>(_giveWindow),
                         static_cast<Window *>(_demolishConfirmation)})
    if (dialog) dialog->hide();
}

// Works in three steps: forget the old elements, add the sections that apply while `h` and `w` add
// up, then size the window or delete it if nothing was added. The type, owner, access, life and
// construction state are read afresh on each call, so it has to be called again after one of them
// changes.
void ClientObject::refreshWindow(Client &client) {
  const ClientObjectType &type = *objectType();
  if (_window) {
    // Rebuilt in place: it keeps its place in the window list.
    _window->clearChildren();
    _window->setWidth(0);
    _window->setHeight(0);
  }
  // These pointers referred to children of the old content. They must be reset before the sections
  // run, because only a section that applies sets them again.
  _takeContainer = nullptr;
  _actionTextBox = nullptr;
  // Also brings the three vectors to the current number of merchant slots, so one index serves the
  // slot, its row and its boxes.
  _merchantRows.assign(_merchantSlots.size(), nullptr);
  _wareQuantityBoxes.assign(_merchantSlots.size(), nullptr);
  _priceQuantityBoxes.assign(_merchantSlots.size(), nullptr);

  // Loot takes over the whole window: the list is filled and the function returns before any
  // ownership, merchant or action section is considered.
  if (_lootable) {
    if (!_window) _window = Window::create({0, 0, LOOT_SIZE, LOOT_SIZE}, type._name);
    _takeContainer = new TakeContainer(_container, _serial, {0, 0, LOOT_SIZE, LOOT_SIZE}, client);
    _window->addChild(_takeContainer);
    _window->setWidth(LOOT_SIZE);
    _window->setHeight(LOOT_SIZE);
    _takeContainer->repopulate();
    return;
  }

  const bool access = userHasAccess();
  const bool isOwner = isOwnedByPlayer(client._username);
  const std::string &city = client._character.city();
  const bool container = type._containerSlots > 0 && access;
  const bool merchant = type._merchantSlots > 0 && _owner.kind != Owner::NO_ACCESS;
  // A merchant can be renamed even when its type does not otherwise allow custom names.
  const bool rename = merchant || type._allowsCustomName;
  // Ceding needs the player as personal owner and a city to receive the object; types marked
  // player-unique are excluded.
  const bool cede = canBeCeded() && !city.empty() && isOwner && !type._isPlayerUnique;
  // A personal owner may give the object away; for a city's object only that city's king may.
  const bool give = isOwner || (client._character.isKing() && isOwnedByUserCity());
  const bool demolish = userOwnsOrCityOwns();
  const bool text = !type._windowText.empty();

  // Created with no size, since width and height are known only after the sections are added. If
  // none applies, the window is deleted again below.
  if (!_window) _window = Window::create({0, 0, 0, 0}, type._name);
  Window &window = *_window;
  int h = 0, w = 0;
  bool any = false;  // a section other than give away and demolish
  bool giveOrDemolish = false;
  bool constructionSite = false;

  // A dead object gets no sections, so both flags stay false and its window is deleted.
  if (isAlive()) {
    // Runs first, so kind-specific buttons stand at the top and the other sections continue from
    // the height it leaves in `h`.
    any = addWindowButtons(window, h) || any;
    const auto renameRow = [&] {
      auto *renameButton = new Button({1, h + 1, BUTTON_W, BUTTON_H}, "Rename",
                                      [this] { openRenameWindow(this); });
      renameButton->setTooltip("Set this object's name.  It will be visible to all players.");
      auto *reset = new Button({BUTTON_W + 2, h + 1, BUTTON_W, BUTTON_H}, "Reset name", [this, &client] {
        sendRequest(client, CL_CLEAR_OBJECT_NAME, makeArgs(_serial));
      });
      reset->setTooltip("Reset this object's name to the default.");
      window.addChild(renameButton);
      window.addChild(reset);
      h += ROW_STEP;
      // Two buttons side by side: the first spans x 1 to 61, the second 62 to 122, and one more
      // pixel makes 123.
      widen(w, 2 * BUTTON_W + 3);
    };
    const auto cedeRow = [&] {
      addButtonRow(window, h, w, "Cede to city", "Transfer ownership of this object over to your city",
                   [this] { openCedeConfirmation(this); });
    };
    const auto giveRow = [&] {
      addButtonRow(window, h, w, "Give away", "Transfer ownership of this object to a player",
                   [this] { openGiveWindow(this); });
    };
    const auto demolishRow = [&] {
      addButtonRow(window, h, w, demolishCaption(), demolishTooltip(),
                   [this] { openDemolishConfirmation(this); });
    };

    // The three branches exclude one another: a finished object the user can access, a finished
    // one open to others, and a building site with access. A site without access matches none of
    // them and gets no sections here.
    if (!isUnderConstruction() && access) {
      // Quest rows join with quests.
      if (merchant) addOwnerMerchantRows(window, h, w);
      if (container) addContainerSection(window, h, w);
      if (type._action) addActionSection(window, h, w);
      if (type._canDeconstruct) {
        // The type's name is read when the button is clicked, so the message names the current
        // kind if the server has retyped the object since.
        addButtonRow(window, h, w, "Pick up", "", [this, &client] {
          sendRequest(client, CL_DECONSTRUCT, makeArgs(_serial));
          client._actionMessage = "Dismantling " + objectType()->_name;
        });
      }
      if (cede) cedeRow();
      if (rename) renameRow();
      if (give) giveRow();
      if (demolish) demolishRow();
      if (text) addTextSection(window, h, w);
      any = any || merchant || container || type._action || type._canDeconstruct || cede || text;
      giveOrDemolish = give || demolish;
    } else if (!isUnderConstruction() && _owner.kind != Owner::NO_ACCESS) {
      // Visitors get offers and text only; container, action and ownership rows belong to the
      // branch with access.
      if (merchant) addCustomerMerchantRows(window, h, w);
      if (text) addTextSection(window, h, w);
      any = any || merchant || text;
    } else if (isUnderConstruction() && access) {
      constructionSite = true;
      // Merchant, container and action sections wait until the object is finished; until then the
      // materials take their place.
      addConstructionSection(window, h, w);
      if (cede) cedeRow();
      if (give) giveRow();
      if (demolish) demolishRow();
      any = true;
    }
  }

  if (!any && !giveOrDemolish) {
    // The window may have been created just above, or have lost its last section. `window` refers
    // to a destroyed object after this call, hence the immediate return.
    deleteWindow();
    return;
  }
  window.setWidth(w);
  window.setHeight(h + 1);
  // Only ownership buttons: kept for a right click, not shown by an update.
  if (!any && !constructionSite) window.hide();
}

void ClientObject::addOwnerMerchantRows(Window &window, int &h, int &w) {
  const int r = rowHeight();
  const int column = r + 124;
  const std::size_t slots = _merchantSlots.size();
  // The list is as tall as its slots up to 5.5 rows, then scrolls with the last row cut in half.
  // With r = 16 a row is 24 pixels: 3 slots give 72, and 10 slots give 132.
  const int listHeight = roundToInt((r + 8) * std::min<double>(slots, OWNER_ROWS_SHOWN));
  window.addChild(new Label({2, h, column, 14}, "Item to sell", Label::CENTER_JUSTIFIED));
  window.addChild(new Label({column + 8, h, column, 14}, "Price", Label::CENTER_JUSTIFIED));
  window.addChild(new Line(column + 4, h, listHeight + 14, true));
  window.addChild(new Line(2 * column + 10, h, listHeight + 14, true));
  auto *list = new List({0, h + textHeight(), 2 * column + 84, listHeight}, r + 8);
  window.addChild(list);
  widen(w, 2 * column + 84);
  // The list starts one text height below `h`, under the column captions, so both heights are
  // added.
  h = h + textHeight() + listHeight;
  for (std::size_t i = 0; i < slots; ++i) {
    auto *row = new Element({0, 0, 0, 0});
    list->addChild(row);
    // The row has to be recorded before setMerchantSlot is called, because buildMerchantRow finds
    // it through this vector and does nothing for a null entry.
    _merchantRows[i] = row;
    // A rebuilt owner's row starts empty, until the server sends it again.
    setMerchantSlot(i, MerchantSlot());
  }
}

void ClientObject::addCustomerMerchantRows(Window &window, int &h, int &w) {
  const int r = rowHeight();
  const std::size_t slots = _merchantSlots.size();
  // Rows are r + 6 high here, two pixels less than the owner's. With r = 16, 4 slots give 88
  // pixels and 10 slots stop at 7.5 rows, 165 pixels.
  const int listHeight = roundToInt((r + 6) * std::min<double>(slots, CUSTOMER_ROWS_SHOWN));
  auto *list = new List({0, h, 2 * r + 291, listHeight}, r + 6);
  window.addChild(list);
  widen(w, 2 * r + 291);
  h += listHeight;
  for (std::size_t i = 0; i < slots; ++i) {
    auto *row = new Element({0, 0, 0, 0});
    list->addChild(row);
    // Customer rows are left blank at this point; each is filled when setMerchantSlot is next
    // called for its index.
    _merchantRows[i] = row;
  }
}

void ClientObject::setMerchantSlot(std::size_t index, const MerchantSlot &slot) {
  if (index >= _merchantSlots.size()) return;
  _merchantSlots[index] = slot;
  // The slot is stored even with no window open or while the object is being built; only the
  // drawing is skipped.
  if (_window && !isUnderConstruction()) buildMerchantRow(index);
}

void ClientObject::buildMerchantRow(std::size_t index) {
  // A null row means the window currently shows no merchant list, so there is nothing to draw
  // into.
  if (index >= _merchantRows.size() || !_merchantRows[index]) return;
  Element &row = *_merchantRows[index];
  row.clearChildren();
  // The old boxes were children of the row just cleared, and the customer layout creates none, so
  // the pointers must not outlive them.
  _wareQuantityBoxes[index] = nullptr;
  _priceQuantityBoxes[index] = nullptr;
  // A reference, not a copy: the item selectors below are handed the slot's own ware and price,
  // and applyMerchantSlot later reads the chosen items from that slot.
  MerchantSlot &slot = _merchantSlots[index];
  const int r = rowHeight();
  // Centres text and buttons in a height of r + 6. With r = 16 that is 22 pixels, and a 15-pixel
  // button starts at (22 - 15) / 2 = 3.
  const int textY = (r + 6 - textHeight()) / 2;
  const int buttonY = (r + 6 - BUTTON_H) / 2;
  Client &client = _client;
  // Copied so that the button callbacks hold a serial instead of the object; applyMerchantSlot
  // looks the object up again on each click.
  const Serial serial = _serial;

  // The same access test that chose between the owner's and the customer's list in refreshWindow,
  // so the row's contents match the list around it.
  if (userHasAccess()) {
    auto quantityBox = [&](int x, std::uint32_t quantity) {
      auto *box = new TextBox(client, {x, textY, 30, 13}, TextBox::NUMERALS);
      // A quantity of zero leaves the box blank instead of showing "0".
      if (quantity > 0) box->setText(std::to_string(quantity));
      row.addChild(box);
      return box;
    };
    _wareQuantityBoxes[index] = quantityBox(2, slot.wareQuantity);
    row.addChild(new ItemSelector(client, slot.ware, ItemSelector::FROM_CONTAINER, &_container, 34, 4));
    _priceQuantityBoxes[index] = quantityBox(r + 144, slot.priceQuantity);
    row.addChild(new ItemSelector(client, slot.price, ItemSelector::FROM_ALL_ITEMS, nullptr, r + 176, 4));
    row.addChild(new Button({2 * r + 284, buttonY, BUTTON_W, BUTTON_H}, "Set",
                            [index, &client, serial] { applyMerchantSlot(index, client, serial); }));
    row.markChanged();
    return;
  }

  // An offer lacking an item or a quantity leaves the row blank. The row was cleared above, so an
  // offer that is withdrawn also disappears.
  if (!slot.ware || !slot.price || slot.wareQuantity == 0 || slot.priceQuantity == 0) return;
  row.addChild(new Label({2, textY, 30, textHeight()}, std::to_string(slot.wareQuantity),
                         Label::RIGHT_JUSTIFIED));
  auto *ware = new Picture({32, (r + 6 - r) / 2, r, r}, slot.ware->_icon.image());
  ware->setTooltip(slot.ware->tooltip());
  row.addChild(ware);
  row.addChild(new Label({r + 32, textY, 100, textHeight()}, slot.ware->name()));
  // The button has no caption of its own. Its face is made of children placed relative to the
  // button: "Buy for" and the quantity, the price item's icon, then its name.
  auto *buy = new Button({r + 134, 2, r + 162, r + 2}, "",
                         [&client, serial, index] { tradeWithMerchant(client, serial, index); });
  buy->addChild(new Label({1, (r + 2 - textHeight()) / 2, 60, textHeight()},
                          "Buy for " + std::to_string(slot.priceQuantity), Label::RIGHT_JUSTIFIED));
  auto *price = new Picture({61, 1, r, r}, slot.price->_icon.image());
  price->setTooltip(slot.price->tooltip());
  buy->addChild(price);
  buy->addChild(new Label({r + 61, (r + 2 - textHeight()) / 2, 100, textHeight()}, slot.price->name()));
  row.addChild(buy);
  row.markChanged();
}

// Runs on a click, possibly long after the row was built, so the object and the index are both
// checked again before use.
void ClientObject::applyMerchantSlot(std::size_t index, Client &client, const Serial &serial) {
  auto it = client._objects.find(serial);
  if (it == client._objects.end()) {
    client.showErrorMessage("Attempting to configure nonexistent object", Color::FAILURE);
    return;
  }
  ClientObject &object = *it->second;
  if (index >= object._merchantSlots.size()) return;
  MerchantSlot &slot = object._merchantSlots[index];
  // Quantities are copied from the boxes into the slot first; without a box the stored quantity
  // stays. Negative numbers become 0 before the cast, as -1 would otherwise turn into 4294967295.
  if (TextBox *box = object._wareQuantityBoxes[index])
    slot.wareQuantity = static_cast<std::uint32_t>(std::max(0, box->number()));
  if (TextBox *box = object._priceQuantityBoxes[index])
    slot.priceQuantity = static_cast<std::uint32_t>(std::max(0, box->number()));
  // Both items must be chosen for the offer to be sent. Their ids are read through these pointers,
  // so a missing choice has to take the clearing path below.
  if (slot.ware && slot.price) {
    sendRequest(client, CL_SET_MERCHANT_SLOT,
         makeArgs(serial, index, slot.ware->_id, slot.wareQuantity, slot.price->_id, slot.priceQuantity));
    return;
  }
  client.showErrorMessage("You must select an item; clearing slot.", Color::WARNING);
  sendRequest(client, CL_CLEAR_MERCHANT_SLOT, makeArgs(serial, index));
}

// Sends just the serial and slot number, not the ware or price the row displayed.
void ClientObject::tradeWithMerchant(Client &client, const Serial &serial, std::size_t slot) {
  sendRequest(client, CL_TRADE, makeArgs(serial, slot));
}

void ClientObject::addContainerSection(Window &window, int &h, int &w) {
  // An empty container counts as one slot. Without that, the unsigned subtraction below would wrap
  // around to a huge number of rows.
  const auto slots = static_cast<unsigned>(std::max<std::size_t>(1, _container.size()));
  // Rounds up to whole rows: 5 slots give 4 / 5 + 1 = 1 row, 6 slots give 5 / 5 + 1 = 2.
  auto *grid = new ContainerGrid(_client, (slots - 1) / CONTAINER_COLUMNS + 1, CONTAINER_COLUMNS, _container,
                                 _serial, 0, h);
  window.addChild(grid);
  widen(w, grid->width());
  h += grid->height();
}

void ClientObject::addActionSection(Window &window, int &h, int &w) {
  // Requires a type with an action; refreshWindow checks that before calling.
  const ObjectAction &action = *objectType()->_action;
  addWrapped(window, h, w, action.tooltip, ACTION_WRAP, nullptr);
  const int r = rowHeight();
  if (action.cost) {
    window.addChild(new Label({1, h, 45, r}, "Consumes: ", Label::LEFT_JUSTIFIED, Label::CENTER_JUSTIFIED));
    window.addChild(new Picture({46, h, r, r}, action.cost->_icon.image()));
    window.addChild(new Label({r + 46, h, 150, r}, action.cost->name(), Label::LEFT_JUSTIFIED,
                              Label::CENTER_JUSTIFIED));
    h += r;
  }
  if (!action.textInput.empty()) {
    window.addChild(new Label({1, h, 50, 13}, action.textInput));
    // Kept in a member so that the button's callback can read what was typed. It stays null for an
    // action without text input.
    _actionTextBox = new TextBox(_client, {52, h, 100, 13}, TextBox::LETTERS);
    window.addChild(_actionTextBox);
    h += 14;
    widen(w, 102);
  }
  Client &client = _client;
  addButtonRow(window, h, w, action.label, "", [this, &client] {
    // The text is read at the click, not when the button is built. No box or an empty one is sent
    // as "_", so the argument is never empty.
    const std::string typed = _actionTextBox ? _actionTextBox->text() : std::string();
    sendRequest(client, CL_PERFORM_ACTION, makeArgs(_serial, typed.empty() ? std::string("_") : typed));
  });
}

void ClientObject::addConstructionSection(Window &window, int &h, int &w) {
  const int th = textHeight();
  window.addChild(new Label({0, h, 140, th}, "Under construction"));
  window.addChild(new Label({0, h + th + 2, 140, th}, "Remaining materials required:"));
  widen(w, 140);
  // Two heading lines with a two-pixel gap come first. With h = 0 and a text height of 14 they
  // stand at 0 and 16, and the materials start at 30, 18 pixels apart.
  int y = h + 2 * th + 2;
  for (const auto &entry : _materialsNeeded.items()) {
    // The set's keys are converted without a check, so whatever fills _materialsNeeded must use
    // ClientItem objects.
    const auto *item = static_cast<const ClientItem *>(entry.first);
    window.addChild(new Label({0, y, 20, 16}, std::to_string(entry.second), Label::RIGHT_JUSTIFIED,
                              Label::CENTER_JUSTIFIED));
    window.addChild(new Picture({22, y, 16, 16}, item->_icon.image()));
    window.addChild(new Label({40, y, 140, 16}, item->name(), Label::LEFT_JUSTIFIED, Label::CENTER_JUSTIFIED));
    y += 18;
  }
  // A grid of one slot backed by _materialSlot, separate from the object's container, but carrying
  // the object's serial.
  auto *grid = new ContainerGrid(_client, 1, 1, _materialSlot, _serial, 72, y);
  window.addChild(new Label({0, y, 70, grid->height()}, "Add materials:", Label::RIGHT_JUSTIFIED,
                            Label::CENTER_JUSTIFIED));
  window.addChild(grid);
  Client &client = _client;
  // The Auto button follows the grid with a two-pixel gap and is centred on its height, so both
  // positions depend on the grid's actual size.
  const int autoX = 72 + grid->width() + 2;
  auto *autoButton = new Button({autoX, y + (grid->height() - BUTTON_H) / 2, 50, BUTTON_H}, "Auto",
                                [this, &client] { sendRequest(client, CL_AUTO_CONSTRUCT, makeArgs(_serial)); });
  autoButton->setTooltip("Add as many materials as possible from your inventory.");
  window.addChild(autoButton);
  widen(w, autoX + 50 + 2);
  h = y + grid->height() + 2;
}

void ClientObject::addTextSection(Window &window, int &h, int &w) {
  // The quotation marks are added before wrapping, so they count towards the line width.
  addWrapped(window, h, w, "\"" + objectType()->_windowText + "\"", TEXT_WRAP, &Color::QUOTED_TEXT);
}

void ClientObject::onContainerChanged() {
  // An open loot list is refilled from the container; an ordinary window only needs redrawing.
  if (_takeContainer) {
    _takeContainer->repopulate();
    // Emptiness is judged by quantities, so slots that remain with a count of 0 do not keep the
    // loot window open. A container with no slots counts as empty too.
    const bool empty = std::none_of(_container.begin(), _container.end(),
                                    [](const ItemSlot &slot) { return slot.second != 0; });
    if (empty) {
      // Cleared so that the next refreshWindow builds the ordinary sections instead of an empty
      // loot list.
      _lootable = false;
      if (_window) _window->hide();
    }
  } else if (_window) {
    _window->forceRedraw();
  }
  // Done on both paths, since the cached tooltips were built before the change.
  dropTooltips();
}

namespace {
// The dialog to the front of the window list, shown.
void bringForward(Client &client, Window &dialog) {
  // Taking the dialog out before adding it again changes its place in the list without listing it
  // twice.
  client.removeWindow(&dialog);
  client.addWindow(&dialog);
  dialog.show();
}
}  // namespace

void ClientObject::openRenameWindow(ClientObject *objectToRename) {
  MIRVON_ASSERT(objectToRename != nullptr);
  ClientObject &o = *objectToRename;
  // The dialog is created on first use and kept; later clicks bring the same one forward. The
  // serial is fixed in its arguments at creation.
  if (!o._renameWindow)
    o._renameWindow = new InputWindow(o._client, "Please enter the new name:", CL_SET_OBJECT_NAME,
                                      makeArgs(o._serial));
  bringForward(o._client, *o._renameWindow);
}

void ClientObject::openCedeConfirmation(ClientObject *objectToCede) {
  MIRVON_ASSERT(objectToCede != nullptr);
  ClientObject &o = *objectToCede;
  if (!o._cedeConfirmation)
    o._cedeConfirmation = new ConfirmationWindow(
        o._client, "Are you sure you want to cede this " + o.name() + " to your city?", CL_CEDE,
        makeArgs(o._serial));
  bringForward(o._client, *o._cedeConfirmation);
}

void ClientObject::openGiveWindow(ClientObject *objectToGrant) {
  MIRVON_ASSERT(objectToGrant != nullptr);
  ClientObject &o = *objectToGrant;
  if (!o._giveWindow)
    o._giveWindow = new InputWindow(o._client, "Please enter the name of the new owner:", CL_GIVE_OBJECT,
                                    makeArgs(o._serial));
  bringForward(o._client, *o._giveWindow);
}

// The verb comes from the virtual demolishAction, so derived kinds can word the question
// differently while the request stays CL_DEMOLISH.
void ClientObject::openDemolishConfirmation(ClientObject *objectToDemolish) {
  MIRVON_ASSERT(objectToDemolish != nullptr);
  ClientObject &o = *objectToDemolish;
  if (!o._demolishConfirmation)
    o._demolishConfirmation = new ConfirmationWindow(
        o._client,
        "Are you sure you want to " + o.demolishAction() + " this " + o.name() + "? This cannot be undone.",
        CL_DEMOLISH, makeArgs(o._serial));
  bringForward(o._client, *o._demolishConfirmation);
}
