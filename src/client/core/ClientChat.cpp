// The chat log's lines.
#include "client/core/Client.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"

void Client::addChatMessage(const std::string &text, const Color &color) {
  // Lines from before the chat log and its wrapper went to client.log only.
  if (!_chatLog || _chatWrapper.width() == 0) return;
  for (const std::string &piece : _chatWrapper.wrap(text)) {
    auto *row = new Label({0, 0, 0, 0}, piece);
    row->setColor(color);
    _chatLog->addChild(row);
  }
  while (_chatLog->rowCount() > CHAT_LOG_ROWS) _chatLog->removeFirstRow();
  _chatLog->scrollToBottom();
  _chatLog->updateScrollBar();
}
