#pragma once

#include <set>
#include <vector>

#include "client/ui/Button.h"

class ClientItem;
class Label;
class List;
class Picture;
class TextBox;
class Window;
struct ItemSlot;

// A button showing one chosen item (or "[None]") that opens a "Find Item"
// window to choose another: among all items by name, or among the items of
// a container. The choice goes into a variable of the selector's user,
// which must outlive the selector.
class ItemSelector : public Button {
 public:
  enum Mode { FROM_ALL_ITEMS = 0, FROM_CONTAINER = 1 };

  static constexpr int WIDTH = 80;
  static constexpr int FIND_WINDOW_W = 128, FIND_WINDOW_H = 200;  // content
  static constexpr int FIND_WINDOW_Y = 80;
  static constexpr int LIST_W = 124, LIST_H = 177;
  static constexpr int SEARCH_W = 82, SEARCH_H = 13;
  static constexpr int ROW_BUTTON_W = 116, ROW_LABEL_W = 120;

  // `container` is borrowed (FROM_CONTAINER; may be null otherwise). The
  // find window joins the client's window list, hidden, and goes with the
  // selector.
  ItemSelector(Client &client, const ClientItem *&chosenItem, Mode mode, const std::vector<ItemSlot> *container,
               int x, int y);
  ~ItemSelector() override;

  void checkIfChanged() override;

  void openFindWindow();
  void populateList();
  // The defined items whose name equals the search text, letter case aside,
  // by id.
  std::vector<const ClientItem *> findMatchingItems() const;

  Window *findWindow() const { return _findWindow; }
  TextBox *searchBox() const { return _searchBox; }
  List *list() const { return _list; }
  Label *nameLabel() const { return _name; }
  Picture *icon() const { return _icon; }

  // The variable of the selector whose window opened last; null once that
  // selector is gone.
  static const ClientItem **_openSelection;

 private:
  void showChoice();
  void addItemRow(const ClientItem *item);
  void choose(const ClientItem *item);

  const ClientItem **_chosenItem;
  const ClientItem *_cachedItem;
  Picture *_icon;
  Label *_name;
  const std::vector<ItemSlot> *_container;
  Window *_findWindow;
  TextBox *_searchBox = nullptr;
  List *_list;
  Mode _mode;
};
