/*
 * Calls setenv with overwriting off, so even an empty existing value stays.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace platform {
void setEnvironmentDefault(const char *name, const char *value) { ::setenv(name, value, 0); }
}  // namespace platform
