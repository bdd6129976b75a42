// Tooltip lines that show items: item lines, grids, merchant rows, recipes.
#include <algorithm>

#include "client/core/Client.h"
#include "client/data/ClientItem.h"
#include "client/data/ClientRecipe.h"
#include "client/data/ItemSlot.h"
#include "client/media/Renderer.h"
#include "client/media/Tooltip.h"
#include "client/ui/Element.h"
#include "client/world/MerchantSlot.h"

namespace {
// A new line texture, cleared to transparent and made the render target.
Texture beginLine(int width, int height) {
  Texture line(width, height);
  // Nothing has been pushed in this case, so a caller that gets an empty line must return without
  // endLine(), which would pop a target it does not own.
  if (!line) return line;
  renderer.pushRenderTarget(line);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  return line;
}

void endLine(const Texture &line) {
  renderer.popRenderTarget();
  SDL_SetTextureBlendMode(line.raw(), SDL_BLENDMODE_BLEND);
}

const Texture &itemIcon(const ClientItem *item) {
  // Gives the reference something lasting to bind to when there is no item; callers test the
  // result before drawing.
  static const Texture NONE;
  return item ? item->_icon.image() : NONE;
}

// The text with its right edge at `right` and its bottom at `bottom`, over a
// one-pixel outline.
void drawOutlinedQuantity(const std::string &text, int right, int bottom) {
  const Texture outline(Tooltip::font(), text, Color::OUTLINE);
  const Texture face(Tooltip::font(), text, Element::FONT_COLOR);
  const int x = right - face.width(), y = bottom - face.height();
  // Eight copies shifted by one pixel surround the text; the centre one is left out because the
  // face covers it.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) outline.draw(x + dx, y + dy);
  face.draw(x, y);
}
}  // namespace

// Shares the SDL texture as it is now. If the other tooltip generates a new box later, this line
// keeps the old one.
void Tooltip::addPicture(const Texture &picture) { _lines.push_back(picture); }

void Tooltip::addItem(const ClientItem &item) {
  const Texture name(font(), item.name(), ClientItem::qualityColor(item._quality));
  // The name starts at 18 and one pixel stays free after it: a 40-pixel name gives a 59-pixel
  // line.
  const Texture line = beginLine(name.width() + 19, ITEM_LINE_HEIGHT);
  if (!line) return;
  const Texture &icon = itemIcon(&item);
  if (icon) icon.draw(1, 1);
  name.draw(18, (ITEM_LINE_HEIGHT - name.height()) / 2);
  endLine(line);
  _lines.push_back(line);
}

void Tooltip::addItemGrid(const std::vector<ItemSlot> &slots) {
  if (slots.empty()) return;
  const int count = static_cast<int>(slots.size());
  const int pitch = GRID_CELL + GRID_SPACING;
  const int columns = std::min(count, GRID_COLUMNS);
  // Rounds up. Seven slots give 5 columns and 2 rows, 5 * 17 - 1 = 84 by 2 * 17 - 1 = 33 pixels,
  // as the last cell needs no spacing after it; five slots stay on one row.
  const int rows = (count - 1) / GRID_COLUMNS + 1;
  const Texture line = beginLine(columns * pitch - GRID_SPACING, rows * pitch - GRID_SPACING);
  if (!line) return;
  for (int i = 0; i < count; ++i) {
    const int x = i % GRID_COLUMNS * pitch, y = i / GRID_COLUMNS * pitch;
    fillRect({x, y, GRID_CELL, GRID_CELL}, Color::BLACK);
    const ItemSlot &slot = slots[static_cast<std::size_t>(i)];
    const ClientItem *item = slot.first.item;
    // An empty slot keeps its black cell, so the others stay in place.
    if (!item || slot.second == 0) continue;
    const Color &quality = ClientItem::qualityColor(item->_quality);
    if (!(quality == Color::QUALITY_COMMON) && Client::_itemQualityMask) {
      const Texture &mask = Client::_itemQualityMask;
      SDL_SetTextureColorMod(mask.raw(), quality.r, quality.g, quality.b);
      mask.draw(x + 1, y + 1);
      // The mask is shared, so the tint goes back to white for whoever draws it next.
      SDL_SetTextureColorMod(mask.raw(), 255, 255, 255);
    }
    const Texture &icon = itemIcon(item);
    if (icon) icon.draw(x, y);
    if (slot.second > 1) drawOutlinedQuantity(std::to_string(slot.second), x + 16, y + 18);
  }
  endLine(line);
  _lines.push_back(line);
}

void Tooltip::addMerchantSlots(const std::vector<MerchantSlot> &slots) {
  // Collected first because the height depends on the count; the pointers stay valid as `slots` is
  // not changed here.
  std::vector<const MerchantSlot *> rows;
  for (const MerchantSlot &slot : slots)
    if (slot.ware || slot.price) rows.push_back(&slot);
  if (rows.empty()) return;
  // Static in the function so that loading waits until a row is first needed; the constructor
  // asserts an initialised renderer.
  static const Texture ARROW("Images/UI/arrow.png", Color::MAGENTA);

  const int pitch = MERCHANT_ROW_HEIGHT + GRID_SPACING;
  const Texture line =
      beginLine(MERCHANT_ROW_WIDTH, static_cast<int>(rows.size()) * pitch - GRID_SPACING);
  if (!line) return;
  const auto quantity = [](uint32_t n, int x, int y) {
    if (n > 1) Texture(font(), "x" + std::to_string(n), Color::TOOLTIP_TEXT).draw(x, y);
  };
  int top = 0;
  for (const MerchantSlot *slot : rows) {
    const int y = top + (MERCHANT_ROW_HEIGHT - Element::_textHeight) / 2 + 2;
    if (slot->price) {
      if (const Texture &icon = itemIcon(slot->price)) icon.draw(0, top);
      quantity(slot->priceQuantity, 16, y);
    }
    if (slot->ware) {
      if (const Texture &icon = itemIcon(slot->ware)) icon.draw(46, top);
      quantity(slot->wareQuantity, 63, y);
    }
    ARROW.draw((MERCHANT_ROW_WIDTH - ARROW.width()) / 2, y);
    top += pitch;
  }
  endLine(line);
  _lines.push_back(line);
}

void Tooltip::addRecipe(const ClientRecipe &recipe, const TagNames &tagNames) {
  // The casts are unchecked, so products and materials have to be ClientItems. A null product only
  // skips this part, while a material must not be null.
  if (const auto *product = static_cast<const ClientItem *>(recipe.product())) {
    setColor(Color::TOOLTIP_TEXT);
    std::string heading = "Product";
    if (recipe.quantity() > 1) heading += " (x" + std::to_string(recipe.quantity()) + ")";
    addLine(heading + ":");
    addPicture(product->tooltip().texture());
  }
  if (!recipe.materials().isEmpty()) {
    addGap();
    setColor(Color::TOOLTIP_TEXT);
    addLine("Materials needed:");
    for (const auto &material : recipe.materials()) {
      const auto *item = static_cast<const ClientItem *>(material.first);
      std::string text = " " + item->name();
      if (material.second > 1) text += " (" + std::to_string(material.second) + ")";
      setColor(ClientItem::qualityColor(item->_quality));
      addLine(text);
    }
  }
  if (!recipe.tools().empty()) {
    addGap();
    // The last material left its quality colour set, so the heading needs its own again.
    setColor(Color::TOOLTIP_TEXT);
    addLine("Tools needed:");
    setColor(Color::TAG_TEXT);
    for (const std::string &tag : recipe.tools()) {
      const auto name = tagNames.find(tag);
      // A tag without a display name appears under its id.
      addLine(" " + (name == tagNames.end() ? tag : name->second));
    }
  }
}
