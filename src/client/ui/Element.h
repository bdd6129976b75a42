#pragma once

#include <SDL_ttf.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "Point.h"
#include "Rect.h"
#include "client/media/Texture.h"
#include "client/media/Tooltip.h"

class Client;

// The base of every interface widget: a node in a tree of rectangles that
// draws itself into a render target of its own and redraws it only when
// something in it changed. Elements own their children.
//
// Deleting: a callback may delete its own widget, its siblings or their
// section. While a mouse event is routed, elements removed by clearChildren
// or by Element::destroy are detached at once, get no more of that event and
// are destroyed once the outermost routing call returns.
class Element {
 public:
  // Handlers receive the element that registered them and the point relative
  // to the receiving element.
  using MouseHandler = std::function<void(Element &, const Point<int> &)>;
  using ElementHandler = std::function<void(Element &)>;

  explicit Element(const Rect<int> &rect);
  Element(const Element &) = delete;
  Element &operator=(const Element &) = delete;
  virtual ~Element();

  // The toolkit's one way to delete an element, child or root: a child leaves
  // its parent first. Deferred while a mouse event is routed.
  static void destroy(Element *element);

  // ---- Program-wide toolkit values ----
  // Once, after _font, _textHeight and _textOffset are set and before any
  // element is built.
  static void initialize();
  static bool initialized;
  static TTF_Font *_font;
  static int _textHeight;
  static int _textOffset;
  static int _rowHeight;
  static Color BACKGROUND_COLOR, FONT_COLOR, SHADOW_LIGHT, SHADOW_DARK;
  // The element whose tooltip is drawn at the mouse; null when none.
  static Element *_tooltipElement;
  // The root with a drag under way (a window's title bar, a scroll-bar
  // cursor): the input handling gives it every motion and the next left
  // release wherever the pointer is, as a release outside it would never
  // reach it. Forgotten at that release and when the root is deleted.
  static Element *_draggingRoot;

  // ---- Tree and geometry ----
  virtual void addChild(Element *child);
  virtual void clearChildren();
  // Direct children first, then depth-first in list order.
  virtual Element *findChild(const std::string &id) const;
  // Store the size and flag the texture for re-creation; mark nothing.
  virtual void setWidth(int width);
  virtual void setHeight(int height);
  // The own texture stays valid; the parent chain is marked.
  void setPosition(int x, int y);
  void show();
  void hide();
  void toggleVisibility();

  // ---- Change marking and drawing ----
  void markChanged();
  // Bound widgets compare their variable here; hidden subtrees are skipped.
  virtual void checkIfChanged();
  // Draws the own content; the own texture is the current target.
  virtual void refresh() {}
  // Virtual for a scrolled content, whose texture covers only what shows.
  virtual void draw();
  void forceRedraw();

  // ---- Tooltip ----
  void setTooltip(const std::string &text);
  void setTooltip(const char *text) { setTooltip(std::string(text)); }
  void setTooltip(const Tooltip &tooltip);
  void clearTooltip() { _tooltip = nullptr; }
  const Tooltip *tooltip() const { return _tooltip; }

  // ---- Mouse routing (p in the parent's coordinates, or the screen's) ----
  bool leftMouseDown(const Point<int> &p);
  bool rightMouseDown(const Point<int> &p);
  bool scrollUp(const Point<int> &p);
  bool scrollDown(const Point<int> &p);
  bool leftMouseUp(const Point<int> &p);
  bool rightMouseUp(const Point<int> &p);
  void mouseMove(const Point<int> &p);

  void setLeftMouseDownFunction(MouseHandler f, Element *e) { _leftMouseDown = {std::move(f), e}; }
  void setLeftMouseUpFunction(MouseHandler f, Element *e) { _leftMouseUp = {std::move(f), e}; }
  void setRightMouseDownFunction(MouseHandler f, Element *e) { _rightMouseDown = {std::move(f), e}; }
  void setRightMouseUpFunction(MouseHandler f, Element *e) { _rightMouseUp = {std::move(f), e}; }
  void setMouseMoveFunction(MouseHandler f, Element *e) { _mouseMove = {std::move(f), e}; }
  void setScrollUpFunction(ElementHandler f, Element *e) { _scrollUp = {std::move(f), e}; }
  void setScrollDownFunction(ElementHandler f, Element *e) { _scrollDown = {std::move(f), e}; }
  void setPreRefreshFunction(ElementHandler f, Element *e) { _preRefresh = {std::move(f), e}; }

  // ---- Accessors ----
  int x() const { return _rect.x; }
  int y() const { return _rect.y; }
  int width() const { return _rect.w; }
  int height() const { return _rect.h; }
  const Rect<int> &rect() const { return _rect; }
  bool visible() const { return _visible; }
  bool changed() const { return _changed; }
  const std::string &id() const { return _id; }
  void setId(const std::string &id) { _id = id; }
  Element *parent() const { return _parent; }
  const std::vector<Element *> &children() const { return _children; }
  Client *client() const { return _client; }
  void setClient(Client *client) { _client = client; }
  void setIgnoreMouseEvents(bool ignore) { _ignoreMouseEvents = ignore; }
  Uint8 opacity() const { return _opacity; }
  void setOpacity(Uint8 opacity);
  // The own render target, as last drawn.
  const Texture &texture() const { return _texture; }

 protected:
  void markParentChanged();
  // Remembers this element's root as the one with a drag under way.
  void startDrag();
  // Copies the transparent clearing texture over the whole current target.
  void clearTexture() const;

  bool _changed = true;
  bool _dimensionsChanged = false;
  bool _visible = true;
  Rect<int> _rect;
  Element *_parent = nullptr;
  std::string _id;
  Tooltip _localTooltip;
  const Tooltip *_tooltip = nullptr;
  Uint8 _opacity = SDL_ALPHA_OPAQUE;
  bool _ignoreMouseEvents = false;
  std::vector<Element *> _children;  // owned, in drawing order
  Texture _texture;
  Client *_client = nullptr;

 private:
  template <typename F>
  struct Hook {
    F function;
    Element *element = nullptr;
  };
  // Counts nested routing calls; the outermost one destroys what was removed.
  class RoutingScope;
  bool routePress(Hook<MouseHandler> Element::*mouseHook, Hook<ElementHandler> Element::*wheelHook,
                  bool (Element::*operation)(const Point<int> &), const Point<int> &p);
  bool routeRelease(Hook<MouseHandler> Element::*hook, bool (Element::*operation)(const Point<int> &),
                    const Point<int> &p);
  bool strictlyContains(const Point<int> &q) const;
  // Out of the parent's list; destroyed now, or after the routing.
  void detach();
  void doom();

  Hook<MouseHandler> _leftMouseDown, _leftMouseUp, _rightMouseDown, _rightMouseUp, _mouseMove;
  Hook<ElementHandler> _scrollUp, _scrollDown, _preRefresh;
  // Detached while an event was routed; gets no more of it.
  bool _doomed = false;

  static Texture _clearingTexture;
  static int _routingDepth;
  static std::vector<std::unique_ptr<Element>> _awaitingDestruction;
};

// An empty render target of that size, filled transparent (a new target
// holds what the driver left); empty without a renderer or for a zero size.
Texture makeRenderTarget(int width, int height);
