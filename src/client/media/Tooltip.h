#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "HasTags.h"
#include "client/data/TagNames.h"
#include "client/media/MediaResource.h"
#include "client/media/Texture.h"

class ClientItem;
class ClientRecipe;
class GameData;
class ImageCache;
class WordWrapper;
struct ItemSlot;
struct MerchantSlot;

// The box of text beside the mouse. Built line by line, then rendered once
// into one texture that is reused until the window size changes.
class Tooltip {
 public:
  static constexpr int WRAP_WIDTH = 150;
  static constexpr int GAP_HEIGHT = 4;  // an empty line
  static constexpr int PADDING = 4;     // around the lines, inside the border
  static constexpr Uint8 BACKGROUND_ALPHA = 223;

  // Opens the tooltip font when it is not open yet.
  Tooltip();
  explicit Tooltip(const std::string &text);
  Tooltip(const Tooltip &) = default;
  Tooltip &operator=(const Tooltip &) = default;

  // The colour of the lines added from now on.
  void setColor(const Color &color) { _color = color; }
  const Color &color() const { return _color; }

  // Nothing on a tooltip without lines.
  void addGap();
  // Wrapped to WRAP_WIDTH, one line texture per wrapped line; an empty text
  // is a gap.
  void addLine(const std::string &text);

  // A gap, then one tag line per tag in id order; nothing for no tags.
  void addTags(const HasTags::Tags &tags, const GameData &data, ImageCache &toolIcons);
  // The tag's display name beside its 16-pixel tool icon, or, without such an
  // icon, a plain line that leaves the colour at TAG_TEXT.
  void addTag(const std::string &tag, const GameData &data, ImageCache &toolIcons);
  static constexpr int TAG_ICON_SIZE = 16;

  // A finished picture (another tooltip's box) as one line.
  void addPicture(const Texture &picture);
  // The item's icon and its name in its quality colour.
  void addItem(const ClientItem &item);
  static constexpr int ITEM_LINE_HEIGHT = 18;
  // The slots as a grid of icons, five a row, with the quantities above 1;
  // nothing for no slots.
  void addItemGrid(const std::vector<ItemSlot> &slots);
  static constexpr int GRID_CELL = 16, GRID_SPACING = 1, GRID_COLUMNS = 5;
  // A row of price, arrow and ware per slot that has either; nothing when
  // none has.
  void addMerchantSlots(const std::vector<MerchantSlot> &slots);
  static constexpr int MERCHANT_ROW_WIDTH = 78, MERCHANT_ROW_HEIGHT = 16;
  // The product's own box, the materials and the tools of a recipe.
  void addRecipe(const ClientRecipe &recipe, const TagNames &tagNames);

  // Renders the box into generated(). Does not stamp the time.
  void generate() const;
  const Texture &generated() const { return _generated; }
  Uint32 generationTime() const { return _generationTime; }

  // The box as drawn: generated again and stamped first when there is none
  // or it is older than tooltipResetTicks.
  const Texture &texture() const;

  const std::vector<Texture> &lines() const { return _lines; }

  // "AdvoCut.ttf" at size 10; null while it could not be opened.
  static TTF_Font *font();

 private:
  using FontHandle = MediaHandle<TTF_Font, TTF_CloseFont>;

  static const WordWrapper &wordWrapper();

  Color _color = Color::TOOLTIP_TEXT;
  std::vector<Texture> _lines;
  // A cache of the lines: generating it leaves the tooltip as it was.
  mutable Texture _generated;
  mutable Uint32 _generationTime = 0;

  // Both constant-initialised (empty), so a tooltip built during static
  // initialisation finds them ready.
  static std::unique_ptr<FontHandle> _font;
  static std::unique_ptr<WordWrapper> _wordWrapper;
};

// SDL ticks of the last window size change; boxes generated earlier are stale.
extern Uint32 tooltipResetTicks;
