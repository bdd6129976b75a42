#pragma once

// SIGTERM and SIGINT ask the main loop to end. The handler only sets a flag
// (async-signal-safe); the loop clears its own flag when it sees it, so the
// program shuts down along its normal path.
void installTerminationHandler();
bool terminationRequested();
// Tests and a second run in one process start afresh.
void clearTerminationRequest();
