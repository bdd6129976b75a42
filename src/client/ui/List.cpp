/*
 * Stacks rows by taking the content's present height as the next row's top: with rows of 15
 * pixels, the third lands at 30.
 */
#include "client/ui/List.h"

#include <algorithm>

#include "client/ui/ScrollContent.h"

List::List(const Rect<int> &rect, int rowHeight) : Scrollable(rect), _rowHeight(std::max(1, rowHeight)) {}

void List::addChild(Element *row) {
  const int top = contentHeight();
  row->setPosition(0, top);
  row->setWidth(width() - BAR_WIDTH);
  row->setHeight(_rowHeight);
  _content->setHeight(top + _rowHeight);
  _content->addChild(row);
}
