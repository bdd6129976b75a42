/*
 * Answers process-wide questions: a debug switch read once from the command line, the calling
 * thread's name and the build's version text.
 */
#include "Process.h"

#include "CmdLineArgs.h"
#include "platform/ThreadName.h"

#ifndef MIRVON_VERSION
#error "the build must define MIRVON_VERSION"
#endif

static const size_t MAX_THREAD_NAME = 15;

bool isDebug() {
  static const bool debug = cmdLineArgs.count("debug") != 0;
  return debug;
}

void setThreadName(const std::string &name) { platform::setCurrentThreadName(name.substr(0, MAX_THREAD_NAME)); }

std::string versionString() { return MIRVON_VERSION; }
