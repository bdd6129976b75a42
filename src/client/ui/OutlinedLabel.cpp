/*
 * Builds outlined text from nine labels on a 3 by 3 grid of one-pixel steps, adding the middle one
 * last so that it lies over the dark copies.
 */
#include "client/ui/OutlinedLabel.h"

OutlinedLabel::OutlinedLabel(const Rect<int> &rect, const std::string &text,
                             Label::Justification horizontal, Label::Justification vertical)
    : Element(rect) {
  // Two pixels less each way, so that a copy at offset 2 still ends inside the rectangle: 2 +
  // (rect.w - 2) = rect.w.
  const Rect<int> copy(0, 0, rect.w - 2, rect.h - 2);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1) continue;
      auto *label = new Label({i, j, copy.w, copy.h}, text, horizontal, vertical);
      label->setColor(Color::OUTLINE);
      _labels.push_back(label);
    }
  _centre = new Label({1, 1, copy.w, copy.h}, text, horizontal, vertical);
  _labels.push_back(_centre);
  for (Label *label : _labels) addChild(label);
}

void OutlinedLabel::setText(const std::string &text) {
  for (Label *label : _labels) label->setText(text);
}

void OutlinedLabel::refresh() {
  for (Label *label : _labels) {
    if (label->width() != _rect.w) label->setWidth(_rect.w);
    if (label->height() != _rect.h) label->setHeight(_rect.h);
  }
}
