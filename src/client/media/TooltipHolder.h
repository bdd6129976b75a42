#pragma once

#include <memory>

#include "client/media/Tooltip.h"

// An optional tooltip of a definition or an entity. Copies copy the tooltip.
class TooltipHolder {
 public:
  TooltipHolder() = default;
  TooltipHolder(const TooltipHolder &other);
  TooltipHolder &operator=(const TooltipHolder &other);
  TooltipHolder(TooltipHolder &&) = default;
  TooltipHolder &operator=(TooltipHolder &&) = default;

  // The held tooltip, or one shared empty tooltip.
  const Tooltip &get() const;
  bool has() const { return _tooltip != nullptr; }
  // Holds a copy.
  void set(const Tooltip &tooltip);

 private:
  std::unique_ptr<Tooltip> _tooltip;
};
