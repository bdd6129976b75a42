#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class Client;
struct ItemSlot;

// The tool tags in the player's reach, and whether they changed since the
// tools bar last rebuilt itself. The set is guarded by its own lock for the
// readers that look tags up; the tools bar reads it on the main thread.
class NearbyTools {
 public:
  // Map pixels between the avatar's and an object's collision rectangles,
  // or to terrain; the same reach as using objects and placing them.
  static constexpr double INTERACTION_RANGE = 28;
  // Milliseconds between refreshes: each walks every object and the tiles
  // around the player.
  static constexpr std::uint32_t REFRESH_INTERVAL = 200;

  explicit NearbyTools(Client &client) : client(&client) {}

  // Rebuilds the set from what the player carries and stands near.
  void refresh();
  // One frame's share: a refresh once the timer reached the interval.
  void tick(std::uint32_t elapsedMs);

  // Replaces the set; a different set (in size or any tag) raises `changed`.
  void setTags(const std::set<std::string> &tags);
  bool has(const std::string &tag) const;

  const std::set<std::string> &tags() const { return _tags; }
  bool changed() const { return _changed; }
  void clearChanged() { _changed = false; }

  // The time accumulated toward the next refresh, in milliseconds.
  std::uint32_t timer = 0;

 private:
  // The adders run under the lock.
  void addItemTools(const std::vector<ItemSlot> &container);
  void addObjectTools();
  void addTerrainTools();

  Client *client;
  bool _changed = false;
  mutable std::mutex _lock;
  std::set<std::string> _tags;
};
