#pragma once

#include <map>
#include <set>
#include <string>

#include "client/data/ClientRecipe.h"
#include "client/hud/CraftingWindowFilter.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/Element.h"

// A filter over one property of the recipes: the panel lists the distinct
// values, and the chosen one selects the recipes indexed under it.
template <typename T>
class ListBasedFilter : public CraftingWindowFilter {
 public:
  using CraftingWindowFilter::CraftingWindowFilter;

  void indexRecipe(const ClientRecipe &recipe) override {
    for (const T &value : recipeValues(recipe)) _index.emplace(value, &recipe);
  }

  void populatePanel(Element &panel) override {
    Client &client = *panel.client();
    _list = new ChoiceList({0, 0, panel.width(), panel.height()}, entryHeight(), client);
    panel.addChild(_list);
    for (auto it = _index.begin(); it != _index.end(); it = _index.upper_bound(it->first)) {
      auto *row = new Element({});
      _list->addChild(row);
      row->setId(valueId(it->first));
      fillEntry(*row, it->first);
    }
    _list->refreshHighlights();
  }

  void clearIndex() override { _index.clear(); }
  void forgetPanel() override { _list = nullptr; }

  virtual std::set<T> recipeValues(const ClientRecipe &recipe) const = 0;
  virtual int entryHeight() const { return Element::_textHeight; }
  virtual std::string valueId(const T &value) const = 0;
  virtual void fillEntry(Element &row, const T &value) const = 0;

  std::size_t indexSize() const { return _index.size(); }

 protected:
  // The recipes stored under one value.
  Recipes recipesUnder(const T &value) const {
    Recipes result;
    auto range = _index.equal_range(value);
    for (auto it = range.first; it != range.second; ++it) result.insert(it->second);
    return result;
  }
  // The chosen row's id; empty while none is chosen or the panel was never
  // built.
  std::string selectedId() const { return _list ? _list->selectedId() : std::string(); }

  std::multimap<T, const ClientRecipe *> _index;
  ChoiceList *_list = nullptr;  // owned by the panel; replaced at every build
};
