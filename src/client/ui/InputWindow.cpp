/*
 * Asks for a line of text; OK joins it to the prepared arguments, sends the message and resets the
 * window.
 */
#include "client/ui/InputWindow.h"

#include "Message.h"
#include "client/core/Client.h"

InputWindow::InputWindow(Client &client, const std::string &prompt, MessageCode code,
                         const std::string &args, TextBox::ValidationMode validation)
    : DialogWindow(client, "Input", HEIGHT), _code(code), _args(args) {
  addText(prompt);
  _textBox = new TextBox(client, {0, Element::_textHeight + 4, WIDTH, Element::_textHeight}, validation);
  addChild(_textBox);
  // With text and box both 12 high, the box covers 16 to 28 and the buttons start at 30.
  const int buttonY = Element::_textHeight + 6 + _textBox->height();
  addButton(FIRST_BUTTON_X, buttonY, "OK", [this] { onOk(); });
  addButton(SECOND_BUTTON_X, buttonY, "Cancel", [this] { onCancel(*this); });
}

void InputWindow::onOk() {
  // The prepared values keep their delimiters; only the typed text is
  // cleaned of the frame's bytes.
  const std::string typed = toString(_textBox->text());
  // Without prepared arguments no delimiter is added, so the message does not start with an empty
  // value.
  const std::string args = _args.empty() ? typed : _args + Message::DELIMITER + typed;
  sendMessage(Message(_code, args), _client->_connection.socket());
  hide();
  _textBox->setText("");
  _textBox->markChanged();
}
