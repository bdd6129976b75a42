/*
 * Adds hovering, pressing and selecting to a list of rows. Each of the three states is an id
 * paired with a frame, and the frames live in a layer that follows the scrolled content. Mouse
 * handlers turn a position into a row with inRows and then rowAt, and update ids and frames
 * together. When rows are rebuilt, refreshHighlights has to run to match the remembered ids with
 * the new rows.
 */
#include "client/ui/ChoiceList.h"

#include <algorithm>

#include "client/ui/ScrollContent.h"
#include "client/ui/ShadowBox.h"

ChoiceList::ChoiceList(const Rect<int> &rect, int rowHeight, Client &client) : List(rect, rowHeight) {
  setClient(&client);
  const Rect<int> frame{0, 0, rect.w - BAR_WIDTH, _rowHeight};
  _selectedBox = new ShadowBox(frame, true);
  _mouseOverBox = new ShadowBox(frame, false);
  _mouseDownBox = new ShadowBox(frame, true);
  _highlightLayer = new ScrollContent(_content->rect());
  for (ShadowBox *box : {_selectedBox, _mouseOverBox, _mouseDownBox}) {
    box->hide();
    _highlightLayer->addChild(box);
  }
  // The layer lies beside _content, not in it, so rowCount() and rowAt() do not take it for a row.
  Element::addChild(_highlightLayer);
  setLeftMouseDownFunction(&ChoiceList::onLeftMouseDown, this);
  setLeftMouseUpFunction(&ChoiceList::onLeftMouseUp, this);
  setMouseMoveFunction(&ChoiceList::onMouseMove, this);
}

std::size_t ChoiceList::rowCount() const { return _content->children().size(); }

ChoiceList::Row ChoiceList::rowAt(int y) const {
  // With rows 10 high and contentY() at -15, a y of 12 gives 27 / 10, cut to index 2, the third
  // row.
  const int index = static_cast<int>((y - contentY()) / static_cast<double>(_rowHeight));
  if (index < 0 || static_cast<std::size_t>(index) >= rowCount()) return {-1, ""};
  auto row = _content->children().begin();
  std::advance(row, index);
  return {index, (*row)->id()};
}

bool ChoiceList::inRows(const Point<int> &q) const {
  // The smaller height counts: three rows of 10 in a list 100 high end at 30, and the blank space
  // below belongs to no row.
  return q.x > 0 && q.x < _content->width() && q.y > 0 && q.y < std::min(contentHeight(), height());
}

void ChoiceList::refresh() {
  Scrollable::refresh();
  // Frames are placed in row coordinates, so the layer must share the content's position or they
  // would stay behind when it scrolls.
  _highlightLayer->setPosition(_content->x(), _content->y());
  _highlightLayer->setWidth(_content->width());
  _highlightLayer->setHeight(_content->height());
}

void ChoiceList::refreshHighlights() {
  struct Frame {
    std::string *id;
    ShadowBox *box;
    bool done;
  } frames[] = {{&_selectedId, _selectedBox, false},
                {&_mouseOverId, _mouseOverBox, false},
                {&_mouseDownId, _mouseDownBox, false}};
  // An empty id has nothing to find, so its frame starts out done and is left as it is.
  for (Frame &frame : frames) frame.done = frame.id->empty();
  for (const Element *row : _content->children())
    for (Frame &frame : frames) {
      if (frame.done || *frame.id != row->id()) continue;
      if (frame.box->y() != row->y()) {
        frame.box->setPosition(row->x(), row->y());
        frame.box->setWidth(row->width());
        frame.box->setHeight(row->height());
      }
      frame.done = true;
    }
  // What is still not done named a row that no longer exists.
  for (Frame &frame : frames)
    if (!frame.done) {
      frame.id->clear();
      frame.box->hide();
    }
  markChanged();
}

void ChoiceList::clearSelection() {
  _selectedId.clear();
  _selectedBox->hide();
  _mouseDownBox->hide();
  markChanged();
}

void ChoiceList::onLeftMouseDown(Element &element, const Point<int> &q) {
  auto &list = static_cast<ChoiceList &>(element);
  if (list.inRows(q)) {
    const Row row = list.rowAt(q.y);
    list._mouseDownId = row.id;
    if (row.index >= 0) {
      list._mouseDownBox->setPosition(0, row.index * list._rowHeight);
      list._mouseDownBox->show();
    } else {
      list._mouseDownBox->hide();
    }
  } else {
    list._mouseDownBox->hide();
  }
  list.markChanged();
}

void ChoiceList::onLeftMouseUp(Element &element, const Point<int> &q) {
  auto &list = static_cast<ChoiceList &>(element);
  // Reset ahead of the returns below, so that every left release ends the drag.
  list._draggingCursor = false;
  if (list._mouseDownId.empty()) {
    if (list._onSelect) list._onSelect(list._client);
    return;
  }
  if (!list.inRows(q)) {
    list._mouseDownId.clear();
    list._mouseDownBox->hide();
    return;
  }
  const Row row = list.rowAt(q.y);
  if (row.index < 0) {
    list._selectedId.clear();
    list._selectedBox->hide();
    list._mouseDownId.clear();
    list._mouseDownBox->hide();
    return;
  }
  // Released on another row than the pressed one: the press is dropped and the selection stays.
  if (row.id != list._mouseDownId) {
    list._mouseDownId.clear();
    list._mouseDownBox->hide();
    list.markChanged();
    return;
  }
  // A click on the selected row deselects it.
  if (row.id == list._selectedId) {
    list._selectedId.clear();
    list._selectedBox->hide();
  } else {
    list._selectedId = row.id;
    list._selectedBox->setPosition(0, row.index * list._rowHeight);
    list._selectedBox->show();
    list._mouseOverBox->hide();
  }
  // The press is finished before the callback, which can then read a settled state.
  list._mouseDownId.clear();
  list._mouseDownBox->hide();
  list.markChanged();
  // Last: the callback may rebuild or delete the list.
  if (list._onSelect) list._onSelect(list._client);
}

void ChoiceList::onMouseMove(Element &element, const Point<int> &q) {
  auto &list = static_cast<ChoiceList &>(element);
  if (!list.inRows(q)) {
    if (!list._mouseOverId.empty()) {
      list._mouseOverId.clear();
      list._mouseOverBox->hide();
    }
    return;
  }
  const Row row = list.rowAt(q.y);
  list._mouseOverId = row.id;
  if (row.index < 0) {
    list._mouseOverId.clear();
    list._mouseOverBox->hide();
    return;
  }
  const int y = row.index * list._rowHeight;
  // _mouseDownId outlives a move to another row, so coming back to the pressed row shows its frame
  // again.
  if (list._mouseOverId == list._mouseDownId) {
    list._mouseDownBox->setPosition(0, y);
    list._mouseDownBox->show();
  } else {
    list._mouseDownBox->hide();
  }
  // One frame per row is enough: a selected or pressed row gets no hover frame as well.
  if (list._mouseOverId == list._selectedId || list._mouseOverId == list._mouseDownId) {
    list._mouseOverBox->hide();
  } else {
    list._mouseOverBox->setPosition(0, y);
    list._mouseOverBox->show();
  }
}
