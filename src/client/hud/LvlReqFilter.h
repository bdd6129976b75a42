#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "client/hud/CraftingWindowFilter.h"

class TextBox;

// Recipes whose gear product's level requirement lies in a range.
class LvlReqFilter : public CraftingWindowFilter {
 public:
  using CraftingWindowFilter::CraftingWindowFilter;

  // An empty box leaves its end open this far.
  static constexpr int OPEN_MIN = -1000;
  static constexpr int OPEN_MAX = 1000;

  std::string caption() const override { return "Level req."; }
  void indexRecipe(const ClientRecipe &recipe) override;
  void populatePanel(Element &panel) override;
  Recipes matchingRecipes() const override;
  void clearIndex() override { _index.clear(); }
  void forgetPanel() override { _minBox = _maxBox = nullptr; }

  // A box's number within 16 bits, clamped rather than wrapped.
  static std::int16_t boxValue(const TextBox *box, int ifEmpty);

 private:
  std::multimap<std::int16_t, const ClientRecipe *> _index;
  TextBox *_minBox = nullptr, *_maxBox = nullptr;
};
