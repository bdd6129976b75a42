#include "platform/DataProtection.h"

#include "platform/AtomicFile.h"
#include "platform/SettingsFolder.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace platform {

// Layout: format byte, nonce, ciphertext, tag. A new layout takes a new byte.
static const unsigned char FORMAT_AES_256_GCM = 1;
static const size_t KEY_BYTES = 32;    // AES-256
static const size_t NONCE_BYTES = 12;  // GCM's native nonce size
static const size_t TAG_BYTES = 16;    // GCM's full tag
static const size_t HEADER_BYTES = 1 + NONCE_BYTES;
// EVP takes int lengths; what is protected is a few short secrets.
static const size_t MAX_PLAIN_BYTES = 1 << 24;
static const mode_t KEY_FILE_MODE = 0600;

// Wipes itself when dropped, so the key does not linger in freed memory.
class Key {
 public:
  Key() : _bytes(KEY_BYTES, '\0') {}
  ~Key() { OPENSSL_cleanse(_bytes.data(), _bytes.size()); }
  Key(const Key &) = delete;
  Key &operator=(const Key &) = delete;
  std::string &bytes() { return _bytes; }
  const unsigned char *data() const { return reinterpret_cast<const unsigned char *>(_bytes.data()); }

 private:
  std::string _bytes;
};

std::string dataProtectionKeyPath() {
  const std::string folder = settingsFolder();
  return folder.empty() ? std::string() : folder + "/key";
}

// True when the file holds exactly one key, which is then in `key`.
static bool readKey(const std::string &path, Key &key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // One byte more than a key, to tell a longer file from a key.
  unsigned char buffer[KEY_BYTES + 1];
  size_t got = 0;
  while (got < sizeof buffer) {
    const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  const bool ok = got == KEY_BYTES;
  if (ok) key.bytes().assign(reinterpret_cast<const char *>(buffer), KEY_BYTES);
  OPENSSL_cleanse(buffer, sizeof buffer);
  return ok;
}

// The existing key, or a new one stored in its place.
static bool obtainKey(Key &key) {
  if (!ensureSettingsFolder()) return false;
  const std::string path = dataProtectionKeyPath();
  if (readKey(path, key)) return true;
  Key fresh;
  if (RAND_bytes(reinterpret_cast<unsigned char *>(fresh.bytes().data()), static_cast<int>(KEY_BYTES)) != 1)
    return false;
  const bool missing = ::access(path.c_str(), F_OK) != 0 && errno == ENOENT;
  if (missing) {
    // Another client starting at the same moment may win; then its key is used.
    if (!createFileAtomically(path, fresh.bytes(), KEY_FILE_MODE)) return readKey(path, key);
  } else if (!writeFileAtomically(path, fresh.bytes(), KEY_FILE_MODE)) {
    return false;
  }
  key.bytes() = fresh.bytes();
  return true;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> protectData(const std::string &plain) {
  if (dataProtectionKeyPath().empty() || plain.size() > MAX_PLAIN_BYTES) return std::nullopt;
  Key key;
  if (!obtainKey(key)) return std::nullopt;

  std::string out(HEADER_BYTES + plain.size() + TAG_BYTES, '\0');
  auto *bytes = reinterpret_cast<unsigned char *>(out.data());
  bytes[0] = FORMAT_AES_256_GCM;
  unsigned char *nonce = bytes + 1;
  if (RAND_bytes(nonce, static_cast<int>(NONCE_BYTES)) != 1) return std::nullopt;

  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  // The format byte is authenticated too, so it cannot be swapped.
  const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
                  EVP_EncryptUpdate(ctx.get(), nullptr, &length, bytes, 1) == 1 &&
                  EVP_EncryptUpdate(ctx.get(), bytes + HEADER_BYTES, &length,
                                    reinterpret_cast<const unsigned char *>(plain.data()),
                                    static_cast<int>(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx.get(), bytes + HEADER_BYTES + length, &length) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_BYTES),
                                      bytes + HEADER_BYTES + plain.size()) == 1;
  if (!ok) return std::nullopt;
  return out;
}

std::optional<std::string> unprotectData(const std::string &protectedData) {
  const std::string path = dataProtectionKeyPath();
  if (path.empty()) return std::nullopt;
  if (protectedData.size() < HEADER_BYTES + TAG_BYTES ||
      protectedData.size() > HEADER_BYTES + MAX_PLAIN_BYTES + TAG_BYTES)
    return std::nullopt;
  const auto *bytes = reinterpret_cast<const unsigned char *>(protectedData.data());
  if (bytes[0] != FORMAT_AES_256_GCM) return std::nullopt;
  Key key;
  if (!readKey(path, key)) return std::nullopt;

  const size_t cipherBytes = protectedData.size() - HEADER_BYTES - TAG_BYTES;
  std::string plain(cipherBytes, '\0');
  // The tag is handed over as non-const by the API only; it is not written.
  unsigned char tag[TAG_BYTES];
  std::copy(bytes + HEADER_BYTES + cipherBytes, bytes + protectedData.size(), tag);
  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  const bool ok =
      ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes + 1) == 1 &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &length, bytes, 1) == 1 &&
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &length, bytes + HEADER_BYTES,
                        static_cast<int>(cipherBytes)) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_BYTES), tag) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()) + length, &length) == 1;
  if (!ok) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;
  }
  return plain;
}

}  // namespace platform
