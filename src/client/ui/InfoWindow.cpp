#include "client/ui/InfoWindow.h"

InfoWindow::InfoWindow(Client &client, const std::string &text) : DialogWindow(client, "Info", HEIGHT) {
  // The row is placed by the text height of the first dialog of this kind.
  static const int buttonY = Element::_textHeight + 4;
  addText(text);
  addButton(LONE_BUTTON_X, buttonY, "OK", [this] { onCancel(*this); });
}
