#pragma once

#include <map>
#include <string>

#include "client/hud/CraftingWindowFilter.h"

class TextBox;

// Recipes whose product name, "_" and recipe name contain the typed text.
class SearchFilter : public CraftingWindowFilter {
 public:
  using CraftingWindowFilter::CraftingWindowFilter;

  std::string caption() const override { return "Search"; }
  void indexRecipe(const ClientRecipe &recipe) override;
  void populatePanel(Element &panel) override;
  Recipes matchingRecipes() const override;
  void clearIndex() override { _texts.clear(); }
  void forgetPanel() override { _textBox = nullptr; }

  // A-Z lowered byte by byte; other bytes (UTF-8) kept.
  static std::string lowered(const std::string &text);

 private:
  std::map<const ClientRecipe *, std::string> _texts;
  TextBox *_textBox = nullptr;
};
