#pragma once

#include <string>

#include "client/ui/DialogWindow.h"

// One line of text and "OK", which hides the window.
class InfoWindow : public DialogWindow {
 public:
  static constexpr int HEIGHT = 32;  // content: the text over the button

  InfoWindow(Client &client, const std::string &text);
};
