/*
 * Frames messages and sends them whole, one at a time for the process. Values joined by makeArgs()
 * have passed through toString(), which strips the framing bytes from texts, and this is why
 * toWire() can join the parts without escaping. Send failures end in debugLog and are not returned
 * to the caller.
 */
#include "Message.h"

#include "Color.h"
#include "Log.h"
#include "Socket.h"
#include "platform/TcpSocket.h"

Log *debugLog = nullptr;

std::string Message::toWire() const {
  // Code 20 with the values 7 and 2 becomes 0x02, "20", 0x1F, "7", 0x1F, "2", 0x03.
  std::string frame(1, START);
  frame += std::to_string(code);
  // One empty text value also makes args empty, so its frame equals that of a message without
  // arguments; frameArgumentsMatch() allows for this.
  if (!args.empty()) {
    frame += DELIMITER;
    frame += args;
  }
  frame += END;
  return frame;
}

std::ostream &operator<<(std::ostream &out, const Message &message) {
  return out << message.code << '(' << message.args << ')';
}

std::string toString(const std::string &text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != Message::START && c != Message::END && c != Message::DELIMITER) clean += c;
  return clean;
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string toString(const char *text) { return toString(std::string(text ? text : "")); }

std::mutex &sendMutex() {
  // Created on first use, which C++ makes thread-safe, so it is ready even for a send during
  // static initialisation.
  static std::mutex lock;
  return lock;
}

void sendMessage(const Message &message, const Socket &socket) {
  if (!Socket::winsockStarted()) return;
  // Built before locking, so other senders do not wait for the formatting.
  const std::string frame = message.toWire();
  // Held to the end of the function, so the failure line is written under the lock too. The mutex
  // is not recursive: debugLog must not send messages itself.
  std::lock_guard<std::mutex> guard(sendMutex());
  long result = platform::sendAll(socket.handle(), frame.data(), frame.size());
  if (result < 0 && debugLog)
    *debugLog << Color::FAILURE << "Failed to send command \"" << message << "\" to socket "
              << socket.handle() << Log::END_LINE;
}
