#pragma once

namespace platform {
// Sets the environment variable unless it is already set, so that a value
// given by the caller's own environment wins.
void setEnvironmentDefault(const char *name, const char *value);
}  // namespace platform
