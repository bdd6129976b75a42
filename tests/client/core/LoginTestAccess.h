/*
 * Gives the login screen's tests a way into a Client and a way to act on it as a user would. The
 * accessors that return references hand out the client's own fields, so a test sees later changes
 * and can make its own. The push functions only queue SDL events, which have no effect until
 * something takes them from the queue. WindowSize resizes the one window of the global renderer
 * and puts the old size back when it goes out of scope.
 */
#pragma once

#include <SDL.h>

#include <list>
#include <string>

#include "client/core/Client.h"
#include "client/media/Renderer.h"
#include "client/ui/Indicator.h"
#include "client/ui/Window.h"

// The login screen's private parts, for its tests.
struct LoginTestAccess {
  static std::list<Element *> &elements(Client &c) { return c._loginElements; }
  static std::list<std::unique_ptr<Sprite>> &entities(Client &c) { return c._loginEntities; }
  static Indicator *status(Client &c) { return c._connectionStatus; }
  static Button *loginButton(Client &c) { return c._loginButton; }
  static Button *createButton(Client &c) { return c._createButton; }
  static Window *createWindow(Client &c) { return c._createWindow; }
  static Window *donateWindow(Client &c) { return c._donateWindow; }
  static Window *disconnectedWindow(Client &c) { return c._disconnectedWindow; }
  static Window *optionsWindow(Client &c) { return c._optionsWindow; }
  static List *releaseNotesList(Client &c) { return c._releaseNotesList; }
  static List *classDescription(Client &c) { return c._classDescription; }
  static std::list<Window *> &windows(Client &c) { return c._windows; }
  static Point<int> &mouse(Client &c) { return c._mouse; }
  static Point<int> &intOffset(Client &c) { return c._intOffset; }
  static std::int32_t releaseNotesState(Client &c) {
    // Held until the return value is copied, so the read cannot race with code that changes the
    // state under the same mutex.
    std::lock_guard<std::mutex> lock(c._queueMutex);
    return c._releaseNotesState;
  }
  static void setConnectionState(Client &c, ConnectionState state) { c.setConnectionState(state); }
  static void followConnectionState(Client &c) { c.followConnectionState(); }

  // Which of the three pictures the indicator shows.
  static int shownStatus(Client &c) {
    const Indicator &indicator = *c._connectionStatus;
    // Compares the raw pictures, so a status that changed without its picture fails the calling
    // test. The status is returned even then.
    EXPECT_EQ(indicator.picture().raw(), Indicator::_images[indicator.status()].raw());
    return indicator.status();
  }
};

// Events as SDL would queue them (window id 0: taken as logical coordinates).
inline void pushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}
inline void pushText(const std::string &text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Cuts the text to the event's fixed buffer, terminator included: SDL 2 has 32 bytes there, so a
  // longer text needs several calls.
  SDL_strlcpy(event.text.text, text.c_str(), sizeof event.text.text);
  SDL_PushEvent(&event);
}
inline void pushButton(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT, Uint32 windowId = 0) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.windowID = windowId;
  SDL_PushEvent(&event);
}
inline void pushMotion(int x, int y, Uint32 windowId = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.windowID = windowId;
  SDL_PushEvent(&event);
}
inline void pushWheel(int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = y;
  SDL_PushEvent(&event);
}

// The window at one size while it lives (the screen reads of the tests take
// 640 x 360 pixels); the old size afterwards.
class WindowSize {
 public:
  WindowSize(int w, int h) {
    // The old size has to be read before set() replaces it.
    SDL_GetWindowSize(renderer.window(), &_w, &_h);
    set(w, h);
  }
  ~WindowSize() { set(_w, _h); }
  static void set(int w, int h) {
    SDL_SetWindowSize(renderer.window(), w, h);
    SDL_PumpEvents();
    // Comes after the pump, so that SDL has taken in the window system's size change before the
    // renderer reads its size.
    renderer.readOutputSize();
  }

 private:
  int _w = 0, _h = 0;
};
