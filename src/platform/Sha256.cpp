#include "platform/Sha256.h"

#include "platform/Assert.h"

#include <openssl/evp.h>

namespace platform {

std::string sha256Hex(const std::string &text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const int ok = EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  // Only an allocation failure inside libcrypto can make this fail.
  MIRVON_ASSERT(ok == 1 && length == 32);
  static const char HEX[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex += HEX[digest[i] >> 4];
    hex += HEX[digest[i] & 0x0F];
  }
  return hex;
}

}  // namespace platform
