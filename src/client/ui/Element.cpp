#include "client/ui/Element.h"

void Element::markChanged() {
  for (Element *element = this; element; element = element->_parent) element->_changed = true;
}

void Element::markParentChanged() {
  if (_parent) _parent->markChanged();
}

void Element::show() {
  if (!_visible) markParentChanged();
  _visible = true;
}

void Element::hide() {
  if (_visible) markParentChanged();
  _visible = false;
}
