/*
 * Gives tests references into the client's private state, to set as well as read, and builds
 * zeroed SDL events whose few needed fields are then filled in. Queued events do nothing until the
 * client next handles its input, in the order they were pushed. Held keys take another path: they
 * are written straight into SDL's keyboard array, so key and hold do not affect each other.
 */
#pragma once

#include <SDL.h>

#include <string>

#include "client/core/Client.h"
#include "client/media/Renderer.h"

// Reaches the Client's input state, and puts events in SDL's queue the way
// the window system does.
struct InputTestAccess {
  static Point<double> &movementDirection(Client &c) { return c._movementDirection; }
  static bool &mouseMoved(Client &c) { return c._mouseMoved; }
  static bool &isMouseOverWindow(Client &c) { return c._isMouseOverWindow; }
  static unsigned &actionLength(Client &c) { return c._actionLength; }
  static TextBox *chatTextBox(Client &c) { return c._chatTextBox; }
  static Element *chatLogContainer(Client &c) { return c._chatLogContainer; }
  static List *chatLog(Client &c) { return c._chatLog; }
  static Window *systemMenu(Client &c) { return c._systemMenu; }
  static Window *optionsWindow(Client &c) { return c._optionsWindow; }
  static std::list<Window *> &windows(Client &c) { return c._windows; }
  static std::list<Element *> &uiElements(Client &c) { return c._uiElements; }
  static Tooltip &terrainTooltip(Client &c) { return c._terrainTooltip; }
  static std::string &lastWhisperer(Client &c) { return c._lastWhisperer; }

  static Uint32 windowId() { return renderer.window() ? SDL_GetWindowID(renderer.window()) : 0; }

  // Mouse events at logical pixels (no window: SDL leaves them as they are),
  // or at window pixels of the game's window (SDL maps them to logical ones).
  static void push(SDL_Event event) { SDL_PushEvent(&event); }
  // Sets the key code but no scancode, so code that looks at scancodes sees none. A held key is
  // one plain press followed by presses with repeat set.
  static void key(SDL_Keycode code, bool down = true, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  static void text(const std::string &typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copy adds no terminator; the zeroed event supplies it from the byte kept free. Longer text
    // is cut, not split over several events.
    typed.copy(e.text.text, sizeof e.text.text - 1);
    push(e);
  }
  static void motion(int x, int y, Uint32 window = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
  }
  static void button(Uint8 which, bool down, int x, int y, Uint32 window = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = which;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  // The motion goes first so that the pointer is already in place when the press is handled.
  static void click(int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    motion(x, y);
    button(which, true, x, y);
    button(which, false, x, y);
  }
  static void wheel(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Positive x is to the right and positive y is away from the user, as the direction is normal.
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(e);
  }
  static void windowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = windowId();
    push(e);
  }

  // The keyboard state the client reads held keys from.
  static void hold(SDL_Scancode code, bool held) {
    // SDL hands out its own array, indexed by scancode, so a write here is what later readers of
    // the keyboard state see.
    auto *keys = const_cast<Uint8 *>(SDL_GetKeyboardState(nullptr));
    keys[code] = held ? 1 : 0;
  }
  static void releaseAllKeys() {
    // The array outlives each test, so a key held by a test but absent from this list would stay
    // down for the next one.
    for (SDL_Scancode code : {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_UP,
                              SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_LALT,
                              SDL_SCANCODE_RALT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL})
      hold(code, false);
  }
};
