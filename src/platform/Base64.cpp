#include "platform/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace platform {

// libcrypto's block calls take int lengths; work in pieces well inside that.
// Each piece is whole groups (3 bytes in, 4 characters out).
static const size_t ENCODE_PIECE_BYTES = 3 * 4096;
static const size_t DECODE_PIECE_CHARS = 4 * 4096;

std::string base64Encode(const std::string &bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  unsigned char out[ENCODE_PIECE_BYTES / 3 * 4 + 1];
  for (size_t pos = 0; pos < bytes.size(); pos += ENCODE_PIECE_BYTES) {
    const size_t length = std::min(ENCODE_PIECE_BYTES, bytes.size() - pos);
    const int written = EVP_EncodeBlock(out, reinterpret_cast<const unsigned char *>(bytes.data() + pos),
                                        static_cast<int>(length));
    text.append(reinterpret_cast<const char *>(out), static_cast<size_t>(written));
  }
  return text;
}

static bool isAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::optional<std::string> base64Decode(const std::string &text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (!isAlphabet(text[i])) return std::nullopt;

  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  unsigned char out[DECODE_PIECE_CHARS / 4 * 3];
  for (size_t pos = 0; pos < text.size(); pos += DECODE_PIECE_CHARS) {
    const size_t length = std::min(DECODE_PIECE_CHARS, text.size() - pos);
    const int written = EVP_DecodeBlock(out, reinterpret_cast<const unsigned char *>(text.data() + pos),
                                        static_cast<int>(length));
    if (written < 0) return std::nullopt;
    bytes.append(reinterpret_cast<const char *>(out), static_cast<size_t>(written));
  }
  // The decoder counts the padding as zero bytes.
  bytes.resize(bytes.size() - padding);
  // Unused bits of the last group must be zero, so each byte string has one
  // text and a changed character never decodes to the same bytes.
  if (padding != 0 && base64Encode(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace platform
