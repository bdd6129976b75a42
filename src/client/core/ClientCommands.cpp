// Typed chat lines: commands become their messages, other lines are said.
#include "Message.h"
#include "MessageCode.h"
#include "client/core/ChatCommand.h"
#include "client/core/Client.h"
#include "client/core/MessageTables.h"

// A line that fails to parse as a command ends here with a warning, so only a recognised one is
// echoed and sent.
void Client::performCommand(const std::string &line) {
  const ChatCommand command = ChatCommand::parse(line, commandCodes, _username);
  if (command.outcome == ChatCommand::NOT_A_COMMAND) {
    showErrorMessage("Commands must begin with '/'.", Color::WARNING);
    return;
  }
  if (command.outcome == ChatCommand::UNKNOWN_WORD) {
    showErrorMessage("Unknown command: " + command.word, Color::WARNING);
    return;
  }
  // CL_SAY is echoed in the say colour, any other code with an echo in the whisper colour.
  if (!command.echo.empty())
    _debug << (command.code == CL_SAY ? Color::SAY : Color::WHISPER) << command.echo << Log::END_LINE;
  sendMessage(Message(command.code, command.args), _connection.socket());
}
