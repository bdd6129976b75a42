#pragma once

#include <string>

// The remembered login of "session.txt" in the settings folder: a user name
// and the password hash, the hash kept protected for this user only.
class SavedLogin {
 public:
  // What a read gives. The file is untrusted: a name that is no valid user
  // name, or a hash that is not 64 lower-case hex digits once unprotected
  // (nor that plain form), is dropped and `unreadable` is set. A hash counts
  // only with its valid name. A missing file is simply empty.
  struct Contents {
    std::string name;
    std::string hash;
    bool unreadable = false;
  };

  // The file's path; empty when there is no settings folder.
  static std::string path();
  static Contents load();
  // Replaces the file as one step (0600); on failure the old one stays. An
  // empty hash, or one that cannot be protected, is left out: it is never
  // written in the clear.
  static bool save(const std::string &name, const std::string &hash);

  // 64 lower-case hexadecimal digits.
  static bool isHashForm(const std::string &text);
};
