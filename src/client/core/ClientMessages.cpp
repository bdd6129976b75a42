// Receiving server messages: the frames of each chunk go to the handler of
// their code. A handler is registered here and defined with the messages of
// its kind.
#include <cstdint>

#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/core/messages/EntityMessages.h"
#include "client/core/messages/ErrorMessages.h"

void Client::handleMessages(const std::string &chunk) { _messageReader.handle(chunk, _messageDispatcher); }

void Client::handleOldestChunk() {
  if (_messages.empty()) return;
  const std::string chunk = std::move(_messages.front());
  _messages.pop_front();
  handleMessages(chunk);
}

void Client::registerMessageHandlers() {
  _messageDispatcher.setHandler(SV_PING_REPLY, [this](MessageFrame &frame) { onPingReply(frame); });
  EntityMessages::registerHandlers(*this);
  ErrorMessages::registerHandlers(*this);
}

void Client::onPingReply(MessageFrame &frame) {
  std::uint32_t ticks = 0;
  frame >> ticks;
  if (!frame.ended()) return;
  _lastPingReply = _time;
  // Signed, so an echo from the future (or a server's own number) gives no
  // huge latency; a wrapped tick counter still subtracts right.
  const std::int32_t roundTrip = static_cast<std::int32_t>(_time - ticks);
  _latency = roundTrip > 0 ? static_cast<std::uint32_t>(roundTrip / 2) : 0;
}
