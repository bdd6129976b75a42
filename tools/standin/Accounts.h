#pragma once

#include <map>
#include <string>
#include <vector>

// The stand-in's accounts, in memory for one run: a name, the password hash
// the client sends (SHA-256 hex) and a class. Decides logins and creations
// the way the game server does, answering with its refusal codes.
class Accounts {
 public:
  struct Account {
    std::string hash;
    std::string classId;
  };
  // What a request comes to: 0 accepted, else the refusal's message code.
  struct Decision {
    int refusal = 0;
    bool accepted() const { return refusal == 0; }
  };

  // `classes` in the data's id order; the first is a seeded account's.
  explicit Accounts(std::vector<std::string> classes = {}) : _classes(std::move(classes)) {}

  // An account from the command line: the password is hashed as the client does.
  bool seed(const std::string &name, const std::string &password);
  Decision login(const std::string &name, const std::string &hash) const;
  // A new account; an unknown class gets the data's first.
  Decision create(const std::string &name, const std::string &hash, const std::string &classId);
  const Account *find(const std::string &name) const;

 private:
  std::string knownClass(const std::string &classId) const;

  std::vector<std::string> _classes;
  std::map<std::string, Account> _accounts;
};
