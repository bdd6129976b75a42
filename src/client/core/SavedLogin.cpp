/*
 * Stores one user name and, where there is one, its protected hash as attributes of a single XML
 * element. Saving protects the hash, encodes it as Base64 and replaces the file with the finished
 * text; loading undoes those steps in reverse order. Both directions accept a hash only in the
 * form that isHashForm checks.
 */
#include "client/core/SavedLogin.h"

#include <optional>

#include "TextUtilities.h"
#include "XmlReader.h"
#include "XmlWriter.h"
#include "platform/AtomicFile.h"
#include "platform/Base64.h"
#include "platform/DataProtection.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"

namespace {
// The hash's hexadecimal form: SHA-256 is 32 bytes.
constexpr std::size_t HASH_DIGITS = 64;
// A password equivalent: the user's alone.
constexpr mode_t SESSION_FILE_MODE = 0600;

std::optional<std::string> unprotectedHash(const std::string &stored) {
  // Decoding alone does not tell the two forms apart: 64 hexadecimal digits are also well-formed
  // Base64, for 48 bytes. The form of the unprotected result decides.
  const auto bytes = platform::base64Decode(stored);
  if (bytes) {
    const auto plain = platform::unprotectData(*bytes);
    if (plain && SavedLogin::isHashForm(*plain)) return plain;
  }
  // A file written before the hash was protected.
  if (SavedLogin::isHashForm(stored)) return stored;
  return std::nullopt;
}
}  // namespace

bool SavedLogin::isHashForm(const std::string &text) {
  if (text.size() != HASH_DIGITS) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string SavedLogin::path() {
  const std::string folder = platform::settingsFolder();
  return folder.empty() ? std::string() : folder + "/session.txt";
}

SavedLogin::Contents SavedLogin::load() {
  Contents contents;
  const std::string file = path();
  if (file.empty() || !platform::isRegularFile(file)) return contents;
  // Assumed until the checks are passed, so the early returns below need not set it. A bad hash
  // still leaves the valid name in the result.
  contents.unreadable = true;
  const XmlReader xml(file);
  if (!xml) return contents;
  const auto users = xml.elements("user");
  if (users.empty()) return contents;
  std::string name;
  if (!readAttribute(users.front(), "name", name) || !isValidUsername(name)) return contents;
  contents.name = name;
  std::string stored;
  // A name without a hash is a complete file, since save writes one when there is no hash to keep.
  if (!readAttribute(users.front(), "passwordHash", stored)) {
    contents.unreadable = false;
    return contents;
  }
  const auto hash = unprotectedHash(stored);
  if (!hash) return contents;
  contents.hash = *hash;
  contents.unreadable = false;
  return contents;
}

bool SavedLogin::save(const std::string &name, const std::string &hash) {
  const std::string file = path();
  if (file.empty() || !platform::ensureSettingsFolder()) return false;
  XmlWriter writer(file);
  auto *user = new TiXmlElement("user");
  // The tree takes ownership of the element here and deletes it.
  writer.root()->LinkEndChild(user);
  setAttribute(user, "name", name);
  if (isHashForm(hash)) {
    const auto sealed = platform::protectData(hash);
    // Without a sealed hash the name is still saved, and the result tells only whether the file
    // was written.
    if (sealed) setAttribute(user, "passwordHash", platform::base64Encode(*sealed));
  }
  return platform::writeFileAtomically(file, writer.text(), SESSION_FILE_MODE);
}
