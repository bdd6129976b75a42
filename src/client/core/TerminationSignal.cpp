/*
 * A single flag links the handler to the program, so several signals before it is cleared count as
 * one request.
 */
#include "client/core/TerminationSignal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t requested = 0;

extern "C" void onTerminationSignal(int) { requested = 1; }
}  // namespace

void installTerminationHandler() {
  struct sigaction action = {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  // Restartable system calls resume after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool terminationRequested() { return requested != 0; }

void clearTerminationRequest() { requested = 0; }
