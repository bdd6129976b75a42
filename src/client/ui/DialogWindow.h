#pragma once

#include <functional>
#include <string>

#include "client/ui/Window.h"

class Button;

// The small fixed windows centred on the screen: a line of text over a row
// of buttons. Their content is 300 pixels wide.
class DialogWindow : public Window {
 public:
  static constexpr int WIDTH = 300;         // content width of every dialog
  static constexpr int BUTTON_WIDTH = 60;   // fits "Cancel" with room
  static constexpr int BUTTON_HEIGHT = 15;  // one text line and the bevel
  static constexpr int FIRST_BUTTON_X = 89;   // two buttons centred together
  static constexpr int SECOND_BUTTON_X = 151;
  static constexpr int LONE_BUTTON_X = 120;   // one button centred

  // "Cancel", the info "OK" and the close button: the window hides.
  static void onCancel(Window &window) { window.hide(); }

 protected:
  // Sized, centred (by content size) and titled; the client is set.
  DialogWindow(Client &client, const std::string &title, int contentHeight);

  // The one line of text, centred and not wrapped.
  void addText(const std::string &text);
  Button *addButton(int x, int y, const std::string &caption, std::function<void()> onClick);
};
