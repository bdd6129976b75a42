// The construction window and placing what it or an inventory item builds:
// the choice, its preview under the mouse and its end.
#include <SDL.h>

#include <cmath>
#include <string>

#include "client/core/Client.h"
#include "client/core/Modifiers.h"
#include "client/data/ClientObjectType.h"
#include "client/data/SpriteType.h"
#include "client/media/Renderer.h"
#include "client/ui/CheckBox.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/Label.h"
#include "client/ui/Line.h"
#include "client/ui/OutlinedLabel.h"
#include "client/ui/Window.h"
#include "client/world/ClientObject.h"
#include "platform/Assert.h"

namespace {
constexpr int BUILD_WINDOW_X = 80, BUILD_WINDOW_Y = 30;
constexpr int BUILD_WINDOW_W = 100;
constexpr double BUILD_WINDOW_ROWS = 10.5;  // the content's height in text lines
constexpr Uint8 PREVIEW_ALPHA = 127;        // the preview shows the ground through it
}  // namespace

void Client::initBuildWindow() {
  const int t = Element::_textHeight;
  const int h = static_cast<int>(std::lround(t * BUILD_WINDOW_ROWS));
  _buildWindow = Window::create({BUILD_WINDOW_X, BUILD_WINDOW_Y, BUILD_WINDOW_W, h}, "Construction");
  addWindow(_buildWindow);
  _buildWindow->addChild(new CheckBox(this, {0, 2, BUILD_WINDOW_W, t}, _buildMultiple, "Build multiple"));
  _buildWindow->addChild(new Line(0, t + 2, BUILD_WINDOW_W));
  _buildList = new ChoiceList({0, t + 4, BUILD_WINDOW_W, h - t - 4}, t, *this);
  _buildList->setId("Build list");
  _buildWindow->addChild(_buildList);
}

void Client::refreshBuildList() {
  MIRVON_ASSERT(_buildList != nullptr);
  _buildList->clearChildren();
  for (const std::string &id : _knownConstructions) {
    const ClientObjectType *type = findObjectType(id);
    if (!type) continue;
    auto *row = new Element({0, 0, _buildList->width(), _buildList->rowHeight()});
    auto *label = new Label({0, 0, row->width(), row->height()}, type->name());
    const Unlocks::EffectInfo unlock = gameData.unlocks.getEffectInfo({Unlocks::CONSTRUCTION, id});
    if (unlock.has) label->setColor(unlock.color);
    row->addChild(label);
    row->setLeftMouseUpFunction(&Client::buildListSelected, row);
    row->setClient(this);
    row->setId(id);
    // Built once the mouse comes by: a refill follows every change of what
    // is known, and most rows are never pointed at.
    row->setMouseMoveFunction(
        [this, type](Element &hovered, const Point<int> &) {
          if (!hovered.tooltip()) hovered.setTooltip(type->tooltip(gameData));
        },
        row);
    _buildList->addChild(row);
  }
  _buildList->updateScrollBar();
  _buildList->refreshHighlights();
  _buildList->markChanged();
  // A kind no longer listed can no longer be chosen, nor placed.
  if (_selectedConstruction && _buildList->selectedId() != _selectedConstruction->id()) endPlacement();
}

void Client::buildListSelected(Element &row, const Point<int> &) {
  Client &c = *row.client();
  const std::string &id = c._buildList->selectedId();
  if (!id.empty()) {
    c._selectedConstruction = c.findObjectType(id);
    c._constructionFootprint = c._selectedConstruction ? c._selectedConstruction->image().image() : Texture();
    // One placement at a time: the preview shows what a click builds.
    if (c._selectedConstruction) c._selectedItem.clear();
    return;
  }
  c._selectedConstruction = nullptr;
  // Every release in the window comes here; a selected item's own preview
  // stays.
  const ItemSlot *selected = c.selectedItem();
  const ClientObjectType *itemType = selected ? selected->first.item->_constructs : nullptr;
  c._constructionFootprint = itemType ? itemType->image().image() : Texture();
}

void Client::endPlacement() {
  if (_buildList) _buildList->clearSelection();
  _constructionFootprint = Texture();
  _selectedConstruction = nullptr;
}

const ClientObjectType *Client::typeBeingPlaced() {
  if (_selectedConstruction) return _selectedConstruction;
  const ItemSlot *selected = selectedItem();
  return selected ? selected->first.item->_constructs : nullptr;
}

void Client::drawPlacementPreview() {
  const ClientObjectType *type = _constructionType;
  // In a letterbox bar a click places nothing, so nothing is shown there.
  if (!_constructionFootprint || !type || !mouseOnScreen()) return;
  if (type->_collides) {
    const Rect<double> footprint =
        type->_collisionRect + Point<double>(_mouse.x - _offset.x, _mouse.y - _offset.y);
    const double away = distance(footprint, _character.collisionRectAtLocation());
    drawFootprint(footprint, away > INTERACTION_RANGE ? Color::PLACEMENT_TOO_FAR : Color::PLACEMENT_OK);
  }
  // The shared placeholder of a missing picture keeps its alpha.
  const bool ownPicture = !isMissingImage(_constructionFootprint);
  if (ownPicture) SDL_SetTextureAlphaMod(_constructionFootprint.raw(), PREVIEW_ALPHA);
  _constructionFootprint.draw(_mouse.x + type->_drawRect.x, _mouse.y + type->_drawRect.y);
  if (ownPicture) SDL_SetTextureAlphaMod(_constructionFootprint.raw(), SDL_ALPHA_OPAQUE);

  std::string text = "Click to build " + type->name() + "; right-click to cancel.";
  const bool inCity = !_character.city().empty();
  if (isCtrlHeld())
    text += inCity ? "  It will be owned by your city." : "  (You are not in a city)";
  else if (inCity)
    text += "  Hold Ctrl to build an object for your city.";
  if (_instructionsLabel) _instructionsLabel->setText(text);
}

void Client::forgetConstructions() {
  _knownConstructions.clear();
  endPlacement();
  _constructionType = nullptr;
  _constructionTerrain = nullptr;
  if (_buildList) refreshBuildList();
}
