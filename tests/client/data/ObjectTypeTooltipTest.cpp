// The tooltip of an object type: which lines, in which order and colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Color.h"
#include "TerrainList.h"
#include "client/data/ClientObjectType.h"
#include "client/data/GameData.h"
#include "client/media/Renderer.h"
#include "client/media/TooltipFont.h"
#include "client/media/TooltipLines.h"

namespace {
using Line = TooltipLine;
const Line GAP = TOOLTIP_GAP;

class ObjectTypeTooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!renderer.isInitialised()) renderer.init();
    ASSERT_TRUE(renderer.isInitialised());
    openTooltipFont();
  }
  void TearDown() override { clearTerrainLists(); }

  static void expectLines(const Tooltip &tip, const std::vector<Line> &expected) {
    expectTooltipLines(tip, expected);
  }
};
}  // namespace

TEST_F(ObjectTypeTooltipTest, EveryLineInItsPlaceAndTheColourSetLast) {
  GameData data(nullptr, nullptr);
  data.tagNames["axe"] = "Axe";
  data.tagNames["hammer"] = "Mallet";
  terrainLists["land"]._description = "Built on land";

  ClientObjectType bush("bush");
  bush._name = "Berry bush";
  bush._canGather = true;
  bush.setGatherReq("axe");
  bush._canDeconstruct = true;
  bush._containerSlots = 4;
  bush._merchantSlots = 2;
  bush._allowedTerrain = "land";
  bush.addTag("thorny", 1.0);  // no tool icon: a plain line that turns the colour
  bush._constructionReq = "hammer";

  const Color &title = Color::TOOLTIP_TITLE, &tag = Color::TAG_TEXT;
  expectLines(bush.tooltip(data), {
                                      {"Berry bush", &title},
                                      GAP,
                                      {"Gatherable (requires Axe)", &title},
                                      {"Can pick up as item", &title},
                                      {"Container: 4 slots", &title},
                                      {"Merchant: 2 slots", &title},
                                      {"Built on land", &title},
                                      GAP,
                                      {"thorny", &tag},
                                      GAP,
                                      {"Requires tool: Mallet", &tag},
                                  });
  // Built once: the same tooltip however the type changes afterwards.
  bush._name = "Renamed";
  EXPECT_EQ(bush.tooltip(data).lines().size(), 11u);
}

TEST_F(ObjectTypeTooltipTest, OnlyWhatTheTypeHas) {
  GameData data(nullptr, nullptr);
  const Color &title = Color::TOOLTIP_TITLE;

  ClientObjectType plain("rock");  // the id is the name the loader gives
  plain._name = "rock";
  expectLines(plain.tooltip(data), {{"rock", &title}});

  // A tool without a display name shows its id; without a tool no brackets.
  ClientObjectType picked("flax");
  picked._name = "Flax";
  picked._canGather = true;
  expectLines(picked.tooltip(data), {{"Flax", &title}, GAP, {"Gatherable", &title}});
  ClientObjectType tooled("ore");
  tooled._name = "Ore";
  tooled._canGather = true;
  tooled.setGatherReq("pick");
  expectLines(tooled.tooltip(data), {{"Ore", &title}, GAP, {"Gatherable (requires pick)", &title}});

  // Gathering only for a quest in progress: not gatherable here.
  ClientObjectType quest("relic");
  quest._name = "Relic";
  quest._canGather = true;
  quest.setExclusiveToQuest("noSuchQuest");
  expectLines(quest.tooltip(data), {{"Relic", &title}});
}
