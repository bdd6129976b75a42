#pragma once

#include <map>
#include <string>

// The chat-command words and the texts of the server's error codes. Filled
// once per process by initMessageTables; only read afterwards.
struct ErrorText {
  std::string text;
  // Shown in the failure colour (the server refused a request the client
  // should not have made), else in the warning colour.
  bool failure;
};

// Command word (case-sensitive) to client message code.
extern std::map<std::string, int> commandCodes;
// Server error code to its fixed text.
extern std::map<int, ErrorText> errorMessages;

void initMessageTables();
