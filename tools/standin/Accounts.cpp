/*
 * Checks logins and new accounts against a map keyed by name. Both requests test the form of the
 * name first, then whether it exists, and the first failed test gives the refusal code; a default
 * Decision means accepted.
 */
#include "Accounts.h"

#include <algorithm>

#include "MessageCode.h"
#include "TextUtilities.h"
#include "platform/Sha256.h"

std::string Accounts::knownClass(const std::string &classId) const {
  if (std::find(_classes.begin(), _classes.end(), classId) != _classes.end()) return classId;
  return _classes.empty() ? std::string() : _classes.front();
}

// Writes over an account of the same name, where create() refuses it.
bool Accounts::seed(const std::string &name, const std::string &password) {
  if (!isValidUsername(name)) return false;
  _accounts[name] = {platform::sha256Hex(password), knownClass("")};
  return true;
}

Accounts::Decision Accounts::login(const std::string &name, const std::string &hash) const {
  if (!isValidUsername(name)) return {SV_INVALID_USERNAME};
  const Account *account = find(name);
  if (!account) return {SV_NO_SUCH_ACCOUNT};
  // Hashes are compared as text, so a hash in another letter case is refused.
  if (account->hash != hash) return {SV_WRONG_PASSWORD};
  return {};
}

Accounts::Decision Accounts::create(const std::string &name, const std::string &hash, const std::string &classId) {
  if (!isValidUsername(name)) return {SV_INVALID_USERNAME};
  if (find(name)) return {SV_NAME_TAKEN};
  _accounts[name] = {hash, knownClass(classId)};
  return {};
}

const Accounts::Account *Accounts::find(const std::string &name) const {
  const auto found = _accounts.find(name);
  return found == _accounts.end() ? nullptr : &found->second;
}
