// Drawing of the in-game frame: terrain, the sprites near the camera in
// draw order, name plates and health bars, footprints, tooltip and cursor.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Process.h"
#include "TerrainList.h"
#include "client/core/Client.h"
#include "client/data/ClientObjectType.h"
#include "client/data/ItemClass.h"
#include "client/ui/OutlinedLabel.h"
#include "client/data/SpriteType.h"
#include "client/media/DrawBatch.h"
#include "client/media/Renderer.h"
#include "client/media/Tooltip.h"
#include "client/ui/Element.h"
#include "client/ui/Window.h"
#include "client/world/ClientCombatant.h"
#include "client/world/ClientObject.h"
#include "client/world/SpriteSet.h"
#include "client/world/TerrainLayer.h"
#include "client/data/SpriteType.h"
#include "platform/Assert.h"

namespace {
constexpr int TILE = TerrainMap::TILE_SIZE;
constexpr int HALF_TILE = TILE / 2;
constexpr int SCREEN_W = Renderer::SCREEN_WIDTH;
constexpr int SCREEN_H = Renderer::SCREEN_HEIGHT;
// Sprites are drawn this far beyond every edge of the screen.
constexpr int DRAW_MARGIN = 400;
constexpr Uint8 TERRAIN_ALPHA = 63;      // every terrain frame at rest
constexpr Uint8 OWN_TERRAIN_ALPHA = 127;  // a tile's own quarters
constexpr Uint8 FOOTPRINT_ALPHA = 175;
// Far beyond any object's or tile's size; a side past it is a damaged
// rectangle (and its far edge would overflow the screen's int coordinates).
constexpr int MAX_FOOTPRINT_SIDE = 16384;
// The ring picture's centre, from its top-left corner.
constexpr int TARGET_RING_X = 15;
constexpr int TARGET_RING_Y = 10;

// Quarters of a tile picture, by their place in the tile.
enum Quarter { TL, TR, BL, BR };

void drawQuarter(const Texture *frame, Quarter quarter, int px, int py) {
  if (!frame || !*frame) return;
  int qx = quarter == TR || quarter == BR ? HALF_TILE : 0;
  int qy = quarter == BL || quarter == BR ? HALF_TILE : 0;
  renderer.drawTexture(frame->raw(), {px + qx, py + qy, HALF_TILE, HALF_TILE},
                       {qx, qy, HALF_TILE, HALF_TILE});
}

// The shared placeholder of a missing picture is never touched: every other
// missing picture would show the change.
void setAlpha(const Texture *frame, Uint8 alpha) {
  if (frame && frame->raw() && !isMissingImage(*frame)) SDL_SetTextureAlphaMod(frame->raw(), alpha);
}
// The dragged icon's top-left corner from the mouse: the icon's centre.
constexpr int DRAGGED_ICON_OFFSET = 8;
}  // namespace

void Client::drawTerrain() {
  const Point<int> &offset = _intOffset;
  int64_t width = _map.width(), height = _map.height();
  int64_t xMin = std::max<int64_t>(0, -(offset.x / TILE));
  int64_t xMax = std::min<int64_t>(width, static_cast<int64_t>((double(SCREEN_W) - offset.x) / TILE + 1.5));
  int64_t yMin = std::max<int64_t>(0, -(offset.y / TILE));
  int64_t yMax = std::min<int64_t>(height, (SCREEN_H - offset.y) / TILE + 1);
  // With the camera far off the map the ranges cross: nothing is on screen.
  if (xMin > xMax || yMin > yMax) return;
  auto drawTiles = [&](int originX, int originY) {
    for (int64_t y = yMin; y < yMax; ++y)
      for (int64_t x = xMin; x < xMax; ++x) {
        int px = static_cast<int>(x * TILE + originX - (y % 2 == 1 ? HALF_TILE : 0));
        int py = static_cast<int>(y * TILE + originY);
        drawTerrainTile(static_cast<int>(x), static_cast<int>(y), px, py);
      }
  };

  // The layer's left edge is where an odd row's first tile starts.
  const int layerW = static_cast<int>((xMax - xMin) * TILE + HALF_TILE);
  const int layerH = static_cast<int>((yMax - yMin) * TILE);
  if (isDebug() || layerW > TerrainLayer::WIDTH || layerH > TerrainLayer::HEIGHT) {
    renderer.beginBatch({offset.x, offset.y});
    drawTiles(offset.x, offset.y);
    renderer.endBatch();
    return;
  }
  TerrainLayer::Key &key = _terrainLayerKey;
  key.xMin = xMin, key.xMax = xMax, key.yMin = yMin, key.yMax = yMax;
  key.frames.clear();
  for (const auto &terrain : gameData.terrainTypes) key.frames.push_back(terrain.second.currentFrame());
  key.overlay = _constructionTerrain;
  key.resetTicks = storageResetTicks;

  const int originX = static_cast<int>(-xMin * TILE + HALF_TILE);
  const int originY = static_cast<int>(-yMin * TILE);
  if (!_terrainLayer.holds(key)) {
    const Texture *layer = _terrainLayer.prepare(key);
    if (!layer) {  // no texture to keep it in: straight onto the screen
      renderer.beginBatch({offset.x, offset.y});
      drawTiles(offset.x, offset.y);
      renderer.endBatch();
      return;
    }
    // Tiles drawn here land exactly as they would on the screen's black:
    // opaque black first, then each tile's own fill and additive quarters.
    renderer.pushRenderTarget(*layer);
    fillRenderTarget(Color::BLACK, SDL_ALPHA_OPAQUE);
    renderer.beginBatch({0, 0});
    drawTiles(originX, originY);
    renderer.endBatch();
    renderer.popRenderTarget();
  }
  const Texture &layer = _terrainLayer.texture();
  SDL_SetTextureBlendMode(layer.raw(), SDL_BLENDMODE_NONE);
  renderer.drawTexture(layer.raw(),
                       {offset.x - originX, offset.y - originY, layerW, layerH}, {0, 0, layerW, layerH});
}

void Client::drawTerrainTile(int x, int y, int px, int py) {
  auto &terrainTypes = gameData.terrainTypes;
  char t = _map.terrainAt(x, y);
  auto own = terrainTypes.find(t);
  // The map and the terrain definitions are expected to agree; a character
  // without a terrain leaves its tile black rather than failing the frame.
  if (own == terrainTypes.end()) return;
  const ClientTerrain &terrain = own->second;
  const Texture *frame = terrain.currentImage();

  if (isDebug()) {
    if (frame) frame->draw(px, py);
    return;
  }
  if (terrain.hardEdge()) {
    setAlpha(frame, 255);
    if (frame) frame->draw(px, py);
    setAlpha(frame, TERRAIN_ALPHA);
    return;
  }

  int width = static_cast<int>(_map.width()), height = static_cast<int>(_map.height());
  // A neighbour outside the map, without a terrain or with a hard edge
  // blends as this tile's own terrain.
  auto neighbour = [&](int nx, int ny) -> const Texture * {
    if (nx < 0 || ny < 0 || nx >= width || ny >= height) return frame;
    auto it = terrainTypes.find(_map.terrainAt(nx, ny));
    if (it == terrainTypes.end() || it->second.hardEdge()) return frame;
    return it->second.currentImage();
  };
  bool odd = y % 2 == 1;
  const Texture *left = neighbour(x - 1, y), *right = neighbour(x + 1, y);
  const Texture *aboveLeft = odd ? neighbour(x - 1, y - 1) : neighbour(x, y - 1);
  const Texture *aboveRight = odd ? neighbour(x, y - 1) : neighbour(x + 1, y - 1);
  const Texture *belowLeft = odd ? neighbour(x - 1, y + 1) : neighbour(x, y + 1);
  const Texture *belowRight = odd ? neighbour(x, y + 1) : neighbour(x + 1, y + 1);

  // Half tiles at the ends of the rows keep both map edges straight.
  bool leftVisible = !(odd && x == 0);
  bool rightVisible = !(!odd && x == width - 1);
  int visibleX = leftVisible ? px : px + HALF_TILE;
  int visibleW = (leftVisible ? HALF_TILE : 0) + (rightVisible ? HALF_TILE : 0);
  fillRect({visibleX, py, visibleW, TILE}, Color::BLACK);

  setAlpha(frame, OWN_TERRAIN_ALPHA);
  if (leftVisible) {
    drawQuarter(frame, TL, px, py);
    drawQuarter(frame, BL, px, py);
  }
  if (rightVisible) {
    drawQuarter(frame, TR, px, py);
    drawQuarter(frame, BR, px, py);
  }
  setAlpha(frame, TERRAIN_ALPHA);

  if (leftVisible) {
    drawQuarter(left, BL, px, py);
    drawQuarter(left, TL, px, py);
    drawQuarter(belowLeft, BL, px, py);
    drawQuarter(aboveLeft, TL, px, py);
  }
  if (rightVisible) {
    drawQuarter(right, TR, px, py);
    drawQuarter(right, BR, px, py);
    drawQuarter(aboveRight, TR, px, py);
    drawQuarter(belowRight, BR, px, py);
  }

  if (_constructionTerrain && !_constructionTerrain->allows(t))
    drawFootprint({static_cast<double>(visibleX) - _offset.x, static_cast<double>(py) - _offset.y,
                   static_cast<double>(visibleW), static_cast<double>(TILE)},
                  Color::FOOTPRINT);
}

void Client::drawFootprint(const Rect<double> &rect, const Color &color) {
  const int width = roundToInt(rect.w), height = roundToInt(rect.h);
  // An empty rectangle covers nothing, nor does a damaged one.
  if (width <= 0 || height <= 0 || width > MAX_FOOTPRINT_SIDE || height > MAX_FOOTPRINT_SIDE) return;
  // A blended fill gives the picture of a filled texture at that alpha,
  // without making a texture for every tile and object while placing.
  SDL_Renderer *sdl = renderer.sdlRenderer();
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  setDrawColor(color, FOOTPRINT_ALPHA);
  const SDL_Rect r{roundToInt(_offset.x + rect.x), roundToInt(_offset.y + rect.y), width, height};
  if (DrawBatch *open = renderer.batch())
    open->fill(sdl, r);
  else
    SDL_RenderFillRect(sdl, &r);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
}

const std::vector<Sprite *> &Client::spritesToDraw() {
  const Point<int> &offset = _intOffset;
  _drawList.clear();
  auto first = _entities.lower_bound(makeDrawOrderKey(-DRAW_MARGIN - offset.y));
  auto last = _entities.upper_bound(makeDrawOrderKey(SCREEN_H + DRAW_MARGIN - offset.y));
  double xMin = -DRAW_MARGIN - offset.x, xMax = SCREEN_W + DRAW_MARGIN - offset.x;
  auto near = [&](const Sprite *sprite) {
    const double key = sprite->drawOrderKey(), x = sprite->location().x;
    return key >= -DRAW_MARGIN - offset.y && key <= SCREEN_H + DRAW_MARGIN - offset.y && x >= xMin &&
           x <= xMax;
  };
  for (auto it = first; it != last; ++it)
    if (near(*it)) _drawList.push_back(*it);

  // Landmarks seen from afar join in their place; those near are in already.
  const std::size_t nearCount = _drawList.size();
  const Point<double> &here = _character.location();
  for (Sprite *landmark : _landmarks) {
    if (!landmark->type()->_customCullDistance || near(landmark)) continue;
    double cullDistance = *landmark->type()->_customCullDistance;
    if (std::fabs(landmark->location().x - here.x) <= cullDistance &&
        std::fabs(landmark->location().y - here.y) <= cullDistance)
      _drawList.push_back(landmark);
  }
  // Both runs are in draw order (the landmark set shares the entity set's).
  std::inplace_merge(_drawList.begin(), _drawList.begin() + nearCount, _drawList.end(), drawOrderLess);
  return _drawList;
}

void Client::draw() {
  SDL_Renderer *sdl = renderer.sdlRenderer();
  if (!_loaded || !_loggedIn) {
    setDrawColor(Color::BLACK);
    SDL_RenderClear(sdl);
    // The chat log with its background: the list alone would land at the
    // screen's corner.
    if (_chatLogContainer) _chatLogContainer->draw();
    SDL_RenderPresent(sdl);
    return;
  }

  setDrawColor(Color::BLACK);
  SDL_RenderClear(sdl);

  // What is being placed, and where it may stand.
  _constructionType = typeBeingPlaced();
  _constructionTerrain = nullptr;
  if (_constructionType) {
    const std::string &listId = _constructionType->_allowedTerrain.empty()
                                    ? defaultTerrainList()._id
                                    : _constructionType->_allowedTerrain;
    auto it = terrainLists.find(listId);
    if (it != terrainLists.end()) _constructionTerrain = &it->second;
  }

  drawTerrain();
  // The rest of the world goes out in as few draw calls as keep its picture.
  renderer.beginBatch({_intOffset.x, _intOffset.y});

  const std::vector<Sprite *> &list = spritesToDraw();
  const Point<int> &offset = _intOffset;
  // The ring lies under a flat target and over the flat sprites otherwise.
  const Sprite *targeted = _target.sprite();
  const bool flatTarget = targeted && targeted->isFlat();
  if (flatTarget) drawTargetRing();
  for (const Sprite *sprite : list)
    if (sprite->isFlat()) sprite->draw();
  if (targeted && !flatTarget) drawTargetRing();
  for (const Sprite *sprite : list)
    if (!sprite->isFlat()) sprite->draw();

  if (isDebug()) {
    int position = 1;
    for (const Sprite *sprite : list) {
      Texture number(_defaultFont, std::to_string(position++), Color::MAGENTA);
      number.draw(roundToInt(sprite->location().x) + offset.x, roundToInt(sprite->location().y) + offset.y);
    }
  }

  if (_constructionFootprint)
    for (const Sprite *sprite : list) {
      auto *object = dynamic_cast<const ClientObject *>(sprite);
      if (object && object->collides()) drawFootprint(object->footprint(), Color::FOOTPRINT);
    }

  for (const Sprite *sprite : list) {
    if (sprite->showsName()) sprite->drawName();
    if (auto *combatant = dynamic_cast<const ClientCombatant *>(sprite))
      combatant->drawHealthBar(sprite->location(), sprite->drawHeight());
  }

  if (isDebug()) {
    Point<int> destination(_character.destination());
    outlineRect({destination.x - 1 + offset.x, destination.y - 1 + offset.y, 3, 3}, Color::YELLOW);
  }

  renderer.endBatch();

  drawHud();

  // Back to front: the front of the list is the top-most window.
  for (auto window = _windows.rbegin(); window != _windows.rend(); ++window) (*window)->draw();

  if (const ItemSlot *dragged = draggedItem()) {
    const ClientItem &item = *dragged->first.item;
    if (item._class && item._class->canBeScrapped && _instructionsLabel)
      _instructionsLabel->setText("Press Delete to scrap this item.");
    item._icon.image().draw(_mouse.x - DRAGGED_ICON_OFFSET, _mouse.y - DRAGGED_ICON_OFFSET);
  }
  drawPlacementPreview();

  if (isDebug()) {
    Point<int> at(_character.location());
    outlineRect({at.x + offset.x - 450, at.y + offset.y - 450, 900, 900}, Color::RED);
  }

  drawTooltip();
  if (_currentCursor) _currentCursor->draw(_mouse.x, _mouse.y);
  SDL_RenderPresent(sdl);
}

void Client::drawTargetRing() {
  const Sprite *targeted = _target.sprite();
  if (!targeted) return;
  const Texture &ring = _target.isAggressive() ? _targetAggressiveImage : _targetPassiveImage;
  const Point<double> &at = targeted->location();
  ring.draw(roundToInt(at.x) + _intOffset.x - TARGET_RING_X, roundToInt(at.y) + _intOffset.y - TARGET_RING_Y);
}

void Client::drawTooltip() {
  const Tooltip *tooltip = nullptr;
  if (Element::_tooltipElement && Element::_tooltipElement->tooltip())
    tooltip = Element::_tooltipElement->tooltip();
  else if (_currentMouseOverEntity && !_isMouseOverWindow)
    tooltip = &_currentMouseOverEntity->tooltip();
  else if (!_terrainTooltip.lines().empty())
    tooltip = &_terrainTooltip;
  if (!tooltip || tooltip == &emptyTooltip()) return;

  const Texture &box = tooltip->texture();
  int y = _mouse.y;
  if (y + box.height() + 2 >= SCREEN_H) y = SCREEN_H - 2 - box.height();
  int x = _mouse.x + box.width() + 12 < SCREEN_W ? _mouse.x + 10 : _mouse.x - box.width() - 10;
  box.draw(x, y);
}
