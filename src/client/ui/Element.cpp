/*
 * Keeps a tree of rectangles, each with a cached render target, and does its drawing, mouse
 * routing and deletion. A change marks an element and its ancestors, so a draw from the root
 * repaints the marked ones and copies the cached textures of the others. Mouse events travel down
 * the tree, the point made relative at each level. Removals during routing go to a static queue
 * shared by all trees, emptied when the outermost routing call returns.
 */
#include "client/ui/Element.h"

#include <algorithm>

#include "client/media/Renderer.h"
#include "client/ui/Window.h"
#include "platform/Assert.h"

bool Element::initialized = false;
TTF_Font *Element::_font = nullptr;
int Element::_textHeight = 0;
int Element::_textOffset = 0;
int Element::_rowHeight = 0;
Color Element::BACKGROUND_COLOR;
Color Element::FONT_COLOR;
Color Element::SHADOW_LIGHT;
Color Element::SHADOW_DARK;
Element *Element::_tooltipElement = nullptr;
Element *Element::_draggingRoot = nullptr;
Texture Element::_clearingTexture;
int Element::_routingDepth = 0;
// Holds the tops of removed subtrees; their children stay in their lists and are deleted through
// them.
std::vector<std::unique_ptr<Element>> Element::_awaitingDestruction;

namespace {
// Side of the shared clearing texture, stretched over any target.
constexpr int CLEARING_TEXTURE_SIZE = 4;
// A size changed while redrawing remakes the texture and redraws once more.
constexpr int MAX_DRAW_PASSES = 2;
}  // namespace

Texture makeRenderTarget(int width, int height) {
  if (!renderer.isInitialised() || width <= 0 || height <= 0) return Texture();
  Texture target(width, height);
  if (!target) return target;
  renderer.pushRenderTarget(target);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  renderer.popRenderTarget();
  SDL_SetTextureBlendMode(target.raw(), premultipliedBlendMode());
  return target;
}

class Element::RoutingScope {
 public:
  // The depth is shared by all trees, so a handler that routes another event does not trigger the
  // deletions early.
  RoutingScope() { ++_routingDepth; }
  ~RoutingScope() {
    if (--_routingDepth > 0) return;
    // Destroying may remove more (a destructor clears its children), but no
    // longer while routing, so nothing new is queued.
    std::vector<std::unique_ptr<Element>> doomed;
    // Taken into a local first, so the shared queue is already empty when the destructors run at
    // the end of this block.
    doomed.swap(_awaitingDestruction);
  }
  RoutingScope(const RoutingScope &) = delete;
  RoutingScope &operator=(const RoutingScope &) = delete;
};

void Element::initialize() {
  if (initialized) return;
  BACKGROUND_COLOR = Color::BACKGROUND;
  SHADOW_LIGHT = Color::BEVEL_LIGHT;
  SHADOW_DARK = Color::BEVEL_DARK;
  FONT_COLOR = Color::FONT;
  initialized = true;
  // A text height of 12 gives rows of 16, one of 20 gives rows of 20.
  _rowHeight = std::max(16, _textHeight);
  Window::_titleBarHeight = _textHeight + 3;
  Window::_closeButtonSize = _textHeight + 2;
}

Element::Element(const Rect<int> &rect) : _rect(rect) {
  MIRVON_ASSERT(initialized);
  // A zero-sized element starts without a texture; once it is given a size, draw() makes one.
  _texture = makeRenderTarget(rect.w, rect.h);
}

// Does not take the element out of its parent's list; destroy() does that before the deletion.
Element::~Element() {
  if (_tooltipElement == this) _tooltipElement = nullptr;
  if (_draggingRoot == this) _draggingRoot = nullptr;
  // Not virtual here: the children go whatever the derived class did.
  Element::clearChildren();
}

void Element::destroy(Element *element) {
  // Already on its way out (its section was cleared earlier in this event).
  if (!element || element->_doomed) return;
  if (Element *parent = element->_parent) {
    auto &siblings = parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), element), siblings.end());
    parent->markChanged();
    element->_parent = nullptr;
  }
  element->detach();
}

// The element must come from new and have left its parent's list already, since it may be gone
// when this returns.
void Element::detach() {
  // Cut before deleting: the destructor ends in markChanged(), which would otherwise climb into
  // the former parent.
  _parent = nullptr;
  if (_routingDepth == 0) {
    delete this;
    return;
  }
  doom();
  _awaitingDestruction.emplace_back(this);
}

// Flags the whole subtree, because routing loops still on the stack may hold copied lists naming
// these elements. The static pointers are dropped now, as the destructors run only later.
void Element::doom() {
  _doomed = true;
  if (_tooltipElement == this) _tooltipElement = nullptr;
  if (_draggingRoot == this) _draggingRoot = nullptr;
  for (Element *child : _children) child->doom();
}

// The child must not be listed under another parent: nothing here unlinks it, and both would
// delete it.
void Element::addChild(Element *child) {
  MIRVON_ASSERT(child);
  _children.push_back(child);
  child->_parent = this;
  markChanged();
}

void Element::clearChildren() {
  std::vector<Element *> children;
  // Emptied before any child goes, so code run by a child's destructor finds no half-deleted list
  // here.
  children.swap(_children);
  for (Element *child : children) child->detach();
  markChanged();
}

Element *Element::findChild(const std::string &id) const {
  for (const Element *child : _children)
    if (child->_id == id) return const_cast<Element *>(child);
  for (const Element *child : _children)
    if (Element *found = child->findChild(id)) return found;
  return nullptr;
}

// A child resized alone keeps its old look until its parent redraws, because only then is its
// draw() called; mark it as well if the change must show.
void Element::setWidth(int width) {
  _rect.w = width;
  _dimensionsChanged = true;
}

void Element::setHeight(int height) {
  _rect.h = height;
  _dimensionsChanged = true;
}

void Element::setPosition(int x, int y) {
  _rect.x = x;
  _rect.y = y;
  markParentChanged();
}

void Element::show() {
  if (!_visible) markParentChanged();
  _visible = true;
}

void Element::hide() {
  if (_visible) markParentChanged();
  _visible = false;
}

void Element::toggleVisibility() {
  _visible = !_visible;
  markParentChanged();
}

void Element::setOpacity(Uint8 opacity) {
  _opacity = opacity;
  // The element itself is marked, not just its parent, because draw() applies the opacity only
  // while repainting.
  markChanged();
}

// Climbs to the root, since draw() does not descend below an unmarked element. Siblings and
// children stay unmarked and reuse their textures.
void Element::markChanged() {
  for (Element *element = this; element; element = element->_parent) element->_changed = true;
}

void Element::markParentChanged() {
  if (_parent) _parent->markChanged();
}

void Element::startDrag() {
  Element *root = this;
  while (root->_parent) root = root->_parent;
  _draggingRoot = root;
}

void Element::checkIfChanged() {
  for (Element *child : _children)
    if (child->_visible) child->checkIfChanged();
}

void Element::draw() {
  if (!_visible) return;
  // Has to come before _changed is read: bound widgets mark themselves during this walk.
  if (!_parent) checkIfChanged();

  // If refresh() changes the width in pass 0, pass 1 makes a texture of the new size and paints
  // again. A size changed in pass 1 waits for the next draw() that reaches the element.
  for (int pass = 0; pass < MAX_DRAW_PASSES; ++pass) {
    if (_dimensionsChanged) {
      _texture = makeRenderTarget(_rect.w, _rect.h);
      markChanged();
      _dimensionsChanged = false;
    }
    if (!_texture) markChanged();
    if (!_changed) break;

    if (_preRefresh.function) _preRefresh.function(*_preRefresh.element);
    // A lazy window that sized itself: a texture of the new size first.
    if (_dimensionsChanged && pass + 1 < MAX_DRAW_PASSES) continue;
    // The mark stays set, so an element without a texture tries again at the next draw.
    if (!_texture) return;

    renderer.pushRenderTarget(_texture);
    clearTexture();
    refresh();
    // Children copy themselves into this element's texture, at positions relative to it, later
    // ones over earlier ones.
    for (Element *child : _children) child->draw();
    renderer.popRenderTarget();
    // Premultiplied: the colour fades with the alpha.
    SDL_SetTextureAlphaMod(_texture.raw(), _opacity);
    SDL_SetTextureColorMod(_texture.raw(), _opacity, _opacity, _opacity);
    // Cleared only after the children have drawn, since a child that remakes its texture marks
    // this element again.
    _changed = false;
    if (!_dimensionsChanged) break;
  }

  if (!_texture) return;
  SDL_SetTextureBlendMode(_texture.raw(), premultipliedBlendMode());
  // An unchanged element comes straight here and copies its cached texture into the parent's
  // texture or, for a root, the current target.
  if (renderer.sdlRenderer()) _texture.draw(_rect);
}

// With blending off, the copy replaces the target's pixels, alpha included; a blended transparent
// copy would leave the old picture in place.
void Element::clearTexture() const {
  if (!_clearingTexture) {
    _clearingTexture = makeRenderTarget(CLEARING_TEXTURE_SIZE, CLEARING_TEXTURE_SIZE);
    SDL_SetTextureAlphaMod(_clearingTexture.raw(), 0);
    SDL_SetTextureBlendMode(_clearingTexture.raw(), SDL_BLENDMODE_NONE);
  }
  if (renderer.sdlRenderer()) _clearingTexture.draw(Rect<int>{0, 0, _rect.w, _rect.h});
}

// Marks downwards, hidden children included, while markChanged() goes upwards. A root also drops
// the shared clearing texture, which clearTexture() rebuilds at its next use.
void Element::forceRedraw() {
  if (!_parent) _clearingTexture = Texture();
  _changed = true;
  for (Element *child : _children) child->forceRedraw();
}

void Element::setTooltip(const std::string &text) {
  _localTooltip = Tooltip(text);
  _tooltip = &_localTooltip;
}

void Element::setTooltip(const Tooltip &tooltip) {
  _localTooltip = tooltip;
  _tooltip = &_localTooltip;
}

// The edges do not count: with x 10 and width 20, 11 to 29 are inside, 10 and 30 are not.
bool Element::strictlyContains(const Point<int> &q) const {
  return _rect.x < q.x && q.x < _rect.x + _rect.w && _rect.y < q.y && q.y < _rect.y + _rect.h;
}

// Children under the point go first, overlapping ones each in turn; the element's own hook runs
// only if none took the event. One of the two hook arguments is null, which selects the other
// kind. The element's own bounds are not tested here: the parent does that, and for a root it is
// up to the caller.
bool Element::routePress(Hook<MouseHandler> Element::*mouseHook, Hook<ElementHandler> Element::*wheelHook,
                         bool (Element::*operation)(const Point<int> &), const Point<int> &p) {
  // Declared first, hence destroyed last: queued elements go after the last use of this call's
  // locals.
  const RoutingScope scope;
  if (!_visible || _ignoreMouseEvents || _doomed) return false;
  const Point<int> q(p.x - _rect.x, p.y - _rect.y);
  bool taken = false;
  // A copy: a callback may remove children while the list is walked.
  const std::vector<Element *> children = _children;
  for (Element *child : children) {
    if (_doomed) return taken;
    if (!child->_doomed && child->strictlyContains(q) && (child->*operation)(q)) taken = true;
  }
  if (taken) return true;
  if (_doomed) return false;
  if (mouseHook) {
    // Copied, so a handler that replaces its own hook does not destroy the function being run.
    const Hook<MouseHandler> hook = this->*mouseHook;
    if (!hook.function) return false;
    hook.function(*hook.element, q);
    return true;
  }
  const Hook<ElementHandler> hook = this->*wheelHook;
  if (!hook.function) return false;
  hook.function(*hook.element);
  return true;
}

// Unlike a press, a release runs the own hook first and then goes to every child wherever the
// point is, so a widget pressed earlier learns of a release outside it. True means that some
// handler ran, not that something was hit.
bool Element::routeRelease(Hook<MouseHandler> Element::*hookMember,
                           bool (Element::*operation)(const Point<int> &), const Point<int> &p) {
  const RoutingScope scope;
  if (!_visible || _ignoreMouseEvents || _doomed) return false;
  const Point<int> q(p.x - _rect.x, p.y - _rect.y);
  bool result = false;
  const Hook<MouseHandler> hook = this->*hookMember;
  if (hook.function) {
    hook.function(*hook.element, q);
    result = true;
  }
  const std::vector<Element *> children = _children;
  for (Element *child : children) {
    if (_doomed) break;
    if (!child->_doomed && (child->*operation)(q)) result = true;
  }
  return result;
}

bool Element::leftMouseDown(const Point<int> &p) {
  return routePress(&Element::_leftMouseDown, nullptr, &Element::leftMouseDown, p);
}
bool Element::rightMouseDown(const Point<int> &p) {
  return routePress(&Element::_rightMouseDown, nullptr, &Element::rightMouseDown, p);
}
bool Element::scrollUp(const Point<int> &p) {
  return routePress(nullptr, &Element::_scrollUp, &Element::scrollUp, p);
}
bool Element::scrollDown(const Point<int> &p) {
  return routePress(nullptr, &Element::_scrollDown, &Element::scrollDown, p);
}
bool Element::leftMouseUp(const Point<int> &p) {
  // Hidden or not, a root's drag ends with the release handed to it.
  if (!_parent && _draggingRoot == this) _draggingRoot = nullptr;
  return routeRelease(&Element::_leftMouseUp, &Element::leftMouseUp, p);
}
bool Element::rightMouseUp(const Point<int> &p) {
  return routeRelease(&Element::_rightMouseUp, &Element::rightMouseUp, p);
}

// Goes to children whether or not they contain the point, which lets a widget notice the pointer
// leaving. Elements that ignore mouse events still take part, so their tooltips work.
void Element::mouseMove(const Point<int> &p) {
  const RoutingScope scope;
  if (!_visible || _doomed) return;
  const Point<int> q(p.x - _rect.x, p.y - _rect.y);
  const Hook<MouseHandler> hook = _mouseMove;
  if (hook.function) hook.function(*hook.element, q);
  if (_doomed) return;
  // Tested with p, as _rect is in the parent's coordinates. Children come later and overwrite
  // this, so the innermost tooltip wins; nothing here resets it to null.
  if (_tooltip && strictlyContains(p)) _tooltipElement = this;
  const std::vector<Element *> children = _children;
  for (Element *child : children) {
    if (_doomed) return;
    if (!child->_doomed) child->mouseMove(q);
  }
}
