#include "client/media/TooltipHolder.h"

namespace {
const Tooltip &emptyTooltip() {
  static const Tooltip empty;
  return empty;
}

// Built at start-up so that its construction opens the tooltip font. The
// renderer, which starts the font library, is built before every object of
// default priority (Renderer.cpp).
[[maybe_unused]] const Tooltip &defaultTooltip = emptyTooltip();
}  // namespace

TooltipHolder::TooltipHolder(const TooltipHolder &other)
    : _tooltip(other._tooltip ? std::make_unique<Tooltip>(*other._tooltip) : nullptr) {}

TooltipHolder &TooltipHolder::operator=(const TooltipHolder &other) {
  if (this != &other)
    _tooltip = other._tooltip ? std::make_unique<Tooltip>(*other._tooltip) : nullptr;
  return *this;
}

const Tooltip &TooltipHolder::get() const { return _tooltip ? *_tooltip : emptyTooltip(); }

void TooltipHolder::set(const Tooltip &tooltip) { _tooltip = std::make_unique<Tooltip>(tooltip); }
