#pragma once

#include <optional>
#include <string>

namespace platform {
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string base64Encode(const std::string &bytes);

// Only the canonical form base64Encode writes is accepted: a length that is a
// multiple of 4, alphabet characters, padding only at the end and unused
// bits zero. Anything else gives nothing.
std::optional<std::string> base64Decode(const std::string &text);
}  // namespace platform
