#pragma once

#include <string>

#include "Rect.h"

class Client;

// The base of every interface widget: a node in a tree of rectangles.
// So far it holds what the client's window list needs: visibility, the
// parent chain that a change of visibility marks, and the owning client.
class Element {
 public:
  explicit Element(const Rect<int> &rect) : _rect(rect) {}
  Element(const Element &) = delete;
  Element &operator=(const Element &) = delete;
  virtual ~Element() = default;

  // Sets the changed flag here and on every ancestor up to the root.
  void markChanged();
  // A real change of visibility marks the parent chain changed.
  void show();
  void hide();

  bool visible() const { return _visible; }
  bool changed() const { return _changed; }
  const Rect<int> &rect() const { return _rect; }
  int x() const { return _rect.x; }
  int y() const { return _rect.y; }
  Element *parent() const { return _parent; }
  Client *client() const { return _client; }
  void setClient(Client *client) { _client = client; }
  const std::string &id() const { return _id; }
  void setId(const std::string &id) { _id = id; }

 protected:
  void markParentChanged();

  bool _changed = true;
  bool _visible = true;
  Rect<int> _rect;
  Element *_parent = nullptr;
  std::string _id;
  Client *_client = nullptr;
};
