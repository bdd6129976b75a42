/*
 * An empty line list marks the cached tooltip as not yet built.
 */
#include "client/data/ClientRecipe.h"

const Tooltip &ClientRecipe::tooltip(const TagNames &tagNames) const {
  if (_tooltip.lines().empty()) {
    _tooltip = Tooltip();
    _tooltip.addRecipe(*this, tagNames);
  }
  return _tooltip;
}
