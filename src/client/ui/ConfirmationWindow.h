#pragma once

#include <string>

#include "MessageCode.h"
#include "client/ui/DialogWindow.h"

// Asks a question; "OK" sends one prepared message, "Cancel" only hides.
class ConfirmationWindow : public DialogWindow {
 public:
  static constexpr int HEIGHT = 32;  // content: the question over the buttons

  // `args`: the message's argument text, values already joined by 0x1F.
  ConfirmationWindow(Client &client, const std::string &question, MessageCode code,
                     const std::string &args);

  void onOk();

 private:
  MessageCode _code;
  std::string _args;
};
