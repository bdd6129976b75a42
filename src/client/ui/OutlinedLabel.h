#pragma once

#include <string>
#include <vector>

#include "client/ui/Label.h"

// Text with a one-pixel dark outline: eight copies offset by a pixel in
// Color::OUTLINE under a centre copy.
class OutlinedLabel : public Element {
 public:
  OutlinedLabel(const Rect<int> &rect, const std::string &text,
                Label::Justification horizontal = Label::LEFT_JUSTIFIED,
                Label::Justification vertical = Label::TOP_JUSTIFIED);

  // All nine copies.
  void setText(const std::string &text);
  // The centre copy, whose colour users set.
  Label *centre() const { return _centre; }
  const std::vector<Label *> &labels() const { return _labels; }

  // Gives every copy the full size, so each justifies within it.
  void refresh() override;

 private:
  Label *_centre = nullptr;
  std::vector<Label *> _labels;  // the eight outline copies, then the centre; children
};
