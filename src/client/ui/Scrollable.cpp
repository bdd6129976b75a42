/*
 * Scrolls by moving one content element up and down behind a fixed area: its y runs from 0 at the
 * top to height() - contentHeight() at the bottom. Arrows, wheel and cursor drag change that y and
 * then call updateScrollBar(), which works out the cursor's place and the arrows from it.
 * _atBottom is kept beside the position and steers the down arrow, so stepping and dragging clear
 * or set it before that call. Adding children only grows the content, and the bar has to be
 * updated afterwards.
 */
#include "client/ui/Scrollable.h"

#include <algorithm>

#include "Point.h"
#include "client/core/Client.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/Line.h"
#include "client/ui/Picture.h"
#include "client/ui/ScrollContent.h"
#include "client/ui/ShadowBox.h"

namespace {
constexpr int GROOVE_X = 3;    // the etched line down the middle of the bar
constexpr int GROOVE_GAP = 5;  // between the line's ends and the bar's
}  // namespace

Scrollable::Scrollable(const Rect<int> &rect) : Element(rect) {
  const int w = rect.w, h = rect.h;
  _content = new ScrollContent({0, 0, w - BAR_WIDTH, 0});
  _scrollBar = new Element({w - BAR_WIDTH, 0, BAR_WIDTH, h});
  // Scrollable's own addChild() puts children into the content, so the content and the bar
  // themselves must be attached through Element's.
  Element::addChild(_content);
  Element::addChild(_scrollBar);

  _scrollBar->addChild(new Line(GROOVE_X, GROOVE_GAP, h - 2 * GROOVE_GAP, true));
  _upArrow = new Picture({0, 0, BAR_WIDTH, ARROW_HEIGHT}, Client::_arrowUp);
  _upArrowGrey = new Picture({0, 0, BAR_WIDTH, ARROW_HEIGHT}, Client::_arrowUpGrey);
  _downArrow = new Picture({0, h - ARROW_HEIGHT, BAR_WIDTH, ARROW_HEIGHT}, Client::_arrowDown);
  _downArrowGrey = new Picture({0, h - ARROW_HEIGHT, BAR_WIDTH, ARROW_HEIGHT}, Client::_arrowDownGrey);
  _upArrow->hide();
  _downArrowGrey->hide();
  _cursor = new Element({0, 0, CURSOR_SIZE, CURSOR_SIZE});
  _cursor->addChild(new ColorBlock({1, 1, CURSOR_SIZE - 2, CURSOR_SIZE - 2}, Element::BACKGROUND_COLOR));
  _cursor->addChild(new ShadowBox({0, 0, CURSOR_SIZE, CURSOR_SIZE}, false));
  for (Element *part : {static_cast<Element *>(_upArrow), static_cast<Element *>(_upArrowGrey),
                        static_cast<Element *>(_downArrow), static_cast<Element *>(_downArrowGrey), _cursor})
    _scrollBar->addChild(part);

  // Passing this makes the handlers receive the area instead of the part that was pressed; their
  // casts to Scrollable depend on it.
  _upArrow->setLeftMouseDownFunction(&Scrollable::onUpArrow, this);
  _downArrow->setLeftMouseDownFunction(&Scrollable::onDownArrow, this);
  _cursor->setLeftMouseDownFunction(&Scrollable::onCursorLeftMouseDown, this);
  // Set on the area and not on the cursor, as the pointer may have left the cursor by the time the
  // button is released.
  setLeftMouseUpFunction(&Scrollable::onCursorLeftMouseUp, this);
  _scrollBar->setMouseMoveFunction(&Scrollable::onCursorDrag, this);
  setScrollUpFunction(&Scrollable::onScrollUp, this);
  setScrollDownFunction(&Scrollable::onScrollDown, this);
  updateScrollBar();
}

Element *Scrollable::content() const { return _content; }
int Scrollable::contentY() const { return _content->y(); }
int Scrollable::contentHeight() const { return _content->height(); }

void Scrollable::refresh() {
  // A content that shrank under a kept offset comes back into range.
  const int y = contentY();
  // An area of 100 with content of 250 allows y from -150 to 0; content that fits allows only 0.
  const int top = std::min(0, height() - contentHeight());
  if (y < top || y > 0) {
    _content->setPosition(0, std::clamp(y, top, 0));
    updateScrollBar();
  }
  if (contentHeight() > height())
    _scrollBar->show();
  else
    _scrollBar->hide();
}

void Scrollable::addChild(Element *child) {
  const int bottom = child->y() + child->height();
  if (bottom > contentHeight()) _content->setHeight(bottom);
  _content->addChild(child);
}

void Scrollable::clearChildren() {
  _content->clearChildren();
  // addChild() never lowers the height, and List places its next row by it, so it must go back to
  // 0 here.
  _content->setHeight(0);
  // Without the reset the old offset survives for a refill, and keepContentInView() or refresh()
  // brings it into range later.
  if (_resetOnClear) {
    _content->setPosition(0, 0);
    updateScrollBar();
  }
  markChanged();
}

Element *Scrollable::findChild(const std::string &id) const { return _content->findChild(id); }

void Scrollable::updateScrollBar() {
  const int areaHeight = height(), total = contentHeight(), barHeight = _scrollBar->height();
  double fraction = 0;
  if (total > areaHeight) {
    // With area and bar 100 high, content 300 and y -50, the fraction is 50 / 200 = 0.25 and the
    // cursor goes to 84 * 0.25 + 4 = 25.
    fraction = -contentY() / static_cast<double>(total - areaHeight);
    if (fraction < 0) fraction = 0;
    if (fraction >= 1) {
      fraction = 1;
      _atBottom = true;
    }
  }
  _cursor->setPosition(0, roundToInt((barHeight - CURSOR_ROOM) * fraction + CURSOR_TOP));
  _scrollBar->markChanged();

  const bool top = contentY() == 0;
  const bool upActive = !top;
  // At the top the down arrow stays active even if _atBottom is still set from an earlier
  // position.
  const bool downActive = top || !_atBottom;
  for (auto [picture, shown] : {std::pair<Picture *, bool>{_upArrow, upActive}, {_upArrowGrey, !upActive},
                                {_downArrow, downActive}, {_downArrowGrey, !downActive}}) {
    if (shown)
      picture->show();
    else
      picture->hide();
  }
}

void Scrollable::scrollContentUp() {
  if (height() >= contentHeight()) return;
  _atBottom = false;
  // The last step is cut short: from y -4 a step of 10 stops at 0.
  _content->setPosition(0, std::min(0, contentY() + SCROLL_STEP));
  updateScrollBar();
}

void Scrollable::scrollContentDown() {
  if (height() >= contentHeight()) return;
  _atBottom = false;
  int y = contentY() - SCROLL_STEP;
  const int bottom = height() - contentHeight();
  // With area 100 and content 250, a step from -145 would reach -155, so it stops at -150 and
  // counts as the bottom.
  if (y <= bottom) {
    y = bottom;
    _atBottom = true;
  }
  _content->setPosition(0, y);
  updateScrollBar();
}

void Scrollable::scrollToBottom() {
  if (contentHeight() <= height()) return;
  _content->setPosition(0, height() - contentHeight());
  _atBottom = true;
  updateScrollBar();
}

void Scrollable::onUpArrow(Element &element, const Point<int> &) {
  static_cast<Scrollable &>(element).scrollContentUp();
}

void Scrollable::onDownArrow(Element &element, const Point<int> &) {
  static_cast<Scrollable &>(element).scrollContentDown();
}

void Scrollable::onScrollUp(Element &element) { static_cast<Scrollable &>(element).scrollContentUp(); }

void Scrollable::onScrollDown(Element &element) { static_cast<Scrollable &>(element).scrollContentDown(); }

void Scrollable::onCursorLeftMouseDown(Element &element, const Point<int> &mousePos) {
  auto &area = static_cast<Scrollable &>(element);
  area._draggingCursor = true;
  // Where inside the cursor it was grabbed; dragging subtracts this, so the cursor does not jump
  // to put its top under the pointer.
  area._cursorGrabOffset = mousePos.y;
  area.startDrag();
}

void Scrollable::onCursorDrag(Element &element, const Point<int> &mousePos) {
  auto &area = static_cast<Scrollable &>(element);
  const int travel = area._scrollBar->height() - CURSOR_ROOM;
  const int overflow = area.contentHeight() - area.height();
  // A bar too short for the cursor to travel leaves it where it is.
  if (!area._draggingCursor || travel <= 0 || overflow <= 0) return;
  area._atBottom = false;
  const int wishedTop = mousePos.y - area._cursorGrabOffset;
  // The reverse of the sum in updateScrollBar(): with a travel of 84 and an overflow of 200, a
  // wished top of 46 gives (46 - 4) / 84 = 0.5 and a content y of -100.
  double fraction = (wishedTop - CURSOR_TOP) / static_cast<double>(travel);
  if (fraction < 0) fraction = 0;
  if (fraction >= 1) {
    fraction = 1;
    area._atBottom = true;
  }
  area._content->setPosition(0, roundToInt(-overflow * fraction));
  area.updateScrollBar();
}

void Scrollable::onCursorLeftMouseUp(Element &element, const Point<int> &) {
  static_cast<Scrollable &>(element)._draggingCursor = false;
}

void Scrollable::keepContentInView() {
  if (!_content) return;
  const Rect<int> &content = _content->rect();
  if (content.h < height()) {
    _content->setPosition(0, 0);
  } else if (content.y < 0 && content.y + content.h < height()) {
    _content->setPosition(0, height() - content.h);
    _atBottom = true;
  } else {
    return;
  }
  updateScrollBar();
}

void Scrollable::scrollToTop() {
  if (!_content) return;
  _content->setPosition(0, 0);
  _content->markChanged();
  updateScrollBar();
}
