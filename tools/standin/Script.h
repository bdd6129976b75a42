#pragma once

#include <string>

// The readable one-line form of frames, shared by script files and the log:
//   SV_WELCOME                 a code by name, no arguments
//   95 7 100 200               a code by number, arguments separated by spaces
//   SV_MESSAGE "hello there"   quotes keep spaces; "" is an empty argument
//   raw \x02" "80\x1fx\x03     raw bytes, sent exactly as written
//   wait 2000                  a pause in milliseconds before the next line
//   repeat                     the lines after it loop while the client stays
//                              (only when they hold a pause)
// "$user" in a frame or raw line stands for the name of the connection's
// last CL_LOGIN (empty before any), put in as the line is sent.
// Escapes, also inside quotes: \xHH \\ \" \n \r \t.
// Blank lines and lines starting with '#' are ignored.

enum class ScriptLineKind { SKIP, FRAME, RAW, WAIT, REPEAT, BAD };

struct ScriptLine {
  ScriptLineKind kind = ScriptLineKind::SKIP;
  std::string bytes;  // what goes on the wire for FRAME and RAW
  std::string error;  // for BAD
  int waitMs = 0;     // for WAIT
};

ScriptLine parseScriptLine(const std::string &line);

// The bytes of a line with every "$user" replaced by the name.
std::string withUser(const std::string &bytes, const std::string &user);

// One received frame (from its 0x02 up to, not including, its 0x03) in the
// form above, followed by a remark when its arguments do not fit the code.
std::string describeFrame(const std::string &frame);

// A value as a script token: bare when that reads back the same, else quoted.
std::string scriptToken(const std::string &value);
