// The eleven crafting filters.
#include <algorithm>
#include <limits>

#include "client/core/Client.h"
#include "client/data/ItemSlot.h"
#include "client/hud/CategoryFilter.h"
#include "client/hud/GearSlotFilter.h"
#include "client/hud/GearSlotNames.h"
#include "client/hud/LvlReqFilter.h"
#include "client/hud/MaterialFilter.h"
#include "client/hud/ProductTagFilter.h"
#include "client/hud/QualityFilter.h"
#include "client/hud/ReadyFilter.h"
#include "client/hud/SearchFilter.h"
#include "client/hud/StatsFilter.h"
#include "client/hud/ToolFilter.h"
#include "client/hud/UnlockFilter.h"
#include "client/ui/CheckBox.h"
#include "client/ui/Label.h"
#include "client/ui/Picture.h"
#include "client/ui/TextBox.h"

namespace {

// The cast is unchecked, so a recipe's product must really be a ClientItem. A null product stays
// null, and callers test for it.
const ClientItem *productOf(const ClientRecipe &recipe) {
  return static_cast<const ClientItem *>(recipe.product());
}

// A tag without a display name is shown by its raw id, so its row is never left unlabelled for
// want of a name.
std::string tagName(const Client &client, const std::string &tag) {
  const auto it = client.gameData.tagNames.find(tag);
  return it == client.gameData.tagNames.end() ? tag : it->second;
}

// The label copies the row's size, so the row must have its final size before this is called. A
// null colour keeps the label's default.
void addTextEntry(Element &row, const std::string &text, const Color *color = nullptr) {
  auto *label = new Label({0, 0, row.width(), row.height()}, " " + text);
  if (color) label->setColor(*color);
  row.addChild(label);
}

// Icon (when given) and the tag's display name, as tool and tag rows show.
void addTagEntry(Element &row, const Client &client, const std::string &tag, const Texture *icon) {
  if (icon) row.addChild(new Picture({0, 0, icon->width(), icon->height()}, *icon));
  // The text starts at 18 with or without an icon, so names line up down the list.
  row.addChild(new Label({18, 0, row.width(), row.height()}, tagName(client, tag), Label::LEFT_JUSTIFIED,
                         Label::CENTER_JUSTIFIED));
}


}  // namespace

// ---- Search ------------------------------------------------------------------

std::string SearchFilter::lowered(const std::string &text) {
  // Only the ASCII letters A to Z change. Bytes of multi-byte characters pass through untouched,
  // so an accented capital matches only itself.
  std::string result = text;
  for (char &c : result) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') c = static_cast<char>(byte - 'A' + 'a');
  }
  return result;
}

// Joins product name and recipe name into one lower-case text: "Iron Sword" and "Blade" become
// "iron sword_blade". The underscore keeps a query such as "swordblade" from matching across the
// join. The key is the recipe's address, so a recipe must not move while it is indexed.
void SearchFilter::indexRecipe(const ClientRecipe &recipe) {
  const ClientItem *product = productOf(recipe);
  _texts[&recipe] = lowered((product ? product->name() : std::string()) + "_" + recipe._name);
}

// The pointer must be the Client given to setOnChange, as the cast cannot check it. The search box
// and both level boxes share this callback.
static void searchFilterChanged(void *client) {
  auto *c = static_cast<Client *>(client);
  c->populateRecipeList();
}

// The panel must already belong to a client, which is dereferenced at once. The box is remembered
// because matchingRecipes reads the query straight from it.
void SearchFilter::populatePanel(Element &panel) {
  Client &client = *panel.client();
  panel.addChild(new Label({2, 2, 60, 13}, "Search text:"));
  _textBox = new TextBox(client, {62, 2, panel.width() - 62, 13});
  _textBox->setOnChange(searchFilterChanged, &client);
  panel.addChild(_textBox);
}

CraftingWindowFilter::Recipes SearchFilter::matchingRecipes() const {
  Recipes result;
  // Without this test an empty query would match every text, since an empty string is found in any
  // other. An empty or absent box selects nothing instead.
  if (!_textBox || _textBox->text().empty()) return result;
  const std::string query = lowered(_textBox->text());
  // A plain scan over the index; the query may occur anywhere in the text, not just at the start
  // of a word.
  for (const auto &entry : _texts)
    if (entry.second.find(query) != std::string::npos) result.insert(entry.first);
  return result;
}

// ---- Ready now ---------------------------------------------------------------

static void readyFilterChanged(Client *client) { client->refillRecipeListFromTop(); }

// The flags passed to the two check boxes are the ones matchingRecipes reads, so the boxes
// themselves need not be remembered.
void ReadyFilter::populatePanel(Element &panel) {
  Client *client = panel.client();
  auto *materials = new CheckBox(client, {0, 0, panel.width(), Element::_textHeight}, _needMaterials,
                                 "You have all materials");
  materials->setOnChange(readyFilterChanged);
  panel.addChild(materials);
  auto *tools = new CheckBox(client, {0, 13, panel.width(), Element::_textHeight}, _needTools,
                             "You have all tools");
  tools->setOnChange(readyFilterChanged);
  panel.addChild(tools);
}

// Adds up stacks over the whole inventory for one material after another. With 5 needed and stacks
// of 3 and 4, the need goes from 5 to 2 to 0 and the material is covered.
bool ReadyFilter::hasMaterials(const ClientRecipe &recipe) const {
  const auto &inventory = _client->_inventory;
  for (const auto &material : recipe.materials()) {
    // An entry without an item cannot be looked for, so it does not hold the recipe back.
    if (!material.first) continue;
    std::uint64_t needed = material.second;
    // Bounded by the real size as well as the constant, so a shorter inventory is not read past
    // its end. The scan stops once the need is met.
    for (std::size_t slot = 0; slot < inventory.size() && slot < Client::INVENTORY_SIZE && needed > 0; ++slot) {
      if (inventory[slot].first.item != material.first) continue;
      // The subtraction is capped because the count is unsigned: needing 2 with a stack of 4 must
      // end at 0, not wrap to a huge number.
      needed -= std::min<std::uint64_t>(needed, inventory[slot].second);
    }
    if (needed > 0) return false;
  }
  return true;
}

// Every listed tool must be nearby; a recipe that lists none passes.
bool ReadyFilter::hasTools(const ClientRecipe &recipe) const {
  for (const std::string &tag : recipe.tools())
    if (!_client->_nearbyTools.has(tag)) return false;
  return true;
}

CraftingWindowFilter::Recipes ReadyFilter::matchingRecipes() const {
  Recipes result;
  // With neither box ticked there is no condition to test, and the result is empty, not the full
  // list.
  if (!_needMaterials && !_needTools) return result;
  for (const ClientRecipe *recipe : _recipes) {
    // Ticked conditions combine: with both set, a recipe has to pass both. An unticked one is not
    // evaluated.
    if (_needMaterials && !hasMaterials(*recipe)) continue;
    if (_needTools && !hasTools(*recipe)) continue;
    result.insert(recipe);
  }
  return result;
}

// ---- Level requirement -------------------------------------------------------

void LvlReqFilter::indexRecipe(const ClientRecipe &recipe) {
  const ClientItem *product = productOf(recipe);
  // Recipes left out here can never match, even with both boxes empty: those without a product,
  // with a product that is not gear, or with no level requirement.
  if (!product || product->_lvlReq == 0 || product->_gearSlot == Item::NOT_GEAR) return;
  _index.emplace(product->_lvlReq, &recipe);
}

void LvlReqFilter::populatePanel(Element &panel) {
  Client &client = *panel.client();
  panel.addChild(new Label({2, 2, 100, 13}, "Min level required"));
  panel.addChild(new Label({2, 15, 100, 13}, "Max level required"));
  _minBox = new TextBox(client, {102, 2, 40, 13}, TextBox::NUMERALS);
  _maxBox = new TextBox(client, {102, 15, 40, 13}, TextBox::NUMERALS);
  // Both boxes report changes, so editing either end of the range refreshes the list.
  _minBox->setOnChange(searchFilterChanged, &client);
  _maxBox->setOnChange(searchFilterChanged, &client);
  panel.addChild(_minBox);
  panel.addChild(_maxBox);
}

// Reads a level box as a 16-bit number. An empty or absent box gives the caller's default, which
// is how one end of the range stays open.
std::int16_t LvlReqFilter::boxValue(const TextBox *box, int ifEmpty) {
  if (!box || box->text().empty()) return static_cast<std::int16_t>(ifEmpty);
  constexpr long LOW = std::numeric_limits<std::int16_t>::min();
  constexpr long HIGH = std::numeric_limits<std::int16_t>::max();
  // Digits only, saturating: a long number must not wrap round.
  long value = 0;
  bool negative = false;
  std::size_t i = 0;
  const std::string &text = box->text();
  // The text is known to be non-empty here, so reading its first character is valid. A lone minus
  // sign yields 0.
  if (text[0] == '-') {
    negative = true;
    i = 1;
  }
  // The cap is one above HIGH so that the lowest negative value stays reachable. "99999" stops at
  // 32768 and is clamped to 32767, while "-40000" becomes -32768. Reading ends at the first
  // non-digit, so "12a" gives 12.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), HIGH + 1);
  if (negative) value = -value;
  return static_cast<std::int16_t>(std::clamp(value, LOW, HIGH));
}

CraftingWindowFilter::Recipes LvlReqFilter::matchingRecipes() const {
  Recipes result;
  const std::int16_t min = boxValue(_minBox, OPEN_MIN), max = boxValue(_maxBox, OPEN_MAX);
  // A minimum above the maximum is an empty range.
  if (max < min) return result;
  // Both ends are inclusive. With 10 to 20 entered, levels 10 and 20 match while 5 and 25 do not.
  // The index is ordered by level, so the walk can stop at the first one above the maximum.
  for (auto it = _index.lower_bound(min); it != _index.end() && it->first <= max; ++it) result.insert(it->second);
  return result;
}

// ---- Material ----------------------------------------------------------------

std::set<ClientItemAlphabetical> MaterialFilter::recipeValues(const ClientRecipe &recipe) const {
  // The set orders items by name, so two materials that share a name yield one value.
  std::set<ClientItemAlphabetical> values;
  for (const auto &material : recipe.materials())
    if (material.first) values.insert({static_cast<const ClientItem *>(material.first)});
  return values;
}

// The id, unlike the name used for ordering, is the key by which matchingRecipes finds the item
// again.
std::string MaterialFilter::valueId(const ClientItemAlphabetical &value) const { return value.item->_id; }

void MaterialFilter::fillEntry(Element &row, const ClientItemAlphabetical &value) const {
  const Texture &icon = value.item->_icon.image();
  row.addChild(new Picture({0, 0, icon.width(), icon.height()}, icon));
  row.addChild(new Label({18, 0, row.width(), row.height()}, value.item->name(), Label::LEFT_JUSTIFIED,
                         Label::CENTER_JUSTIFIED));
}

// The selected row gives only an item id, while the index is keyed by the item wrapper. The id is
// therefore resolved through the game data first; no selection or an unknown id matches nothing.
CraftingWindowFilter::Recipes MaterialFilter::matchingRecipes() const {
  const std::string id = selectedId();
  if (id.empty() || !_client) return {};
  const auto it = _client->gameData.items.find(id);
  if (it == _client->gameData.items.end()) return {};
  return recipesUnder({&it->second});
}

// ---- Tool --------------------------------------------------------------------

std::set<std::string> ToolFilter::recipeValues(const ClientRecipe &recipe) const { return recipe.tools(); }

// The tag is its own id, so the selection can be used as an index key without conversion.
std::string ToolFilter::valueId(const std::string &value) const { return value; }

void ToolFilter::fillEntry(Element &row, const std::string &value) const {
  addTagEntry(row, *_client, value, &Client::_toolIcons.get(value));
}

CraftingWindowFilter::Recipes ToolFilter::matchingRecipes() const {
  const std::string id = selectedId();
  // An empty id means no row is selected.
  return id.empty() ? Recipes() : recipesUnder(id);
}

// ---- Unlocking ---------------------------------------------------------------

std::set<Unlocks::UnlockChance> UnlockFilter::recipeValues(const ClientRecipe &recipe) const {
  // The hint ignores effects already known, so a recipe's class depends on what the player knows
  // when it is indexed. A recipe with nothing left to unlock gets no value.
  const Unlocks::EffectInfo info = _client->gameData.unlocks.getEffectInfo({Unlocks::RECIPE, recipe.id()});
  if (!info.has) return {};
  return {info.chanceClass};
}

std::string UnlockFilter::valueId(const Unlocks::UnlockChance &value) const {
  // The number is the row id that enumFromId reads back: HIGH is "0", MODERATE "1" and SMALL "2".
  return std::to_string(static_cast<int>(value));
}

void UnlockFilter::fillEntry(Element &row, const Unlocks::UnlockChance &value) const {
  const Color color = Unlocks::chanceColor(value);
  addTextEntry(row, Unlocks::chanceName(value) + " chance", &color);
}

// Ids are decimal text; anything else selects nothing.
template <typename Enum>
static bool enumFromId(const std::string &id, Enum &value) {
  // Six digits at most keep the number at or below 999999, so the sum below cannot overflow an
  // int.
  if (id.empty() || id.size() > 6) return false;
  int n = 0;
  for (char c : id) {
    // This also turns away a minus sign, so negative values are not accepted.
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  value = static_cast<Enum>(n);
  return true;
}

CraftingWindowFilter::Recipes UnlockFilter::matchingRecipes() const {
  Unlocks::UnlockChance value{};
  // With no selection the id is empty, enumFromId fails and nothing matches.
  return enumFromId(selectedId(), value) ? recipesUnder(value) : Recipes();
}

// Learning something can lower a recipe's chance class or leave it with nothing to unlock. The
// index is emptied first, as the recipe would otherwise also stay under its old class. Only known
// recipes are filed again.
void UnlockFilter::rebuildIndex(const std::set<std::string> &knownRecipes) {
  _index.clear();
  for (const ClientRecipe &recipe : _client->gameData.recipes)
    if (knownRecipes.count(recipe.id()) != 0) indexRecipe(recipe);
}

// ---- Category ----------------------------------------------------------------

std::set<std::string> CategoryFilter::recipeValues(const ClientRecipe &recipe) const {
  // The placeholder gives uncategorised recipes a row of their own. An empty category would have
  // an empty id, which matchingRecipes takes as no selection.
  return {recipe._category.empty() ? std::string("(Uncategorised)") : recipe._category};
}

std::string CategoryFilter::valueId(const std::string &value) const { return value; }

void CategoryFilter::fillEntry(Element &row, const std::string &value) const { addTextEntry(row, value); }

CraftingWindowFilter::Recipes CategoryFilter::matchingRecipes() const {
  const std::string id = selectedId();
  return id.empty() ? Recipes() : recipesUnder(id);
}

// ---- Product tag -------------------------------------------------------------

std::set<std::string> ProductTagFilter::recipeValues(const ClientRecipe &recipe) const {
  std::set<std::string> values;
  // A recipe is filed under each tag of its product, so it can be reached from several rows.
  // Without a product it has none.
  if (const ClientItem *product = productOf(recipe))
    for (const auto &tag : product->tags()) values.insert(tag.first);
  return values;
}

std::string ProductTagFilter::valueId(const std::string &value) const { return value; }

void ProductTagFilter::fillEntry(Element &row, const std::string &value) const {
  // A missing file gives the shared blank image; no icon then.
  const Texture &icon = Client::_toolIcons.get(value);
  // The test compares addresses, so the icon above must stay a reference; a copied texture would
  // never equal the shared blank one.
  addTagEntry(row, *_client, value, &icon == &blankImageTexture() ? nullptr : &icon);
}

CraftingWindowFilter::Recipes ProductTagFilter::matchingRecipes() const {
  const std::string id = selectedId();
  return id.empty() ? Recipes() : recipesUnder(id);
}

// ---- Quality -----------------------------------------------------------------

std::set<Item::Quality> QualityFilter::recipeValues(const ClientRecipe &recipe) const {
  const ClientItem *product = productOf(recipe);
  if (!product) return {};
  return {product->_quality};
}

// The enum prints as its decimal number, the form enumFromId accepts in matchingRecipes.
std::string QualityFilter::valueId(const Item::Quality &value) const { return std::to_string(value); }

void QualityFilter::fillEntry(Element &row, const Item::Quality &value) const {
  // The address is taken of the colour that qualityColor returns by reference; returning by value
  // would not compile here.
  addTextEntry(row, ClientItem::qualityName(value), &ClientItem::qualityColor(value));
}

CraftingWindowFilter::Recipes QualityFilter::matchingRecipes() const {
  Item::Quality value{};
  return enumFromId(selectedId(), value) ? recipesUnder(value) : Recipes();
}

// ---- Gear slot ---------------------------------------------------------------

std::set<Item::GearSlot> GearSlotFilter::recipeValues(const ClientRecipe &recipe) const {
  const ClientItem *product = productOf(recipe);
  // Items that are not gear give no value, so NOT_GEAR does not become a row.
  if (!product || product->_gearSlot == Item::NOT_GEAR) return {};
  return {product->_gearSlot};
}

std::string GearSlotFilter::valueId(const Item::GearSlot &value) const { return std::to_string(value); }

void GearSlotFilter::fillEntry(Element &row, const Item::GearSlot &value) const {
  const auto slot = static_cast<std::size_t>(value);
  // The name list is empty until initGearSlotNames has run. A slot beyond its end gets a blank
  // label instead of an invalid read.
  addTextEntry(row, slot < gearSlotNames.size() ? gearSlotNames[slot] : std::string());
}

CraftingWindowFilter::Recipes GearSlotFilter::matchingRecipes() const {
  Item::GearSlot value{};
  return enumFromId(selectedId(), value) ? recipesUnder(value) : Recipes();
}

// ---- Stats -------------------------------------------------------------------

std::set<std::string> StatsFilter::recipeValues(const ClientRecipe &recipe) const {
  const ClientItem *product = productOf(recipe);
  // One value per stat name of the product, so a recipe can appear under several stats.
  return product ? product->_stats.statNames() : std::set<std::string>();
}

std::string StatsFilter::valueId(const std::string &value) const { return value; }

void StatsFilter::fillEntry(Element &row, const std::string &value) const { addTextEntry(row, value); }

CraftingWindowFilter::Recipes StatsFilter::matchingRecipes() const {
  const std::string id = selectedId();
  return id.empty() ? Recipes() : recipesUnder(id);
}
