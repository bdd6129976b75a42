#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A quest as the data define it.
struct QuestInfo {
  struct Objective {
    std::string text;  // as the loader composed it
    int32_t qty = 1;   // how many are needed
  };
  struct Reward {
    enum Type { NONE = 0, SPELL = 1, CONSTRUCTION = 2, RECIPE = 3, ITEM = 4 };
    int32_t type = NONE;
    std::string id;
    int32_t qty = 1;  // item rewards
  };

  std::string id;
  std::string name;
  int16_t level = 1;
  bool elite = false;
  std::string brief;
  std::string debrief;
  std::string startsAt, endsAt;  // object type ids
  std::vector<Objective> objectives;
  std::vector<Reward> rewards;
  std::string helpTopicOnAccept;
  std::string helpTopicOnComplete;
};
