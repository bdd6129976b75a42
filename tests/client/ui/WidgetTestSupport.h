#pragma once

#include <SDL.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Color.h"
#include "client/Screenshot.h"
#include "client/core/ClientTestAccess.h"
#include "client/media/Renderer.h"
#include "client/media/Texture.h"
#include "client/ui/Element.h"
#include "client/world/WorldTestAccess.h"

// Mouse input as the input handling gives it: the client's mouse set to the
// logical point, and the same point handed to a root's routing operation.
class UiTest : public OneClientFixture {
 protected:
  Point<int> &mouse() { return WorldTestAccess::mouse(*_client); }
  void press(Element &root, Point<int> at) {
    mouse() = at;
    root.leftMouseDown(at);
  }
  void move(Element &root, Point<int> at) {
    mouse() = at;
    root.mouseMove(at);
  }
  void release(Element &root, Point<int> at) {
    mouse() = at;
    root.leftMouseUp(at);
  }
  // The in-game frame as the client draws it.
  std::vector<Uint32> drawFrame() {
    WorldTestAccess::loggedIn(*_client) = true;
    WorldTestAccess::loaded(*_client) = true;
    Texture target(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
    renderer.pushRenderTarget(target);
    _client->draw();
    std::vector<Uint32> pixels = readScreen();
    renderer.popRenderTarget();
    return pixels;
  }
  void click(Element &root, Point<int> at) {
    press(root, at);
    release(root, at);
  }
};

// Roots drawn, in order, on a black screen-sized target; the pixels read
// back.
class Canvas {
 public:
  Canvas() : _target(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT) {}

  void draw(std::initializer_list<Element *> roots) {
    renderer.pushRenderTarget(_target);
    fillRenderTarget(Color::BLACK, SDL_ALPHA_OPAQUE);
    for (Element *root : roots) root->draw();
    _pixels = readScreen();
    renderer.popRenderTarget();
  }

  // 0xRRGGBB.
  std::uint32_t at(int x, int y) const { return _pixels[y * Renderer::SCREEN_WIDTH + x] & 0xFFFFFF; }
  bool is(int x, int y, const Color &color) const { return at(x, y) == rgb(color); }
  static std::uint32_t rgb(const Color &c) { return (c.r << 16) | (c.g << 8) | c.b; }
  std::string save(const std::string &name) const { return saveScreenshot(name, _pixels); }

 private:
  Texture _target;
  std::vector<Uint32> _pixels;
};
