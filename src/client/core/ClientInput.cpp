// The in-game events: keys, text, the mouse and the window's size, routed to
// the windows, then the HUD, then the world; then walking.
#include <SDL.h>

#include <cmath>

#include "Message.h"
#include "MessageCode.h"
#include "Process.h"
#include "TerrainList.h"
#include "client/core/Client.h"
#include "client/core/Modifiers.h"
#include "client/data/ClientObjectType.h"
#include "client/media/ImageWithHighlight.h"
#include "client/media/Renderer.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/Element.h"
#include "client/ui/List.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"
#include "client/world/ClientObject.h"

namespace {
// Each axis of a diagonal step moves the step over this.
constexpr double DIAGONAL = 1.4142135623731;
// A change of direction smaller than this on both axes is no turn.
constexpr double TURN_TOLERANCE = 0.001;
// Sprites whose draw-order key lies farther than this from the mouse are not
// looked at: nothing drawn is taller.
constexpr double PICKING_RANGE = 320;

// Strictly inside: a point on the left or top edge is outside.
bool contains(const Rect<int> &rect, const Point<int> &p) {
  // With x 10 and w 5, the columns 11 to 14 count as inside, while 10 and 15 do not.
  return rect.x < p.x && p.x < rect.x + rect.w && rect.y < p.y && p.y < rect.y + rect.h;
}

bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }
}  // namespace

// The queue is emptied before the walk, so a text box that gains focus in this frame already stops
// the movement of this frame.
void Client::handleInput(double delta) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  if (_loggedIn && !textBoxInFocus) walk(delta);
}

void Client::handleEvent(const SDL_Event &event) {
  // The window handler has first claim; an event it takes reaches neither the keys nor the mouse
  // below.
  if (handleWindowEvent(event)) return;
  switch (event.type) {
    case SDL_KEYDOWN:
      // Focus decides who gets a key press: with a text box focused, no game key works, so typing
      // a letter cannot open a window. The letters themselves arrive as text input events.
      if (textBoxInFocus)
        handleFocusedKey(event.key);
      else
        handleGameKey(event.key);
      break;
    case SDL_KEYUP:
      // The hotbar keys are released here once the hotbar exists.
      if (!textBoxInFocus && (event.key.keysym.sym == SDLK_LALT || event.key.keysym.sym == SDLK_RALT))
        onMouseMove();
      break;
    case SDL_TEXTINPUT:
      TextBox::addText(*this, event.text.text);
      break;
    case SDL_MOUSEMOTION:
      // Already in logical pixels: the renderer maps window pixels through
      // its scale and letterbox.
      _mouse = {event.motion.x, event.motion.y};
      onMouseMove();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const Point<int> at(event.button.x, event.button.y);
      // A button event carries its own position, which can differ from the last motion event.
      // Marking the mouse as moved makes the press look up the entity again before it acts.
      if (at != _mouse) {
        _mouse = at;
        _mouseMoved = true;
      }
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // In a letterbox bar only a drag under way takes its release.
      if (!mouseOnScreen()) {
        if (!down && event.button.button == SDL_BUTTON_LEFT && Element::_draggingRoot)
          Element::_draggingRoot->leftMouseUp(_mouse);
        break;
      }
      if (event.button.button == SDL_BUTTON_LEFT) {
        if (down)
          onLeftPress();
        else
          onLeftRelease();
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        if (down)
          onRightPress();
        else
          onRightRelease();
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      // A purely horizontal scroll has y 0 and would otherwise count as a scroll up in onWheel.
      if (event.wheel.y != 0) onWheel(event.wheel.y);
      break;
    default:
      break;
  }
}

void Client::handleFocusedKey(const SDL_KeyboardEvent &key) {
  const SDL_Keycode code = key.keysym.sym;
  // Holding Backspace keeps deleting; a held Enter sends one line.
  if (code == SDLK_BACKSPACE) {
    TextBox::backspace(*this);
    return;
  }
  if (key.repeat) return;
  if (isEnter(code)) {
    // Enter sends only from the chat box; in another focused box it does nothing here.
    if (textBoxInFocus == _chatTextBox) sendChatLine();
  } else if (code == SDLK_ESCAPE) {
    if (textBoxInFocus == _chatTextBox) closeChatLine();
    TextBox::setFocus(*this, nullptr);
  }
}

void Client::handleGameKey(const SDL_KeyboardEvent &key) {
  // A held key toggles a window once.
  if (key.repeat) return;
  const SDL_Keycode code = key.keysym.sym;
  if (isEnter(code)) {
    if (_chatTextBox && !_chatTextBox->visible())
      openChatLine("");
    else
      sendChatLine();
    return;
  }
  switch (code) {
    case SDLK_ESCAPE:
      onEscape();
      return;
    case SDLK_SLASH:
      if (_chatTextBox && !_chatTextBox->visible()) openChatLine("/");
      return;
    case SDLK_l:
      if (_chatLogContainer) _chatLogContainer->toggleVisibility();
      return;
    case SDLK_F1:
      if (isDebug()) {
        // Subtracting the view offset turns a screen position into a world position: mouse x 300
        // with offset -1000 gives 1300.
        const Point<double> at(_mouse.x - _offset.x, _mouse.y - _offset.y);
        sendMessage(Message(CL_DEBUG_TELEPORT, makeArgs(at.x, at.y)), _connection.socket());
      }
      return;
    case SDLK_r:
      // The trailing space lets the player type the message straight after the name.
      if (!_lastWhisperer.empty()) openChatLine("/whisper " + _lastWhisperer + " ");
      return;
    case SDLK_LALT:
    case SDLK_RALT:
      // Alt selects the repair cursor, but only updateMouseOver() changes it. Acting as if the
      // mouse had moved gets the cursor chosen again while the mouse rests.
      onMouseMove();
      return;
    case SDLK_DELETE:
      scrapDraggedItem();
      return;
    default:
      break;
  }
  // The hotbar keys come here with the hotbar.
  if (Window *window = windowOfKey(code)) toggleWindow(window);
}

// Each press undoes one thing, in this order: the target, the open chat line, the action under
// way, then one visible window. Only when none of these is left does the system menu appear.
void Client::onEscape() {
  if (_target.sprite()) {
    clearTarget();
  } else if (_chatTextBox && _chatTextBox->visible()) {
    closeChatLine();
  } else if (_actionLength > 0) {
    sendMessage(Message(CL_CANCEL), _connection.socket());
  } else {
    // The return after the first visible window leaves the others open for further presses.
    for (Window *window : _windows)
      if (window->visible()) {
        window->hide();
        return;
      }
    if (_systemMenu) showWindow(_systemMenu);
  }
}

// Null means that the key has no window or that the window has not been made yet, so the caller
// must test the result.
Window *Client::windowOfKey(SDL_Keycode key) const {
  switch (key) {
    case SDLK_b: return _buildWindow;
    case SDLK_c: return _craftingWindow;
    case SDLK_g: return _gearWindow;
    case SDLK_h: return _helpWindow ? _helpWindow->window() : nullptr;
    case SDLK_i: return _inventoryWindow;
    case SDLK_k: return _classWindow;
    case SDLK_m: return _mapWindow;
    case SDLK_o: return _socialWindow;
    case SDLK_q: return _questsWindow;
    default: return nullptr;
  }
}

// Removing and adding the window again gives it the place in the window list that a newly added
// window gets.
void Client::toggleWindow(Window *window) {
  window->toggleVisibility();
  removeWindow(window);
  addWindow(window);
}

void Client::openChatLine(const std::string &text) {
  if (!_chatTextBox) return;
  _chatTextBox->setText(text);
  _chatTextBox->show();
  TextBox::setFocus(*this, _chatTextBox);
}

void Client::closeChatLine() {
  if (!_chatTextBox) return;
  _chatTextBox->setText("");
  _chatTextBox->hide();
  // Focus is dropped only if the chat box holds it, so closing the chat takes nothing from another
  // text box.
  if (textBoxInFocus == _chatTextBox) TextBox::setFocus(*this, nullptr);
}

void Client::sendChatLine() {
  if (!_chatTextBox) return;
  const std::string text = _chatTextBox->text();
  // "hello" is sent as "/say hello", while "/who" goes out unchanged. The empty test must come
  // first because front() needs a character; an empty line just closes the chat.
  if (!text.empty()) performCommand(text.front() == '/' ? text : "/say " + text);
  closeChatLine();
}

bool Client::mouseOnScreen() const {
  // The right and bottom limits are exclusive: the last column on screen is SCREEN_WIDTH - 1.
  return _mouse.x >= 0 && _mouse.x < Renderer::SCREEN_WIDTH && _mouse.y >= 0 && _mouse.y < Renderer::SCREEN_HEIGHT;
}

Element *Client::hudElementUnderMouse() const {
  if (!mouseOnScreen()) return nullptr;
  // The first match in list order wins. Hidden elements and those that ignore the mouse let the
  // press through to what lies beneath.
  for (Element *element : _uiElements)
    if (element->visible() && !element->ignoresMouseEvents() && contains(element->rect(), _mouse)) return element;
  return nullptr;
}

void Client::onLeftPress() {
  // Focus is dropped before the press is passed on, so a text box that is clicked can take it
  // again and a click elsewhere leaves the text box.
  TextBox::setFocus(*this, nullptr);
  // Windows are asked first, then the HUD, then the world, and the first to be hit ends the
  // search. The window is also shown through showWindow() before it gets the press.
  if (Window *window = windowUnderMouse()) {
    showWindow(window);
    window->leftMouseDown(_mouse);
    return;
  }
  if (Element *element = hudElementUnderMouse()) {
    element->leftMouseDown(_mouse);
    return;
  }
  // What is under the mouse now, not where it was a frame ago.
  if (_mouseMoved) updateMouseOver();
  // The target's buffs are refreshed after both here once they exist.
  if (_currentMouseOverEntity)
    _currentMouseOverEntity->onLeftClick();
  else
    clearTarget();
}

void Client::onRightPress() {
  if (Window *window = windowUnderMouse()) {
    window->rightMouseDown(_mouse);
    return;
  }
  if (Element *element = hudElementUnderMouse()) {
    element->rightMouseDown(_mouse);
    return;
  }
  // As with the left button, a stale entity would otherwise get the click. A right click on empty
  // ground also clears the target.
  if (_mouseMoved) updateMouseOver();
  if (_currentMouseOverEntity)
    _currentMouseOverEntity->onRightClick();
  else
    clearTarget();
}

void Client::onLeftRelease() {
  // A drag ends wherever the release is, also before the initial data.
  Element *dragged = Element::_draggingRoot;
  const bool draggedTook = dragged && dragged->leftMouseUp(_mouse);
  if (!_loaded) return;
  bool handled = false;
  if (Window *window = windowUnderMouse()) {
    // The dragged root has already had this release above; a second one would end the same press
    // twice.
    if (window != dragged) window->leftMouseUp(_mouse);
    handled = true;
  } else if (Element *element = hudElementUnderMouse()) {
    // A HUD element can decline the release by returning false, and then it counts for the world.
    // If it was the dragged root, its earlier answer is used instead of asking it again. A window
    // takes the release whatever it answers.
    handled = element == dragged ? draggedTook : element->leftMouseUp(_mouse);
  }
  if (_target.contextMenu()) _target.contextMenu()->hide();
  if (!handled) releaseInWorld();
}

// At most one thing happens per release, in this order: a selected item is placed, a selected
// construction is placed, a dragged item is dropped. With Ctrl held, the message asks for the
// city's version of the construction.
void Client::releaseInWorld() {
  const Point<int> p(_mouse.x - _intOffset.x, _mouse.y - _intOffset.y);
  if (const ItemSlot *selected = selectedItem()) {
    // An item that places nothing does nothing here; it stays selected.
    const ClientObjectType *type = selected->first.item->_constructs;
    if (!type) return;
    const MessageCode code = isCtrlHeld() ? CL_CONSTRUCT_ITEM_FOR_CITY : CL_CONSTRUCT_ITEM;
    sendMessage(Message(code, makeArgs(_selectedItem._slot, p.x, p.y)), _connection.socket());
    _actionMessage = "Constructing " + type->name();
    return;
  }
  if (_selectedConstruction) {
    const MessageCode code = isCtrlHeld() ? CL_CONSTRUCT_FOR_CITY : CL_CONSTRUCT;
    sendMessage(Message(code, makeArgs(_selectedConstruction->id(), p.x, p.y)), _connection.socket());
    // The choice stays until the server starts the action.
    _actionMessage = "Constructing " + _selectedConstruction->name();
    return;
  }
  // draggedItem() is asked first because it also forgets a drag whose slot has become empty.
  if (draggedItem()) dropDraggedItem();
}

void Client::onRightRelease() {
  if (!_loaded) return;
  // The old selection goes before the release is passed on. Whatever selectedItem() finds
  // afterwards was therefore selected by this very click, and a right click in the world just
  // cancels the selection and the placement.
  _selectedItem.clear();
  endPlacement();
  if (Window *window = windowUnderMouse())
    window->rightMouseUp(_mouse);
  else if (Element *element = hudElementUnderMouse())
    element->rightMouseUp(_mouse);
  const ItemSlot *selected = selectedItem();
  if (!selected) return;
  const ClientItem &item = *selected->first.item;
  if (item._constructs)
    _constructionFootprint = item._constructs->image().image();
  else
    _constructionFootprint = Texture();
  // An item that casts is selected only long enough to name its slot in the message. Clearing it
  // keeps the next left release from treating it as something to place.
  if (!item._spellToCastOnUse.empty()) {
    sendMessage(Message(CL_CAST_FROM_ITEM, makeArgs(_selectedItem._slot)), _connection.socket());
    _selectedItem.clear();
  }
}

void Client::onWheel(int amount) {
  // Null here means no window is hit, so the HUD is tried; over the bare world the wheel does
  // nothing.
  Element *receiver = windowUnderMouse();
  if (!receiver) receiver = hudElementUnderMouse();
  if (!receiver) return;
  if (amount < 0)
    receiver->scrollDown(_mouse);
  else
    receiver->scrollUp(_mouse);
}

void Client::onMouseMove() {
  // Tooltip and slot highlights are cleared before the move is passed on, so that only the
  // elements now under the mouse set them again.
  Element::_tooltipElement = nullptr;
  _mouseMoved = true;
  for (ContainerGrid *grid : _containerGrids) grid->clearMouseOver();
  Element *dragged = Element::_draggingRoot;
  // The dragged root follows the mouse even after the mouse has left its rectangle. The test below
  // keeps it from getting the same move twice.
  if (dragged) dragged->mouseMove(_mouse);
  Element *receiver = windowUnderMouse();
  if (!receiver) receiver = hudElementUnderMouse();
  if (receiver && receiver != dragged) receiver->mouseMove(_mouse);
}

// Cursor, tooltip and window flag start from their defaults, and the cases below override them.
// Without that reset, the terrain tooltip of an earlier position would stay on under a window or
// an entity.
void Client::updateMouseOver() {
  _mouseMoved = false;
  _currentCursor = isAltHeld() ? &_cursorRepair : &_cursorNormal;
  _terrainTooltip = Tooltip();
  _isMouseOverWindow = false;
  if (windowUnderMouse()) {
    _isMouseOverWindow = true;
    // A window hides the world behind it, so a click there must not find the entity of an earlier
    // position.
    _currentMouseOverEntity = nullptr;
    return;
  }
  _currentMouseOverEntity = getEntityUnderMouse();
  if (_currentMouseOverEntity)
    _currentCursor = &_currentMouseOverEntity->cursor();
  else if (mouseOnScreen())
    updateTerrainTooltip();
}

Sprite *Client::getEntityUnderMouse() const {
  if (!mouseOnScreen()) return nullptr;
  const Point<double> m(_mouse.x - _offset.x, _mouse.y - _offset.y);
  const Point<int> mInt(m);
  // The entities are sorted by draw-order key, so two searches cut out the band worth testing. For
  // a mouse at world y 1000 it runs from 680 to 1320.
  const auto first = _entities.lower_bound(makeDrawOrderKey(m.y - PICKING_RANGE));
  const auto last = _entities.upper_bound(makeDrawOrderKey(m.y + PICKING_RANGE));

  auto counts = [&](const Sprite *sprite) {
    // The player's own avatar, decorations, sprites without a type and objects the player has no
    // access to can never be picked, so a click goes through to what is behind them.
    if (sprite == &_character || sprite->isDecoration()) return false;
    const SpriteType *type = sprite->type();
    if (!type || type->_isDecoration) return false;
    auto *object = dynamic_cast<const ClientObject *>(sprite);
    if (object && object->owner().kind == ClientObject::Owner::NO_ACCESS) return false;
    // The rectangle is tested first and the pixel only on a hit, so a transparent corner of an
    // image does not catch the mouse.
    return contains(sprite->collisionRect(), mInt) && sprite->isOpaqueAt(m);
  };
  // Standing sprites beat flat ones, and a later one an earlier one.
  Sprite *found = nullptr;
  // There is no early exit: each hit overwrites the last one. The flat sprites go first so that a
  // standing sprite in the second pass replaces them.
  for (bool flat : {true, false})
    for (auto it = first; it != last; ++it)
      if ((*it)->isFlat() == flat && counts(*it)) found = *it;
  return found;
}

void Client::updateTerrainTooltip() {
  // An empty map would make the last row and column -1, and the clamped index would be outside it.
  if (_map.isEmpty()) return;
  const Point<double> m(_mouse.x - _offset.x, _mouse.y - _offset.y);
  const double lastRow = static_cast<double>(_map.height()) - 1;
  const double lastColumn = static_cast<double>(_map.width()) - 1;
  // Clamped while still doubles: far-off points stay in the int range.
  const double row = m.y >= 0 ? std::min(std::floor(m.y / TerrainMap::TILE_SIZE), lastRow) : 0;
  double column = 0;
  if (m.x >= 0) {
    // Odd rows are shifted by half a tile. If a tile were 32 wide, x 20 would be in column 0 of an
    // even row, but in an odd row it counts as 36 and is in column 1.
    const double x = static_cast<long long>(row) % 2 == 1 ? m.x + TerrainMap::TILE_SIZE / 2 : m.x;
    column = std::min(std::floor(x / TerrainMap::TILE_SIZE), lastColumn);
  }
  const char terrain = _map.terrainAt(static_cast<long long>(column), static_cast<long long>(row));

  // A terrain without an entry gets no tags, yet the check for walking below still runs.
  auto known = gameData.terrainTypes.find(terrain);
  if (known != gameData.terrainTypes.end()) _terrainTooltip.addTags(known->second.tags(), gameData, _toolIcons);
  // An unknown list name falls back to the default terrain list.
  auto list = terrainLists.find(_allowedTerrain);
  const TerrainList &allowed = list == terrainLists.end() ? defaultTerrainList() : list->second;
  if (!allowed.allows(terrain)) {
    _terrainTooltip.addGap();
    _terrainTooltip.setColor(Color::TOOLTIP_TEXT);
    _terrainTooltip.addLine("Not traversible");
  }
}

void Client::walk(double delta) {
  const MovementKeys keys = movementKeysHeld();
  // Opposite keys cancel out: up and down together give 0.
  const int vertical = (keys.down ? 1 : 0) - (keys.up ? 1 : 0);
  const int horizontal = (keys.right ? 1 : 0) - (keys.left ? 1 : 0);
  if (vertical == 0 && horizontal == 0) return;

  // The avatar's speed is the run speed, times a driven vehicle's factor.
  double step = _character.speed() * delta;
  // Without this, diagonal walking would be faster. A step of 10 becomes about 7.07 on each axis,
  // which is again 10 along the diagonal.
  if (vertical != 0 && horizontal != 0) step /= DIAGONAL;
  const Point<double> from = _character.location();
  Point<double> to(from.x + horizontal * step, from.y + vertical * step);
  // The target is passed by reference and can come back changed. The direction is worked out from
  // the result, so being deflected by an obstacle counts as a turn even when the keys stay the
  // same.
  constrainMovement(to);

  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Cut to nothing: no move, and no direction to report.
  if (length == 0) return;
  // The direction has length 1, so speed and frame time do not affect the comparison. Going from
  // right (1, 0) to down-right (0.707, 0.707) changes x by 0.293 and is a turn.
  const Point<double> direction(dx / length, dy / length);
  if (std::fabs(direction.x - _movementDirection.x) > TURN_TOLERANCE ||
      std::fabs(direction.y - _movementDirection.y) > TURN_TOLERANCE) {
    // The position sent is the one before this step, the corner where the turn happens. It
    // restarts the time since the last report.
    sendMessage(Message(CL_LOCATION, makeArgs(from.x, from.y)), _connection.socket());
    _timeSinceLocationSent = 0;
  }
  _movementDirection = direction;

  _character.setLocation(to);
  _moved = true;
  cullDistantEntities();
  if (_mapWindow) _mapWindow->markChanged();
  // A step can bring another entity under a resting mouse, so the lookup has to run again.
  _mouseMoved = true;
}

void Client::onWindowResized() {
  // The output size is read first, so that everything redrawn afterwards can use the new one.
  renderer.readOutputSize();
  for (Element *element : _loginElements) element->forceRedraw();
  for (Window *window : _windows) window->forceRedraw();
  for (Element *element : _uiElements) element->forceRedraw();
  const Uint32 now = SDL_GetTicks();
  tooltipResetTicks = now;
  highlightResetTicks = now;
  // Shadows and the kept terrain are render targets too.
  storageResetTicks = now;
  // The class window and the map's fog are rebuilt here once they exist.
}

void Client::onRenderTargetsReset() {
  // SDL reports this when the contents of render targets are lost. The atlas is reset first, then
  // the rest is redrawn just as after a resize.
  renderer.resetAtlas();
  onWindowResized();
}
