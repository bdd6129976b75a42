#include "client/ui/ConfirmationWindow.h"

#include "Message.h"
#include "client/core/Client.h"

ConfirmationWindow::ConfirmationWindow(Client &client, const std::string &question, MessageCode code,
                                       const std::string &args)
    : DialogWindow(client, "Confirmation", HEIGHT), _code(code), _args(args) {
  // The row is placed by the text height of the first dialog of this kind.
  static const int buttonY = Element::_textHeight + 4;
  addText(question);
  addButton(FIRST_BUTTON_X, buttonY, "OK", [this] { onOk(); });
  addButton(SECOND_BUTTON_X, buttonY, "Cancel", [this] { onCancel(*this); });
}

void ConfirmationWindow::onOk() {
  sendMessage(Message(_code, _args), _client->_connection.socket());
  hide();
}
