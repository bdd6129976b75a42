#pragma once

#include <optional>
#include <string>

namespace platform {
// Per-user data protection: AES-256-GCM under a random key kept in the
// settings folder's "key" file (0600; made on the first protect, and made
// afresh when it is not a key). The result starts with a format byte.
// Nothing when there is no settings folder, the data is too large, or the
// key cannot be read or made.
std::optional<std::string> protectData(const std::string &plain);

// The data protectData gave, or nothing when it was changed, cut short,
// protected under another key or in an unknown format. Reads only; it never
// makes the folder or the key.
std::optional<std::string> unprotectData(const std::string &protectedData);

// The key file's path, empty when there is no settings folder.
std::string dataProtectionKeyPath();
}  // namespace platform
