/*
 * Shows the item held in a caller's variable and lets the user change it through a find window. A
 * click on the button fills the list and shows the window; a click on a row writes the variable
 * and hides the window. The button's icon and name follow later, when checkIfChanged() sees that
 * the variable differs from the cached item. Only pointers to the variable and the container are
 * kept, so both must outlive the selector.
 */
#include "client/ui/ItemSelector.h"

#include <algorithm>
#include <string>

#include "TextUtilities.h"
#include "client/core/Client.h"
#include "client/data/ItemSlot.h"
#include "client/ui/Label.h"
#include "client/ui/Line.h"
#include "client/ui/List.h"
#include "client/ui/Picture.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"

// The address of a selector's variable identifies the selector whose find window was opened last.
const ClientItem **ItemSelector::_openSelection = nullptr;

namespace {
constexpr const char *NONE_TEXT = "[None]";
}

ItemSelector::ItemSelector(Client &client, const ClientItem *&chosenItem, Mode mode,
                           const std::vector<ItemSlot> *container, int x, int y)
    : Button({x, y, WIDTH, _rowHeight + 2}, "", [this] { openFindWindow(); }),
      _chosenItem(&chosenItem),
      _cachedItem(chosenItem),
      _container(container),
      _mode(mode) {
  _client = &client;
  const int r = _rowHeight;
  _icon = new Picture({1, 1, r, r}, Texture());
  _name = new Label({r + 3, 1, WIDTH, r}, "", Label::LEFT_JUSTIFIED, Label::CENTER_JUSTIFIED);
  addChild(_icon);
  addChild(_name);
  showChoice();

  _findWindow = Window::create({(640 - FIND_WINDOW_W) / 2, FIND_WINDOW_Y, FIND_WINDOW_W, FIND_WINDOW_H}, "Find Item");
  // With the search row the line lies at 17 and the list starts at 21; without it the list starts
  // at 2.
  int top = 2;
  if (_mode == FROM_ALL_ITEMS) {
    _searchBox = new TextBox(client, {2, top, SEARCH_W, SEARCH_H}, TextBox::NO_VALIDATION);
    _findWindow->addChild(_searchBox);
    _findWindow->addChild(new Button({86, top, 40, SEARCH_H}, "Search", [this] { populateList(); }));
    top += 15;
    _findWindow->addChild(new Line(0, top, FIND_WINDOW_W));
    top += 4;
  }
  _list = new List({2, top, LIST_W, LIST_H}, std::max(1, r + 2));
  _findWindow->addChild(_list);
  client.addWindow(_findWindow);
}

ItemSelector::~ItemSelector() {
  // The find window's rows write this selector's variable: they go with it.
  if (_openSelection == _chosenItem) _openSelection = nullptr;
  if (_client->hasWindow(_findWindow)) {
    // Taken from the client before it is destroyed, so the client is not left with a dead pointer.
    _client->removeWindow(_findWindow);
    Element::destroy(_findWindow);
  }
}

// The variable is polled, as a plain pointer cannot announce a write; this also catches writes by
// other code than choose().
void ItemSelector::checkIfChanged() {
  if (*_chosenItem != _cachedItem) {
    _cachedItem = *_chosenItem;
    showChoice();
    markChanged();
  }
  Element::checkIfChanged();
}

void ItemSelector::showChoice() {
  if (_cachedItem) {
    _icon->setTexture(_cachedItem->_icon.image());
    _name->setText(_cachedItem->name());
  } else {
    _icon->setTexture(Texture());
    _name->setText(NONE_TEXT);
  }
  // The icon keeps the row's square whatever the picture's size.
  _icon->setWidth(_rowHeight);
  _icon->setHeight(_rowHeight);
}

void ItemSelector::openFindWindow() {
  _findWindow->show();
  // Filled at each opening, so the rows follow the container's present content, or the text still
  // in the search box.
  populateList();
  _client->removeWindow(_findWindow);
  _client->addWindow(_findWindow);
  _openSelection = _chosenItem;
}

// Compares whole names without regard to case: "iron" finds "Iron" but not "Iron Ore". The results
// point into the client's item table.
std::vector<const ClientItem *> ItemSelector::findMatchingItems() const {
  std::vector<const ClientItem *> found;
  const std::string wanted = toLower(_searchBox ? _searchBox->text() : std::string());
  for (const auto &entry : _client->gameData.items)
    if (entry.second.isDefined() && toLower(entry.second.name()) == wanted) found.push_back(&entry.second);
  return found;
}

void ItemSelector::populateList() {
  _list->clearChildren();
  if (_mode == FROM_ALL_ITEMS) {
    for (const ClientItem *item : findMatchingItems())
      if (item->_binding != Item::BIND_ON_PICKUP) addItemRow(item);
  } else if (_container) {
    // Several stacks of one item give a single row. The set orders by address, so the rows are not
    // alphabetical.
    std::set<const ClientItem *> distinct;
    for (const ItemSlot &slot : *_container)
      if (slot.first.item && slot.second > 0) distinct.insert(slot.first.item);
    for (const ClientItem *item : distinct) addItemRow(item);
  }
  // The null row comes last in both modes and is the only one when nothing matches; it lets the
  // user clear the choice.
  addItemRow(nullptr);
  _list->updateScrollBar();
}

void ItemSelector::addItemRow(const ClientItem *item) {
  const int r = _rowHeight, t = _textHeight;
  auto *row = new Element({0, 0, 0, 0});
  _list->addChild(row);
  auto *button = new Button({0, 0, ROW_BUTTON_W, r + 2}, "", [this, item] { choose(item); });
  if (item) button->addChild(new Picture({1, 1, r, r}, item->_icon.image()));
  button->addChild(new Label({r + 2, 0, ROW_LABEL_W, t}, item ? item->name() : NONE_TEXT, Label::LEFT_JUSTIFIED,
                             Label::TOP_JUSTIFIED));
  row->addChild(button);
}

void ItemSelector::choose(const ClientItem *item) {
  *_chosenItem = item;
  // The rows survive the hiding, the clicked one included; the next opening rebuilds them.
  _findWindow->hide();
}
