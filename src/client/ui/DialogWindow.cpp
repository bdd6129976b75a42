/*
 * Builds the common frame of a dialog: the constructor sizes, centres and titles the window, after
 * which derived constructors add the text line and the buttons.
 */
#include "client/ui/DialogWindow.h"

#include "client/media/Renderer.h"
#include "client/ui/Button.h"
#include "client/ui/Label.h"

namespace {
constexpr int TEXT_TOP = 2;  // the text line's gap below the title bar
}

DialogWindow::DialogWindow(Client &client, const std::string &title, int contentHeight) {
  setClient(&client);
  setWidth(WIDTH);
  setHeight(contentHeight);
  setPosition((Renderer::SCREEN_WIDTH - WIDTH) / 2, (Renderer::SCREEN_HEIGHT - contentHeight) / 2);
  setTitle(title);
}

void DialogWindow::addText(const std::string &text) {
  addChild(new Label({0, TEXT_TOP, WIDTH, Element::_textHeight}, text, Label::CENTER_JUSTIFIED,
                     Label::TOP_JUSTIFIED));
}

Button *DialogWindow::addButton(int x, int y, const std::string &caption, std::function<void()> onClick) {
  // The window owns the button from addChild() on; the returned pointer is borrowed.
  auto *button = new Button({x, y, BUTTON_WIDTH, BUTTON_HEIGHT}, caption, std::move(onClick));
  addChild(button);
  return button;
}
