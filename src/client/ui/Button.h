#pragma once

#include <functional>
#include <string>

#include "client/ui/Element.h"

class ColorBlock;
class Label;
class ShadowBox;

// The push button: a bevelled box with a caption or any content. Looks
// pressed while the left button is held on it; a release over it clicks.
// Children added to a button go into its content.
class Button : public Element {
 public:
  using Callback = std::function<void()>;
  // Over a disabled button's content.
  static constexpr Uint8 DISABLED_VEIL_OPACITY = 191;

  Button(const Rect<int> &rect, const std::string &caption = "", Callback onClick = {});

  void setWidth(int width) override;
  void setHeight(int height) override;
  void addChild(Element *child) override;
  void clearChildren() override;
  Element *findChild(const std::string &id) const override;

  void depress();
  // The normal look first; then, for a click, the callback, which may
  // delete the button.
  void release(bool click);
  void disable();
  void enable();

  bool enabled() const { return _enabled; }
  bool depressed() const { return _depressed; }
  Label *caption() const { return _caption; }
  Element *content() const { return _content; }

  static void onLeftMouseDown(Element &element, const Point<int> &q);
  static void onLeftMouseUp(Element &element, const Point<int> &q);
  static void onMouseMove(Element &element, const Point<int> &q);

 private:
  bool inside(const Point<int> &q) const { return 0 < q.x && q.x < width() && 0 < q.y && q.y < height(); }

  Element *_content;
  ColorBlock *_background;
  ColorBlock *_disabledVeil;
  ShadowBox *_border;
  Label *_caption = nullptr;
  Callback _onClick;
  bool _mouseButtonDown = false;
  bool _depressed = false;
  bool _enabled = true;
};
