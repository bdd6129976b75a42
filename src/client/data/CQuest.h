#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/data/QuestInfo.h"

class Client;
class Window;

// A quest and where the player stands with it, as the server last said.
class CQuest {
 public:
  enum State : int32_t { NONE = 0, CAN_START = 1, IN_PROGRESS = 2, CAN_COMPLETE = 3 };

  CQuest(Client &client, const QuestInfo &info);

  const QuestInfo &info() const { return _info; }
  // "[5+] Name" for an elite quest of level 5.
  std::string nameWithLevel() const;
  // The same, then " (2m)" while a time limit runs.
  std::string nameWithTimeLeft() const;

  State _state = NONE;
  QuestInfo _info;
  Window *_window = nullptr;     // null until first shown; the Client owns it
  std::vector<int32_t> _progress;  // one counter per objective
  uint32_t _timeLeft = 0;        // ms; 0 = no limit
  std::string _timeLeftString;
  Client *_client;
};
