#pragma once

#include <string>

#include "client/ui/List.h"

class ScrollContent;
class ShadowBox;

// A list whose rows carry ids (each row's element id, never empty) and can
// be hovered, pressed and selected; frames on the rows show which. The
// selection is kept by id across refills (`refreshHighlights`).
class ChoiceList : public List {
 public:
  using OnSelect = void (*)(Client *);

  ChoiceList(const Rect<int> &rect, int rowHeight, Client &client);

  // Called after a selection change, and at every left release with no
  // row pressed.
  void setOnSelect(OnSelect onSelect) { _onSelect = onSelect; }

  struct Row {
    int index;  // -1: none
    std::string id;
  };
  // The row at y (the list's coordinates).
  Row rowAt(int y) const;

  void refresh() override;
  // After the rows were rebuilt: each frame moves to the row with its id, or
  // forgets the id.
  void refreshHighlights();
  void clearSelection();

  const std::string &selectedId() const { return _selectedId; }
  const std::string &mouseOverId() const { return _mouseOverId; }
  const std::string &mouseDownId() const { return _mouseDownId; }
  ShadowBox *selectedBox() const { return _selectedBox; }
  ShadowBox *mouseOverBox() const { return _mouseOverBox; }
  ShadowBox *mouseDownBox() const { return _mouseDownBox; }

 private:
  // Strictly inside the rows actually shown.
  bool inRows(const Point<int> &point) const;
  std::size_t rowCount() const;
  static void onLeftMouseDown(Element &element, const Point<int> &mousePos);
  static void onLeftMouseUp(Element &element, const Point<int> &mousePos);
  static void onMouseMove(Element &element, const Point<int> &mousePos);

  std::string _selectedId, _mouseOverId, _mouseDownId;
  ShadowBox *_selectedBox, *_mouseOverBox, *_mouseDownBox;
  ScrollContent *_highlightLayer;
  OnSelect _onSelect = nullptr;
};
