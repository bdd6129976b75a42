/*
 * Checks how a Client takes in message 175, which carries a fixed run of stats followed by one
 * value for each composite stat the game data defines. Each test passes the text through wire() to
 * handleMessages() and then looks at the world's stats, the player's character, the run speed text
 * and client.log. A wrong number of composite values must be reported, yet leave the stats already
 * read in place.
 */
#include <string>

#include "ClientTestAccess.h"
#include "MessageCases.h"
#include "client/world/WorldTestAccess.h"

namespace {
using A = ClientTestAccess;
using W = WorldTestAccess;

class YourStatsTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    // Listed out of id order: the values follow the ids' order.
    W::gameData(*_client).compositeStatIds = {"strength", "agility"};
  }
  // The fixed values: armour 1, health 200, energy 150, ..., speed 80.
  static std::string fixed() { return "<175|1|200|150|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|3|80"; }
};
}  // namespace

TEST_F(YourStatsTest, OneValuePerCompositeStatInIdOrder) {
  _client->handleMessages(wire(fixed() + "|21|34>"));
  const Stats &s = W::stats(*_client);
  EXPECT_EQ(s.armour.value(), 1);
  EXPECT_EQ(s.maxHealth, 200u);
  EXPECT_EQ(s.maxEnergy, 150u);
  EXPECT_EQ(s.healing.value(), 14);
  EXPECT_EQ(s.waterResist.value(), 18);
  EXPECT_EQ(s.unshownValue, 19u);
  EXPECT_EQ(s.followerLimit, 3);
  EXPECT_EQ(s.speed, 80.0);
  // The first value, 21, belongs to "agility" although the setup lists "strength" first.
  EXPECT_EQ(s.compositeValue("agility"), 21);
  EXPECT_EQ(s.compositeValue("strength"), 34);
  EXPECT_EQ(A::runSpeedText(*_client), "11.4");
  EXPECT_EQ(W::character(*_client).maxHealth(), 200u);
  EXPECT_EQ(W::character(*_client).maxEnergy(), 150u);
  EXPECT_EQ(readFile("client.log"), "");
}

TEST_F(YourStatsTest, MoreOrFewerCompositeValuesAreABadEndingThatKeepsWhatWasRead) {
  const std::uint32_t healthBefore = W::character(*_client).maxHealth();
  // Two composite stats are defined, so these are one value too few, one too many and none at all.
  for (const std::string &composites : {std::string("|21"), std::string("|21|34|55"), std::string()}) {
    SCOPED_TRACE(composites);
    // Clears what the round before stored, so the values found below must come from this round's
    // message.
    W::stats(*_client) = Stats();
    A::runSpeedText(*_client).clear();
    _client->handleMessages(wire(fixed() + composites + ">"));
    EXPECT_EQ(W::stats(*_client).maxHealth, 200u);  // read, kept
    EXPECT_EQ(W::stats(*_client).speed, 80.0);
    EXPECT_EQ(A::runSpeedText(*_client), "");
    EXPECT_EQ(W::character(*_client).maxHealth(), healthBefore);
  }
  // The last round sent no composite values and began with fresh stats, so nothing can have set
  // this one.
  EXPECT_EQ(W::stats(*_client).compositeValue("agility"), 0);
  std::size_t reports = 0;
  const std::string log = readFile("client.log");
  // Counts the matches by searching on from one past the last hit; the three bad messages must
  // leave one report each.
  for (std::size_t at = log.find("code=175"); at != std::string::npos; at = log.find("code=175", at + 1)) ++reports;
  EXPECT_EQ(reports, 3u);
}
