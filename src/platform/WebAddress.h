#pragma once

#include <cstddef>
#include <string>

namespace platform {
// Far beyond any link a deployment configures, well within what browsers take.
constexpr size_t MAX_WEB_ADDRESS_LENGTH = 2048;

// Opens an http:// or https:// address in the user's browser (xdg-open) and
// returns without waiting for it. False when the address is refused (another
// scheme, a blank or control character, too long) or nothing could be started.
bool openWebAddress(const std::string &url);

// The check openWebAddress makes before starting anything.
bool isOpenableWebAddress(const std::string &url);
}  // namespace platform
