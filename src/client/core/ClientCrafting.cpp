// The crafting window, its filters and the recipes the player knows.
#include <algorithm>
#include <vector>

#include "Message.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/data/ItemSlot.h"
#include "client/hud/CategoryFilter.h"
#include "client/hud/GearSlotFilter.h"
#include "client/hud/LvlReqFilter.h"
#include "client/hud/MaterialFilter.h"
#include "client/hud/ProductTagFilter.h"
#include "client/hud/QualityFilter.h"
#include "client/hud/ReadyFilter.h"
#include "client/hud/SearchFilter.h"
#include "client/hud/StatsFilter.h"
#include "client/hud/ToolFilter.h"
#include "client/hud/UnlockFilter.h"
#include "client/media/WordWrapper.h"
#include "client/ui/Button.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/Label.h"
#include "client/ui/Line.h"
#include "client/ui/Picture.h"
#include "client/ui/Scrollable.h"
#include "client/ui/Window.h"

namespace {
// Window layout, in the window's content coordinates.
constexpr int WINDOW_X = 100, WINDOW_Y = 50, WINDOW_W = 478, WINDOW_H = 206;
// The panes leave a margin of 3 inside the window: the details pane ends at 325 + 150 = 475 of
// 478, and all panes end at 3 + 200 = 203 of 206.
constexpr int PANE_Y = 3, PANE_H = 200;
constexpr int FILTER_PANE_X = 3, FILTER_PANE_W = 150;
constexpr int RECIPE_PANE_X = 159, RECIPE_PANE_W = 160;
constexpr int DETAILS_PANE_X = 325, DETAILS_PANE_W = 150;
constexpr int FILTER_BUTTON_W = 50, FILTER_BUTTON_H = 14;
constexpr int FILTER_BUTTONS_PER_ROW = 3;
constexpr int PANEL_GAP = 18;  // below the last row of filter buttons
// The heading and the list fill the pane exactly, 14 + 186 = 200, so a change to one of them or to
// PANE_H needs the others adjusted.
constexpr int LIST_TOP = 14, LIST_H = 186, ROW_H = 18;
constexpr int DETAIL_ROW_H = 18;  // an icon line of materials and tools
constexpr int QUANTITY_LINE_H = 14;

// The unchecked cast relies on recipes in the client's data having ClientItem products. A null
// product stays null, so callers test the result.
const ClientItem *productOf(const ClientRecipe &recipe) {
  return static_cast<const ClientItem *>(recipe.product());
}

// The id breaks ties, so recipes that share a name keep the same order from one refill to the
// next.
bool recipeNameLess(const ClientRecipe *a, const ClientRecipe *b) {
  if (a->_name != b->_name) return a->_name < b->_name;
  return a->id() < b->id();
}

// The comparisons are strict, so a release on the row's top or left edge is ignored too. The
// details come from the list's selected id, not from this row.
void recipeSelected(Element &row, const Point<int> &point) {
  if (point.x > 0 && point.x < row.width() && point.y > 0 && point.y < row.height())
    row.client()->refreshRecipeDetails();
}
}  // namespace

void initCraftingWindowCallback(Client &client) { client.initCraftingWindow(); }

// The order here is the order of the buttons in the window, which initCraftingWindow makes from
// this vector, so the filters must exist before it runs.
void Client::initCraftingFilters() {
  _craftingFilters.push_back(std::make_unique<SearchFilter>(this));
  _craftingFilters.push_back(std::make_unique<ReadyFilter>(this));
  _craftingFilters.push_back(std::make_unique<MaterialFilter>(this));
  _craftingFilters.push_back(std::make_unique<ToolFilter>(this));
  auto unlock = std::make_unique<UnlockFilter>(this);
  // Taken before the move empties `unlock`. The vector owns the filter, and this pointer stays
  // good because moving a unique_ptr does not move its object.
  _unlockFilter = unlock.get();
  _craftingFilters.push_back(std::move(unlock));
  _craftingFilters.push_back(std::make_unique<CategoryFilter>(this));
  _craftingFilters.push_back(std::make_unique<ProductTagFilter>(this));
  _craftingFilters.push_back(std::make_unique<LvlReqFilter>(this));
  _craftingFilters.push_back(std::make_unique<QualityFilter>(this));
  _craftingFilters.push_back(std::make_unique<GearSlotFilter>(this));
  _craftingFilters.push_back(std::make_unique<StatsFilter>(this));
}

void Client::indexRecipeInFilters(const ClientRecipe &recipe) {
  for (auto &filter : _craftingFilters) filter->indexRecipe(recipe);
}

// A repeated id stops at the insert, so it is not indexed twice. An id the data lack is still
// remembered, but it reaches no filter and no list row.
void Client::learnRecipe(const std::string &id) {
  if (!_knownRecipes.insert(id).second) return;
  const auto it = gameData.recipes.find(id);
  if (it != gameData.recipes.end()) indexRecipeInFilters(*it);
}

void Client::rebuildUnlockFilter() {
  if (_unlockFilter) _unlockFilter->rebuildIndex(_knownRecipes);
}

// Call this while _knownRecipes holds only what the data teach: the copy is what forgetCrafting
// restores. It indexes directly because learnRecipe would return early for ids already in the set.
void Client::indexRecipesKnownFromData() {
  _recipesKnownFromData = _knownRecipes;
  for (const std::string &id : _recipesKnownFromData) {
    const auto it = gameData.recipes.find(id);
    if (it != gameData.recipes.end()) indexRecipeInFilters(*it);
  }
}

void Client::forgetCrafting() {
  _knownRecipes.clear();
  // Both the set and the indexes are emptied before relearning. learnRecipe skips ids still in the
  // set, and old index entries would otherwise survive for recipes no longer known.
  for (auto &filter : _craftingFilters) filter->clearIndex();
  // What the data teach everyone stays known.
  for (const std::string &id : _recipesKnownFromData) learnRecipe(id);
  _selectedRecipe = nullptr;
  // The chosen filter's controls show the last player's values.
  if (_filterPanel) chooseCraftingFilter(nullptr);
  // The selection goes before the details are refreshed, since refreshRecipeDetails reads it from
  // the list and would show the old recipe again.
  if (_recipeList) {
    _recipeList->clearSelection();
    _recipeList->markChanged();
  }
  if (_recipeDetails) refreshRecipeDetails();
}

// The second argument is 1 for a single craft and 0 for "Craft max". With no recipe selected
// nothing is sent.
void Client::craftSelectedRecipe(bool once) {
  if (!_selectedRecipe) return;
  sendMessage(Message(CL_CRAFT, makeArgs(_selectedRecipe->id(), once ? 1 : 0)), _connection.socket());
  const ClientItem *product = productOf(*_selectedRecipe);
  _actionMessage = "Crafting " + (product ? product->name() : std::string());
}

// Null means no filter, which lists every known recipe. The filters let go of their panel before
// clearChildren removes the controls in it. The list is not refilled here; callers or the filter
// pane's mouse release mark it changed.
void Client::chooseCraftingFilter(CraftingWindowFilter *filter) {
  for (auto &each : _craftingFilters) each->forgetPanel();
  _activeFilter = filter;
  _filterPanel->clearChildren();
  if (filter) filter->populatePanel(*_filterPanel);
}

void Client::initCraftingWindow() {
  Window &window = *_craftingWindow;
  window.setPosition(WINDOW_X, WINDOW_Y);
  window.setWidth(WINDOW_W);
  window.setHeight(WINDOW_H);
  window.setTitle("Crafting");
  window.addChild(new Line(RECIPE_PANE_X - 3, PANE_Y, PANE_H, true));
  window.addChild(new Line(DETAILS_PANE_X - 3, PANE_Y, PANE_H, true));

  auto *filterPane = new Element({FILTER_PANE_X, PANE_Y, FILTER_PANE_W, PANE_H});
  window.addChild(filterPane);
  // Created without a size because its place depends on how many rows the buttons take; it is
  // positioned after the loop.
  _filterPanel = new Element({});
  _filterPanel->setClient(this);
  filterPane->addChild(_filterPanel);
  filterPane->addChild(new Button({0, 0, FILTER_BUTTON_W, FILTER_BUTTON_H}, "(Clear)",
                                  [this] { chooseCraftingFilter(nullptr); }));
  // Cell 0 of the first row belongs to "(Clear)", so the counter is raised before use. The third
  // filter brings it to 3, which wraps to cell 0 at rowY 14. Eleven filters end at rowY 42, which
  // puts the panel at 60 with a height of 140.
  int cell = 0, rowY = 0;
  for (auto &filter : _craftingFilters) {
    if (++cell == FILTER_BUTTONS_PER_ROW) {
      cell = 0;
      rowY += FILTER_BUTTON_H;
    }
    CraftingWindowFilter *chosen = filter.get();
    filterPane->addChild(new Button({cell * FILTER_BUTTON_W, rowY, FILTER_BUTTON_W, FILTER_BUTTON_H},
                                    filter->caption(), [this, chosen] { chooseCraftingFilter(chosen); }));
  }
  const int panelY = rowY + PANEL_GAP;
  _filterPanel->setPosition(0, panelY);
  _filterPanel->setWidth(FILTER_PANE_W);
  _filterPanel->setHeight(PANE_H - panelY);

  auto *recipePane = new Element({RECIPE_PANE_X, PANE_Y, RECIPE_PANE_W, PANE_H});
  window.addChild(recipePane);
  recipePane->addChild(new Label({0, 0, RECIPE_PANE_W, LIST_TOP}, "Recipes", Label::CENTER_JUSTIFIED));
  _recipeList = new ChoiceList({0, LIST_TOP, RECIPE_PANE_W, LIST_H}, ROW_H, *this);
  _recipeList->setResetOnClear(false);
  // The list fills itself through this callback, so marking it changed is enough to have its rows
  // rebuilt.
  _recipeList->setPreRefreshFunction([](Element &list) { list.client()->populateRecipeList(); }, _recipeList);
  recipePane->addChild(_recipeList);

  // A release anywhere in the pane (a filter button, a filter's controls)
  // refills the list; the pane's own size bounds it, so its last rows count.
  filterPane->setLeftMouseUpFunction(
      [](Element &pane, const Point<int> &point) {
        if (point.x > 0 && point.x < pane.width() && point.y > 0 && point.y < pane.height())
          if (auto *list = pane.client() ? pane.client()->_recipeList : nullptr) list->markChanged();
      },
      filterPane);
  // The release handler finds the list through the pane's client; without one it would do nothing.
  filterPane->setClient(this);

  _recipeDetails = new Element({DETAILS_PANE_X, PANE_Y, DETAILS_PANE_W, PANE_H});
  window.addChild(_recipeDetails);
  refreshRecipeDetails();
}

void Client::populateRecipeList() {
  if (!_recipeList) return;
  const bool filtered = _activeFilter != nullptr;
  CraftingWindowFilter::Recipes matching;
  // Kept apart from `filtered` because an active filter with no matches must give an empty list,
  // not the full one.
  if (filtered) matching = _activeFilter->matchingRecipes();
  _recipeList->clearChildren();

  std::vector<const ClientRecipe *> shown;
  for (const ClientRecipe &recipe : gameData.recipes) {
    if (_knownRecipes.count(recipe.id()) == 0) continue;
    if (filtered && matching.count(&recipe) == 0) continue;
    shown.push_back(&recipe);
  }
  std::sort(shown.begin(), shown.end(), recipeNameLess);

  for (const ClientRecipe *recipe : shown) {
    auto *row = new Element({});
    // The row starts with an empty rectangle and joins the list first, because the label below
    // takes its width from the row.
    _recipeList->addChild(row);
    if (const ClientItem *product = productOf(*recipe))
      row->addChild(new Picture({1, 1, 16, 16}, product->_icon.image()));
    auto *label = new Label({20, 0, row->width() - 20, ROW_H}, recipe->_name, Label::LEFT_JUSTIFIED,
                            Label::CENTER_JUSTIFIED);
    const Unlocks::EffectInfo info = gameData.unlocks.getEffectInfo({Unlocks::RECIPE, recipe->id()});
    if (info.has) label->setColor(info.color);
    row->addChild(label);
    row->setId(recipe->id());
    row->setClient(this);
    row->setLeftMouseUpFunction(recipeSelected, row);
  }

  // Refreshing the highlights can change the selection, for instance when the selected recipe is
  // filtered out. Comparing ids rebuilds the details only in that case.
  const std::string before = _recipeList->selectedId();
  _recipeList->refreshHighlights();
  if (_recipeList->selectedId() != before) refreshRecipeDetails();
  _recipeList->keepContentInView();
}

// Fills the list at once instead of marking it changed, so the new rows are in place before the
// scroll.
void Client::refillRecipeListFromTop() {
  if (!_recipeList) return;
  populateRecipeList();
  _recipeList->scrollToTop();
}

// Rebuilds the whole pane from the list's selected id and sets _selectedRecipe to match. With no
// selection only "Close" remains.
void Client::refreshRecipeDetails() {
  if (!_recipeDetails) return;
  Element &pane = *_recipeDetails;
  pane.clearChildren();
  // Nothing stays selected that the pane does not show.
  _selectedRecipe = nullptr;
  // Zero means not yet measured. The button's height and position are worked out once and reused
  // on later refreshes.
  if (_detailsButtonHeight == 0) {
    _detailsButtonHeight = Element::_textHeight + 4;
    _detailsButtonY = pane.height() - _detailsButtonHeight;
  }
  const int W = pane.width(), B = _detailsButtonHeight, Y = _detailsButtonY;
  pane.addChild(new Button({W - 40, Y, 40, B}, "Close", [this] { _craftingWindow->hide(); }));
  const std::string id = _recipeList ? _recipeList->selectedId() : std::string();
  if (id.empty()) {
    pane.markChanged();
    return;
  }
  pane.addChild(new Button({3, Y, 40, B}, "Craft 1", [this] { craftSelectedRecipe(true); }));
  pane.addChild(new Button({46, Y, 50, B}, "Craft max", [this] { craftSelectedRecipe(false); }));
  const auto found = gameData.recipes.find(id);
  // The craft buttons are already there, but _selectedRecipe is still null, so pressing them sends
  // nothing.
  if (found == gameData.recipes.end()) {
    pane.markChanged();
    return;
  }
  const ClientRecipe &recipe = *found;
  // Points into gameData.recipes, so it must not be used after that collection drops or replaces
  // the recipe.
  _selectedRecipe = &recipe;
  auto *scroll = new Scrollable({0, 0, W, Y - 3});
  pane.addChild(scroll);
  const int T = Element::_textHeight;
  // Running top of the next line; each block below adds its own height, so their order in the code
  // is their order on screen.
  int y = 0;

  if (const ClientItem *product = productOf(recipe)) {
    const Texture &tooltip = product->tooltip().texture();
    scroll->addChild(new Picture({0, 0, tooltip.width(), tooltip.height()}, tooltip));
    y = tooltip.height();
  }
  if (recipe.quantity() > 1) {
    scroll->addChild(new Label({0, y, W, T}, "Quantity produced: " + std::to_string(recipe.quantity())));
    y += QUANTITY_LINE_H;
  }
  scroll->addChild(new Label({0, y, W, T}, "Required materials:"));
  y += T;
  for (const auto &material : recipe.materials()) {
    const auto *item = static_cast<const ClientItem *>(material.first);
    // A skipped material leaves no gap, since y moves on only after a row is added.
    if (!item) continue;
    const Texture &icon = item->_icon.image();
    auto *picture = new Picture({0, y, icon.width(), icon.height()}, icon);
    picture->setTooltip(item->tooltip());
    scroll->addChild(picture);
    std::string name = item->name();
    if (material.second > 1) name += " (x" + std::to_string(material.second) + ")";
    auto *label = new Label({19, y, W, 16}, name, Label::LEFT_JUSTIFIED, Label::CENTER_JUSTIFIED);
    label->setTooltip(item->tooltip());
    scroll->addChild(label);
    y += DETAIL_ROW_H;
  }
  scroll->addChild(new Label({0, y, W, T}, "Required tools:"));
  y += T;
  for (const std::string &tag : recipe.tools()) {
    const auto named = gameData.tagNames.find(tag);
    // A tag without a display name is shown as the tag itself.
    const std::string name = named == gameData.tagNames.end() ? tag : named->second;
    const Texture &icon = _toolIcons.get(tag);
    scroll->addChild(new Picture({0, y, icon.width(), icon.height()}, icon));
    auto *label = new Label({icon.width() + 3, y, W, icon.width()}, name, Label::LEFT_JUSTIFIED,
                            Label::CENTER_JUSTIFIED);
    // The colour reflects the tools nearby when the pane is built, so a change in them shows only
    // after another refresh.
    label->setColor(_nearbyTools.has(tag) ? Color::TOOL_PRESENT : Color::TOOL_MISSING);
    scroll->addChild(label);
    y += DETAIL_ROW_H;
  }
  const Unlocks::EffectInfo info = gameData.unlocks.getEffectInfo({Unlocks::RECIPE, recipe.id()});
  if (info.has) {
    // The unlock text is wrapped to the pane's width, with one label per line so that the scroll
    // area grows with it.
    for (const std::string &line : WordWrapper(Element::_font, W).wrap(info.text)) {
      auto *label = new Label({0, y, W, T}, line);
      label->setColor(info.color);
      scroll->addChild(label);
      y += T;
    }
  }
  pane.markChanged();
}
