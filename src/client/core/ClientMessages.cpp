// Receiving server messages: the frames of each chunk go to the handler of
// their code. A handler is registered here and defined with the messages of
// its kind.
#include "client/core/Client.h"
#include "client/core/messages/CombatMessages.h"
#include "client/core/messages/EntityMessages.h"
#include "client/core/messages/ErrorMessages.h"
#include "client/core/messages/ItemMessages.h"
#include "client/core/messages/LoginMessages.h"

void Client::handleMessages(const std::string &chunk) { _messageReader.handle(chunk, _messageDispatcher); }

void Client::handleOldestChunk() {
  if (_messages.empty()) return;
  const std::string chunk = std::move(_messages.front());
  _messages.pop_front();
  handleMessages(chunk);
}

void Client::registerMessageHandlers() {
  EntityMessages::registerHandlers(*this);
  LoginMessages::registerHandlers(*this);
  CombatMessages::registerHandlers(*this);
  ErrorMessages::registerHandlers(*this);
  ItemMessages::registerHandlers(*this);
}
