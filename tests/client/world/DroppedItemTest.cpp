// Items on the ground: their arrival, fall, name, clicks and tooltip.
#include "ItemWorld.h"
#include "client/world/CDroppedItem.h"

namespace {
using W = WorldTestAccess;

class DroppedItemTest : public ConnectedItemWorldFixture {
 protected:
  // Null both for an unknown serial and for an entity of another kind, so a null alone doesn't
  // show that the serial is free.
  CDroppedItem *dropped(std::uint32_t serial) { return dynamic_cast<CDroppedItem *>(object(serial)); }
};
}  // namespace

TEST_F(DroppedItemTest, ArrivalOnlyForANewSerialOfAKnownItem) {
  // Four messages follow, but just the first may add an entity: the second repeats its serial, the
  // third names an unknown item and the fourth uses the chest's serial.
  const std::size_t before = W::entities(*_client).size();
  handle("<105|801|960|650|wood|2|1||1><105|801|970|650|stone|1|1||0><105|802|960|650|nosuch|1|1||0>"
         "<105|40|960|650|wood|1|1||0>");
  ASSERT_NE(dropped(801), nullptr);
  EXPECT_EQ(&dropped(801)->item(), _client->findItem("wood"));
  // Still the first message's place; the repeat with x 970 and stone changed nothing.
  EXPECT_EQ(dropped(801)->location(), Point<double>(960, 650));
  EXPECT_EQ(object(802), nullptr);
  EXPECT_EQ(dynamic_cast<CDroppedItem *>(object(40)), nullptr);  // the chest stays
  EXPECT_EQ(W::entities(*_client).size(), before + 1);
  // The refused messages leave no line in the log either.
  EXPECT_EQ(log(), "");
}

TEST_F(DroppedItemTest, AJustDroppedItemLandsWhenItsFallSpeedsReach60) {
  // The last field tells a fresh drop, which starts at full height, from an item already lying
  // there.
  handle("<105|801|960|650|wood|1|1||1><105|802|960|650|wood|1|1||0>");
  CDroppedItem *falling = dropped(801);
  EXPECT_DOUBLE_EQ(falling->height(), CDroppedItem::FALL_HEIGHT);
  EXPECT_DOUBLE_EQ(dropped(802)->height(), 0);
  // At 0.05 s an update adds 1 to the speed: 1 + 2 + ... + 10 = 55, then 66.
  for (int i = 0; i < 10; ++i) falling->update(0.05);
  // 60 less the 55 fallen leaves 5, with a tolerance for the rounding of repeated additions.
  EXPECT_NEAR(falling->height(), 5, 1e-9);
  falling->update(0.05);
  // The eleventh step would end at 60 - 66 = -6, so the height is held at exactly 0.
  EXPECT_DOUBLE_EQ(falling->height(), 0);
  falling->update(0.05);
  EXPECT_DOUBLE_EQ(falling->height(), 0);
}

TEST_F(DroppedItemTest, NamesClicksAndDurability) {
  handle("<105|801|960|650|wood|1|1||0><105|802|960|650|wood|2|1||0>"
         "<105|803|960|650|sword|1|20||0><105|804|960|650|sword|1|100||0><105|805|960|650|sword|1|0||0>");
  EXPECT_EQ(dropped(801)->name(), "Wood");
  EXPECT_EQ(dropped(802)->name(), "Wood x2");
  EXPECT_EQ(dropped(801)->nameColor(), ClientItem::qualityColor(Item::COMMON));
  EXPECT_TRUE(dropped(801)->collides());
  // A durability line only below full durability: one line more.
  const int full = dropped(804)->tooltip().texture().height();
  EXPECT_GT(dropped(803)->tooltip().texture().height(), full);
  // Durability 0 gets the line too.
  EXPECT_GT(dropped(805)->tooltip().texture().height(), full);

  // Either button sends the same message with the item's serial.
  dropped(801)->onLeftClick();
  dropped(802)->onRightClick();
  EXPECT_EQ(sent(), "<22|801><22|802>");
}
