#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

class Client;

// The tool tags in the player's reach, and whether they changed since the
// tools bar last rebuilt itself. The set is guarded by its own lock for the
// readers that look tags up; the tools bar reads it on the main thread.
class NearbyTools {
 public:
  explicit NearbyTools(Client &client) : _client(&client) {}

  // Replaces the set; a different set (in size or any tag) raises `changed`.
  void setTags(const std::set<std::string> &tags);
  bool has(const std::string &tag) const;

  const std::set<std::string> &tags() const { return _tags; }
  bool changed() const { return _changed; }
  void clearChanged() { _changed = false; }

  // The time accumulated toward the next refresh, in milliseconds.
  std::uint32_t _timer = 0;

 private:
  Client *_client;
  bool _changed = false;
  mutable std::mutex _lock;
  std::set<std::string> _tags;
};
