/*
 * Reads the player's stats from a frame straight into the client's shared Stats, in the fixed
 * order of the message. The run speed text and the avatar's maxima are derived from them
 * afterwards.
 */
#include "client/core/messages/CombatMessages.h"

#include <set>
#include <string>

#include "MessageCode.h"
#include "TextUtilities.h"
#include "client/core/Client.h"
#include "client/core/MessageFrame.h"

void CombatMessages::registerHandlers(Client &c) {
  Client *client = &c;
  c._messageDispatcher.setHandler(SV_YOUR_STATS, [client](MessageFrame &frame) { onYourStats(*client, frame); });
}

void CombatMessages::onYourStats(Client &c, MessageFrame &frame) {
  Stats &s = c._stats;
  frame >> s.armour >> s.maxHealth >> s.maxEnergy >> s.hps >> s.eps >> s.hit >> s.crit >> s.critResist >>
      s.dodge >> s.block >> s.blockValue >> s.magicDamage >> s.physicalDamage >> s.healing >> s.airResist >>
      s.earthResist >> s.fireResist >> s.waterResist >> s.unshownValue >> s.followerLimit >> s.speed;
  // One value per composite stat, in id order; a count that differs from
  // the data's fails the end check.
  const std::set<std::string> ids(c.gameData.compositeStatIds.begin(), c.gameData.compositeStatIds.end());
  for (const std::string &id : ids) {
    // Read into a local first, so a failed read adds no composite stat.
    std::int32_t value = 0;
    frame >> value;
    if (frame.failed()) break;
    s.composites[id] = value;
  }
  // The values above are already stored by now; only what is derived from them waits for a frame
  // that ended properly.
  if (!frame.ended()) return;
  c._runSpeedText = speedText(s.speed);
  c._character.setMaxHealth(s.maxHealth);
  c._character.setMaxEnergy(s.maxEnergy);
}
