#pragma once

#include <map>
#include <string>

// The command line as key -> value: "-key value" or a lone "-key" (value "").
// Filled once at the start of main; read anywhere afterwards, never during
// static initialisation.
extern std::map<std::string, std::string> cmdLineArgs;

// Word 0 is the program and is skipped. A later "-key" replaces an earlier one.
void parseCmdLineArgs(int argc, const char *const *argv);

// The key's value, "" when absent; look in cmdLineArgs to tell the two apart.
std::string getCmdLineArg(const std::string &key);
