/*
 * Collects streamed pieces in a buffer until END_LINE writes them as one line, first to the file
 * and then to the client's chat, in the colour last set.
 */
#include "client/core/LogSDL.h"

#include "client/core/Client.h"

LogSDL::LogSDL(const std::string &fileName, Client &client, const Color &defaultColor)
    : Log(fileName), _defaultColor(defaultColor), _color(defaultColor), _client(&client) {}

void LogSDL::write(const std::string &line, const Color &color) {
  writeToFile(line);
  _client->addChatMessage(line, color);
}

LogSDL &LogSDL::operator<<(const Color &color) {
  _color = color;
  return *this;
}

LogSDL &LogSDL::operator<<(Control control) {
  switch (control) {
    case END_LINE:
      write(_lineBuffer.str(), _color);
      // Without these two resets the next line would repeat this text and colour.
      _lineBuffer.str("");
      _color = _defaultColor;
      break;
    case DEFAULT_COLOR:
      _color = _defaultColor;
      break;
  }
  return *this;
}

LogSDL &LogSDL::operator<<(const std::string &text) {
  _lineBuffer << text;
  return *this;
}
