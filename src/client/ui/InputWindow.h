#pragma once

#include <string>

#include "MessageCode.h"
#include "client/ui/DialogWindow.h"
#include "client/ui/TextBox.h"

// Asks for one line of text; "OK" sends it after the prepared arguments.
class InputWindow : public DialogWindow {
 public:
  static constexpr int HEIGHT = 48;  // content: prompt, text box, buttons

  // `args`: prepared argument text, values already joined by 0x1F; may be
  // empty.
  InputWindow(Client &client, const std::string &prompt, MessageCode code, const std::string &args,
              TextBox::ValidationMode validation = TextBox::NO_VALIDATION);

  // Sends, hides, and empties the box ("Cancel" keeps the typed text).
  void onOk();
  TextBox *textBox() const { return _textBox; }

 private:
  MessageCode _code;
  std::string _args;
  TextBox *_textBox;
};
