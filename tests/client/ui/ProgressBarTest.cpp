/*
 * Checks how progress bars turn a value and its maximum into pixel widths, what text they show,
 * and how a combatant panel stacks them. The bars refer to the test's variables, so the tests
 * change those and call checkIfChanged before reading the widths.
 */
#include <gtest/gtest.h>

#include "client/core/Client.h"
#include "client/ui/CombatantPanel.h"
#include "client/ui/ProgressBar.h"
#include "client/ui/ProgressBarWithBonus.h"
#include "client/core/ClientTestAccess.h"
#include "client/ui/UiTestSupport.h"

namespace {
// A bar 102 wide has 100 pixels to fill: 50 of 200 gives 25. Values above the maximum and a
// maximum of 0 both give a full bar, and 1 of 200, only half a pixel, still shows as 1.
TEST(ProgressBarTest, FillFollowsTheValueAndTheMaximum) {
  const struct {
    unsigned value, max;
    int bar;
  } cases[] = {
      {50, 200, 25}, {200, 200, 100}, {300, 200, 100}, {10, 0, 100}, {0, 200, 0}, {1, 200, 1},
  };
  for (const auto &c : cases) {
    // The starting pair differs from every case, so the check always sees a change.
    unsigned value = 1, max = 7;
    ProgressBar<unsigned> bar({0, 0, 102, 7}, value, max, Color::HEALTH_BAR);
    EXPECT_EQ(bar.bar()->width(), 100) << "full until the first change";
    value = c.value;
    max = c.max;
    bar.checkIfChanged();
    EXPECT_EQ(bar.bar()->width(), c.bar) << c.value << "/" << c.max;
  }
}

// For 450 of 500 the fill takes 90, so of the 40 pixels the bonus asks for only 10 remain. Twice
// the last case's bonus does not fit in 32 bits, and the segment is still cut to 100.
TEST(ProgressBarTest, TheBonusSegmentIsCutToTheRoomRightOfTheFill) {
  const struct {
    unsigned value, max, bonus;
    int bar, bonusBar;
  } cases[] = {
      {50, 500, 100, 10, 40},    // b = 2 * 100 / 500 * 100
      {450, 500, 100, 90, 10},   // cut to the room
      {500, 500, 100, 100, 0},   // full: no room
      {10, 0, 100, 100, 0},      // no maximum
      {0, 500, 4000000000u, 0, 100},
  };
  for (const auto &c : cases) {
    unsigned value = 1, max = 7, bonus = c.bonus;
    ProgressBarWithBonus<unsigned> bar({0, 0, 102, 7}, value, max, bonus);
    EXPECT_EQ(bar.bonusBar()->width(), 0);
    value = c.value;
    max = c.max;
    bar.checkIfChanged();
    EXPECT_EQ(bar.bar()->width(), c.bar) << c.value;
    EXPECT_EQ(bar.bonusBar()->width(), c.bonusBar) << c.value;
    // The segment starts where the fill ends, after the border of one pixel.
    EXPECT_EQ(bar.bonusBar()->x(), 1 + c.bar) << c.value;
  }
}

TEST(ProgressBarTest, TooltipTexts) {
  unsigned value = 120, max = 500, bonus = 0;
  ProgressBarWithBonus<unsigned> bar({0, 0, 102, 7}, value, max, bonus);
  bar.setSuffix(" experience");
  bar.setShowValueAsTooltip(true);
  EXPECT_EQ(bar.text(), "120/500 experience");
  // The text is built from the current values, so no check is needed, and the bonus part appears
  // only when it is not 0.
  bonus = 30;
  EXPECT_EQ(bar.text(), "120/500 experience (+30 bonus)");
  // Turning the tooltip on does not create it; the next draw does.
  EXPECT_EQ(bar.tooltip(), nullptr);
  drawOnScreen(bar);
  EXPECT_NE(bar.tooltip(), nullptr);
}

class CombatantPanelTest : public ClientFixture {};

TEST_F(CombatantPanelTest, LayoutRankAndLevelColour) {
  Client client;
  std::string name = "Wolf";
  unsigned health = 5, maxHealth = 10, energy = 1, maxEnergy = 2, xp = 1, maxXp = 2, bonus = 0;
  std::int16_t level = 3;
  CombatantPanel panel(100, 104, name, health, maxHealth, energy, maxEnergy, level);
  const int t = Element::_textHeight;
  EXPECT_EQ(panel.rect(), Rect<int>(100, 2, 104, t + 22));
  EXPECT_EQ(panel.healthBar()->rect(), Rect<int>(2, t + 4, 100, 7));
  EXPECT_EQ(panel.energyBar()->rect(), Rect<int>(2, t + 13, 100, 7));
  // The experience bar goes 9 pixels below the energy bar, as that one does below the health bar,
  // and the panel grows by the same 9.
  panel.addXpBar(xp, maxXp, bonus);
  EXPECT_EQ(panel.height(), t + 31);
  EXPECT_EQ(panel.xpBar()->rect(), Rect<int>(2, t + 22, 100, 7));
  EXPECT_EQ(panel.xpBar()->text(), "1/2 experience");

  EXPECT_FALSE(panel.bossMarker()->visible());
  panel.setRank(2);
  EXPECT_TRUE(panel.bossMarker()->visible());
  EXPECT_FALSE(panel.eliteMarker()->visible());
  panel.setRank(0);
  EXPECT_FALSE(panel.bossMarker()->visible());

  panel.setClient(&client);  // the own avatar is level 0
  panel.setLevelColor(20);
  EXPECT_EQ(panel.levelLabel()->color(), Color::LEVEL_MUCH_HIGHER);
  panel.setLevelColor(2);
  EXPECT_EQ(panel.levelLabel()->color(), Color::LEVEL_SAME);
}
}  // namespace
