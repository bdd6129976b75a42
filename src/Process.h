#pragma once

#include <string>

// True when the command line has the key "debug"; decided on the first call.
bool isDebug();

// Names the calling thread for debuggers; cut to 15 bytes (the kernel's limit).
void setThreadName(const std::string &name);

// The version text fixed at build time; sent at login.
std::string versionString();
