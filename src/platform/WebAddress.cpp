/*
 * Checks a web address and, if it passes, hands it to xdg-open as a detached process.
 */
#include "platform/WebAddress.h"

#include "platform/Spawn.h"

#include <cctype>

namespace platform {

static bool startsWithIgnoringCase(const std::string &text, const std::string &prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool isOpenableWebAddress(const std::string &url) {
  if (url.size() > MAX_WEB_ADDRESS_LENGTH) return false;
  size_t schemeLength = 0;
  if (startsWithIgnoringCase(url, "http://"))
    schemeLength = 7;
  else if (startsWithIgnoringCase(url, "https://"))
    schemeLength = 8;
  else
    return false;
  if (url.size() == schemeLength) return false;
  for (char c : url) {
    // Read as a signed char, a byte from 0x80 up would be negative and refused as if it came below
    // the space.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F) return false;
  }
  return true;
}

bool openWebAddress(const std::string &url) {
  if (!isOpenableWebAddress(url)) return false;
  return spawnDetached({"xdg-open", url});
}

}  // namespace platform
