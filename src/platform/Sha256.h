#pragma once

#include <string>

namespace platform {
// SHA-256 of the bytes of `text`, as 64 lower-case hexadecimal digits.
std::string sha256Hex(const std::string &text);
}  // namespace platform
