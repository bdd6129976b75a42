/*
 * Starts a quest with one zeroed counter per objective and builds its display names from the
 * level, elite mark and time left.
 */
#include "client/data/CQuest.h"

CQuest::CQuest(Client &client, const QuestInfo &info)
    : _info(info), _progress(info.objectives.size(), 0), _client(&client) {}

std::string CQuest::nameWithLevel() const {
  return "[" + std::to_string(_info.level) + (_info.elite ? "+" : "") + "] " + _info.name;
}

std::string CQuest::nameWithTimeLeft() const {
  if (_timeLeft == 0) return nameWithLevel();
  return nameWithLevel() + " (" + _timeLeftString + ")";
}
