#pragma once

#include <sstream>
#include <string>

#include "Color.h"
#include "Log.h"

class Client;

// The client log: every finished line is appended to its file (client.log)
// and shown in the chat log in the line's colour. Main thread only.
class LogSDL : public Log {
 public:
  LogSDL(const std::string &fileName, Client &client, const Color &defaultColor = Color::SYSTEM_MESSAGE);

  void write(const std::string &line, const Color &color) override;
  LogSDL &operator<<(const Color &color) override;
  LogSDL &operator<<(Control control) override;
  LogSDL &operator<<(const std::string &text) override;
  using Log::operator<<;

  void writeToFile(const std::string &line) const { appendLine(line); }
  // The colour of the line being built.
  const Color &color() const { return _color; }

 private:
  std::ostringstream _lineBuffer;
  Color _defaultColor;
  Color _color;
  Client *_client;
};
