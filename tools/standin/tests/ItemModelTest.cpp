/*
 * Tests the item model without a server or socket: requests go straight into answer() and the
 * replies are compared as readable text. sampleData() supplies hand-written rules, and scripted()
 * builds a world on them by passing script frames to sent(), which is how the model learns of
 * slots, objects and owners. Tests then send requests or further frames and check replies or the
 * stored state. The last test instead checks how the rules themselves are read from XML.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ItemData.h"
#include "ItemModel.h"
#include "MessageCode.h"
#include "Script.h"

namespace {
// The rules the expected replies rest on. Gear slot 8 marks the items that are not worn here; cap,
// ring, pauldrons and sword have lower slots, which a swap onto the body must match.
ItemData sampleData() {
  ItemData data;
  auto item = [&](const std::string &id, int gearSlot, std::uint32_t maxHealth) -> ItemData::ItemRule & {
    ItemData::ItemRule &rule = data.items[id];
    rule.name = id;
    rule.gearSlot = gearSlot;
    rule.maxHealth = maxHealth;
    return rule;
  };
  // Wood and the axe can be scrapped, pelt cannot, which is why scrapping the pelts is refused
  // below.
  item("wood", 8, 1).scrappable = true;
  item("stone", 8, 1);
  item("pelt", 8, 1);
  item("plank", 8, 1);
  item("arrow", 8, 1);
  item("leatherCap", 0, 8);
  item("sword", 6, 63).bindsOnPickup = true;
  item("ring", 1, 30).bindsOnEquip = true;
  item("pauldrons", 3, 40).bindsOnPickup = true;
  ItemData::ItemRule &axe = item("axe", 8, 9);
  axe.repairable = axe.scrappable = true;
  // A repair uses up one stone but only needs the hammer to be there: the tool is matched by tag,
  // and the hammer item carries that tag.
  axe.repairCost = "stone";
  axe.repairTool = "hammer";
  item("hammer", 8, 7).tags = {"hammer"};
  item("chest", 8, 1);
  // The values are, in order: container slots, the one item the container takes (empty for no
  // limit), merchant slots, building materials, the item it is taken apart into, and whether it
  // may be given a name.
  data.objectTypes["chest"] = {8, "", 0, {{"wood", 4}}, "chest", true};
  data.objectTypes["quiver"] = {2, "arrow", 0, {}, "quiver", false};
  data.objectTypes["stall"] = {0, "", 4, {}, "", false};
  data.objectTypes["workbench"] = {0, "", 0, {{"wood", 8}, {"stone", 1}}, "workbench", false};
  return data;
}

// The readable form of replies: "SV_NAME args; ...".
std::string describe(const std::vector<ItemModel::Reply> &replies) {
  std::string text;
  for (const ItemModel::Reply &reply : replies) {
    if (!text.empty()) text += "; ";
    // Rebuilds the frame as describeFrame() takes it, with the 0x02 but without the closing 0x03.
    // The separator is added only when there are arguments, because a trailing one would stand for
    // an empty argument.
    std::string frame = std::string(1, '\x02') + std::to_string(reply.code);
    if (!reply.args.empty()) frame += '\x1f' + reply.args;
    text += describeFrame(frame);
  }
  return text;
}

// The model after a login and the frames of a small after-login script.
ItemModel scripted() {
  ItemModel model(sampleData());
  // The login place matters later: an item dropped by the player at 960 640 is expected at 960
  // 660.
  model.loggedIn("Tester", 960, 640);
  for (const char *line : {
           "SV_INVENTORY_SLOT 0 0 wood 12 1 0 \"\"",
           "SV_INVENTORY_SLOT 0 1 stone 5 1 0 \"\"",
           "SV_INVENTORY_SLOT 0 2 arrow 20 1 0 \"\"",
           "SV_INVENTORY_SLOT 0 3 sword 1 63 1 \"\"",
           "SV_INVENTORY_SLOT 0 4 leatherCap 1 8 0 \"\"",
           "SV_INVENTORY_SLOT 0 7 axe 1 2 0 \"\"",
           "SV_INVENTORY_SLOT 0 8 ring 1 30 0 owl",
           "SV_INVENTORY_SLOT 0 12 hammer 1 7 0 \"\"",
           "SV_INVENTORY_SLOT 0 13 pelt 3 1 0 \"\"",
           "SV_INVENTORY_SLOT 0 99 stone 5 1 0 \"\"",  // past the inventory: nothing
           "SV_USER_LOCATION_INSTANT Aldric 1010 608",
           "SV_OBJECT 601 930 600 chest",
           "SV_OBJECT_OWNER 601 player $user",
           "SV_INVENTORY_SLOT 601 1 plank 4 1 0 \"\"",
           "SV_INVENTORY_SLOT 601 3 pelt 2 1 0 \"\"",
           "SV_OBJECT 602 840 600 stall",
           "SV_OBJECT_OWNER 602 player Trader",
           "SV_MERCHANT_SLOT 602 0 arrow 10 stone 2",
           "SV_MERCHANT_SLOT 602 1 leatherCap 1 pelt 6",
           "SV_OBJECT 603 1150 580 stall",
           "SV_OBJECT_OWNER 603 player $user",
           "SV_MERCHANT_SLOT 603 0 plank 2 wood 3",
           "SV_OBJECT 604 1180 660 bandit",
           "SV_OBJECT_HEALTH 604 0",
           "SV_INVENTORY_SLOT 604 0 pauldrons 1 40 0 \"\"",
           "SV_OBJECT 605 760 640 workbench",
           "SV_OBJECT_OWNER 605 player $user",
           "SV_CONSTRUCTION_MATERIALS 605 2 wood 8 stone 1",
           "SV_OBJECT 606 700 640 quiver",
           "SV_OBJECT 607 700 700 chest",
           "SV_OBJECT_OWNER 607 noAccess \"\"",
           "SV_OBJECT 608 800 700 chest",
           "SV_OBJECT_OWNER 608 player $user",
           "SV_DROPPED_ITEM 610 975 670 wood 3 1 \"\" 0",
       }) {
    // The name is filled in first, as a client would get it. The last byte, the closing 0x03, is
    // cut off because sent() takes a frame without it.
    const std::string bytes = withUser(parseScriptLine(line).bytes, "Tester");
    model.sent(bytes.substr(0, bytes.size() - 1));
  }
  return model;
}
}  // namespace

// One model serves all rows, so a row's result depends on those before it and rows cannot be moved
// or removed alone. Stone shows this: 5 at the start, 3 after the arrows are bought for 2, 2 after
// the repair, 1 after building. The workbench still needs 8 wood and 1 stone; the player has only
// the 3 wood picked up before, so 5 wood stays open and the next try finds nothing to add.
TEST(StandinItems, EachRequestMeetsWhatFollowsFromIt) {
  // Grid 0 is the player's inventory, grid 1 the worn gear, and a larger number an object. New
  // items go to the lowest free slot unless a stack can take them: the looted pelts join slot 13
  // as 3 + 2 = 5, while the picked-up planks land in slot 4, left free by the cap that was put on.
  const struct {
    int code;
    // The argument literals are cut after each separator because a hex escape takes every hex
    // digit that follows: "\x1f2" would be read as one escape, not as a separator and a 2.
    std::string args, replies;
  } cases[] = {
      // Moving items: across grids, within one, onto the body.
      {CL_SWAP, "0\x1f" "2\x1f" "601\x1f" "0", "SV_INVENTORY_SLOT 0 2 \"\" 0 0 0 \"\"; SV_INVENTORY_SLOT 601 0 arrow 20 1 0 \"\""},
      {CL_SWAP, "0\x1f" "0\x1f" "0\x1f" "5", "SV_INVENTORY_SLOT 0 0 \"\" 0 0 0 \"\"; SV_INVENTORY_SLOT 0 5 wood 12 1 0 \"\""},
      {CL_SWAP, "0\x1f" "5\x1f" "601\x1f" "1", "SV_INVENTORY_SLOT 0 5 plank 4 1 0 \"\"; SV_INVENTORY_SLOT 601 1 wood 12 1 0 \"\""},
      {CL_SWAP, "0\x1f" "4\x1f" "1\x1f" "2", "SV_WRONG_GEAR_SLOT"},
      {CL_SWAP, "0\x1f" "4\x1f" "1\x1f" "0", "SV_INVENTORY_SLOT 0 4 \"\" 0 0 0 \"\"; SV_INVENTORY_SLOT 1 0 leatherCap 1 8 0 \"\""},
      {CL_SWAP, "0\x1f" "8\x1f" "1\x1f" "1", "SV_INVENTORY_SLOT 0 8 \"\" 0 0 0 \"\"; SV_INVENTORY_SLOT 1 1 ring 1 30 1 owl"},
      {CL_SWAP, "0\x1f" "6\x1f" "0\x1f" "5", "SV_SLOT_EMPTY"},
      {CL_SWAP, "0\x1f" "15\x1f" "0\x1f" "5", "SV_INVALID_SLOT"},
      {CL_SWAP, "0\x1f" "5\x1f" "999\x1f" "0", "SV_NO_SUCH_OBJECT"},
      {CL_SWAP, "0\x1f" "5\x1f" "602\x1f" "0", "SV_NO_PERMISSION"},
      {CL_SWAP, "0\x1f" "5\x1f" "607\x1f" "0", "SV_NO_PERMISSION"},
      {CL_SWAP, "0\x1f" "5\x1f" "604\x1f" "1", "SV_NPC_CANT_HOLD_ITEMS"},
      {CL_SWAP, "0\x1f" "5\x1f" "606\x1f" "0", "SV_CONTAINER_CANT_HOLD"},
      {CL_SWAP, "601\x1f" "0\x1f" "606\x1f" "0", "SV_INVENTORY_SLOT 601 0 \"\" 0 0 0 \"\"; SV_INVENTORY_SLOT 606 0 arrow 20 1 0 \"\""},
      {CL_SWAP, "0\x1f" "5\x1f" "605\x1f" "0", "SV_NO_INVENTORY"},
      {CL_SWAP, "steal\x1f" "all", ""},  // chat words: left to the command answers
      // Taking: a stack joins the player's, loot binds, nothing there.
      {CL_TAKE, "601\x1f" "3", "SV_INVENTORY_SLOT 0 13 pelt 5 1 0 \"\"; SV_INVENTORY_SLOT 601 3 \"\" 0 0 0 \"\""},
      {CL_TAKE, "604\x1f" "0", "SV_INVENTORY_SLOT 0 0 pauldrons 1 40 1 \"\"; SV_INVENTORY_SLOT 604 0 \"\" 0 0 0 \"\"; SV_ITEM_RECEIVED pauldrons \"\" 1"},
      {CL_TAKE, "601\x1f" "0", "SV_SLOT_EMPTY"},
      {CL_TAKE, "0\x1f" "1", "SV_TAKE_FROM_SELF"},
      // Buying; refused when too poor.
      {CL_TRADE, "602\x1f" "0", "SV_INVENTORY_SLOT 0 1 stone 3 1 0 \"\"; SV_INVENTORY_SLOT 0 2 arrow 10 1 0 \"\"; SV_ITEM_RECEIVED arrow \"\" 10"},
      {CL_TRADE, "602\x1f" "1", "SV_CANT_AFFORD"},
      {CL_TRADE, "602\x1f" "3", "SV_INVALID_MERCHANT_SLOT"},
      {CL_TRADE, "601\x1f" "0", "SV_NOT_A_MERCHANT"},
      // The owner's wares.
      {CL_SET_MERCHANT_SLOT, "603\x1f" "1\x1f" "pelt\x1f" "1\x1f" "wood\x1f" "4", "SV_MERCHANT_SLOT 603 1 pelt 1 wood 4"},
      {CL_SET_MERCHANT_SLOT, "603\x1f" "1\x1f" "nosuch\x1f" "1\x1f" "wood\x1f" "4", "SV_INVALID_ITEM"},
      {CL_SET_MERCHANT_SLOT, "602\x1f" "1\x1f" "pelt\x1f" "1\x1f" "wood\x1f" "4", "SV_NO_PERMISSION"},
      {CL_SET_MERCHANT_SLOT, "603\x1f" "4\x1f" "pelt\x1f" "1\x1f" "wood\x1f" "4", "SV_INVALID_MERCHANT_SLOT"},
      {CL_CLEAR_MERCHANT_SLOT, "603\x1f" "0", "SV_MERCHANT_SLOT 603 0 \"\" 0 \"\" 0"},
      // Dropping (a soulbound item is destroyed) and picking up.
      {CL_DROP, "0\x1f" "5", "SV_INVENTORY_SLOT 0 5 \"\" 0 0 0 \"\"; SV_DROPPED_ITEM 9000 960 660 plank 4 1 \"\" 1"},
      {CL_DROP, "0\x1f" "3", "SV_INVENTORY_SLOT 0 3 \"\" 0 0 0 \"\""},
      {CL_PICK_UP_DROPPED_ITEM, "610", "SV_INVENTORY_SLOT 0 3 wood 3 1 0 \"\"; SV_ITEM_RECEIVED wood \"\" 3; SV_OBJECT_REMOVED 610"},
      {CL_PICK_UP_DROPPED_ITEM, "610", "SV_NO_SUCH_OBJECT"},
      {CL_PICK_UP_DROPPED_ITEM, "9000", "SV_INVENTORY_SLOT 0 4 plank 4 1 0 \"\"; SV_ITEM_RECEIVED plank \"\" 4; SV_OBJECT_REMOVED 9000"},
      // Scrapping and repairing.
      {CL_SCRAP_ITEM, "0\x1f" "13", "SV_INVALID_ITEM"},
      {CL_SCRAP_ITEM, "0\x1f" "6", "SV_SLOT_EMPTY"},
      {CL_REPAIR_ITEM, "0\x1f" "7", "SV_INVENTORY_SLOT 0 1 stone 2 1 0 \"\"; SV_INVENTORY_SLOT 0 7 axe 1 9 0 \"\""},
      {CL_REPAIR_ITEM, "0\x1f" "7", "SV_CANT_REPAIR"},
      {CL_REPAIR_ITEM, "0\x1f" "12", "SV_CANT_REPAIR"},
      {CL_SCRAP_ITEM, "0\x1f" "7", "SV_INVENTORY_SLOT 0 7 \"\" 0 0 0 \"\""},
      // Names and gifts.
      {CL_SET_OBJECT_NAME, "601\x1f" "Hoard", "SV_OBJECT_NAME 601 Hoard"},
      {CL_CLEAR_OBJECT_NAME, "601", "SV_OBJECT_NAME_RESET 601"},
      {CL_SET_OBJECT_NAME, "603\x1f" "Shop", "SV_NO_PERMISSION"},
      {CL_GIVE_OBJECT, "603\x1f" "Nobody", "SV_NO_SUCH_USER"},
      {CL_GIVE_OBJECT, "603\x1f" "Aldric",
       "SV_OBJECT_OWNER 603 player Aldric; SV_MERCHANT_SLOT 603 0 \"\" 0 \"\" 0; SV_MERCHANT_SLOT 603 1 pelt 1 wood 4; "
       "SV_MERCHANT_SLOT 603 2 \"\" 0 \"\" 0; SV_MERCHANT_SLOT 603 3 \"\" 0 \"\" 0"},
      {CL_GIVE_OBJECT, "603\x1f" "Tester", "SV_NO_PERMISSION"},
      // Building, taking apart, demolishing.
      {CL_AUTO_CONSTRUCT, "605", "SV_INVENTORY_SLOT 0 1 stone 1 1 0 \"\"; SV_INVENTORY_SLOT 0 3 \"\" 0 0 0 \"\"; SV_CONSTRUCTION_MATERIALS 605 1 wood 5"},
      {CL_AUTO_CONSTRUCT, "605", "SV_ITEM_MISSING"},
      {CL_AUTO_CONSTRUCT, "601", "SV_MATERIAL_NOT_NEEDED"},
      {CL_DECONSTRUCT, "605", "SV_UNDER_CONSTRUCTION"},
      {CL_DECONSTRUCT, "601", "SV_OBJECT_NOT_EMPTY"},
      {CL_DECONSTRUCT, "602", "SV_NO_PERMISSION"},
      {CL_DECONSTRUCT, "608", "SV_ACTION_STARTED 1500"},
      {CL_CANCEL, "", "SV_ACTION_FINISHED"},
      {CL_CANCEL, "", ""},
      {CL_DEMOLISH, "602", "SV_NO_PERMISSION"},
      {CL_DEMOLISH, "601", "SV_OBJECT_REMOVED 601"},
      {CL_SWAP, "0\x1f" "2\x1f" "601\x1f" "0", "SV_NO_SUCH_OBJECT"},
  };
  ItemModel model = scripted();
  for (const auto &c : cases) {
    const ItemModel::Answer answer = model.answer(c.code, c.args);
    // An empty expectation means that the model must leave the request unhandled, as with a second
    // cancel when no action is left to end.
    EXPECT_EQ(answer.handled, !c.replies.empty()) << c.code << " " << c.args;
    EXPECT_EQ(describe(answer.replies), c.replies) << c.code << " " << c.args;
  }
}

// Shows what a full inventory refuses, then follows one deconstruction from its start to its end.
TEST(StandinItems, FullInventoryAndDeconstruction) {
  ItemModel model = scripted();
  // Puts a cap in each of the 15 slots, over whatever was there. This leaves no free slot and also
  // takes away the player's wood and stone.
  for (int slot = 0; slot < 15; ++slot) {
    const std::string bytes = parseScriptLine("SV_INVENTORY_SLOT 0 " + std::to_string(slot) + " leatherCap 1 8 0 \"\"").bytes;
    model.sent(bytes.substr(0, bytes.size() - 1));
  }
  EXPECT_EQ(describe(model.answer(CL_TAKE, "601\x1f" "1").replies), "SV_INVENTORY_FULL");
  // The price is 3 wood and the player has none left, so the answer names the price although there
  // is no room for the planks either.
  EXPECT_EQ(describe(model.answer(CL_TRADE, "603\x1f" "0").replies), "SV_CANT_AFFORD");
  EXPECT_EQ(describe(model.answer(CL_PICK_UP_DROPPED_ITEM, "610").replies), "SV_INVENTORY_FULL");
  // Wearing a cap still works with a full inventory, since it needs no free slot there. It also
  // empties slot 0, the only place the chest's kit can go at the end.
  EXPECT_EQ(describe(model.answer(CL_SWAP, "0\x1f" "0\x1f" "1\x1f" "0").replies),
            "SV_INVENTORY_SLOT 0 0 \"\" 0 0 0 \"\"; SV_INVENTORY_SLOT 1 0 leatherCap 1 8 0 \"\"");
  // Taking the emptied chest apart: started, then its end gives the kit.
  for (int slot : {1, 3}) {
    // The script left planks in slot 1 and pelts in slot 3. An empty item name clears a slot, and
    // a chest that still holds something cannot be taken apart.
    const std::string bytes = parseScriptLine("SV_INVENTORY_SLOT 601 " + std::to_string(slot) + " \"\" 0 0 0 \"\"").bytes;
    model.sent(bytes.substr(0, bytes.size() - 1));
  }
  // The reply only announces the time in milliseconds. The model does not wait for it:
  // finishAction() completes the action as soon as it is called, so keeping the time is up to the
  // caller.
  EXPECT_EQ(describe(model.answer(CL_DECONSTRUCT, "601").replies), "SV_ACTION_STARTED 1500");
  ASSERT_TRUE(model.actionPending());
  // The object goes before its kit arrives, and the kit comes as a slot update followed by the
  // notice of what was received.
  EXPECT_EQ(describe(model.finishAction()),
            "SV_ACTION_FINISHED; SV_OBJECT_REMOVED 601; SV_INVENTORY_SLOT 0 0 chest 1 1 0 \"\"; SV_ITEM_RECEIVED chest \"\" 1");
  EXPECT_FALSE(model.actionPending());
  EXPECT_EQ(model.object(601), nullptr);
}

// Slot numbers in script frames must not decide how much is stored. 4000000000 still fits in 32
// unsigned bits, so growing a container to hold it would ask for billions of entries.
TEST(StandinItems, ScriptSlotsStayWithinLimits) {
  ItemModel model = scripted();
  for (const char *line : {"SV_INVENTORY_SLOT 1 8 ring 1 30 0 \"\"", "SV_INVENTORY_SLOT 601 5000 wood 1 1 0 \"\"",
                           "SV_INVENTORY_SLOT 601 4000000000 wood 1 1 0 \"\"", "SV_INVENTORY_SLOT 604 5 wood 1 1 0 \"\"",
                           "SV_MERCHANT_SLOT 602 4000000000 wood 1 stone 1"}) {
    const std::string bytes = parseScriptLine(line).bytes;
    model.sent(bytes.substr(0, bytes.size() - 1));
  }
  EXPECT_EQ(model.gear().size(), ItemModel::GEAR_SLOTS);
  EXPECT_EQ(model.inventory().size(), ItemModel::INVENTORY_SLOTS);
  // The data gives a chest 8 slots, so the frames for slots 5000 and 4000000000 leave its size
  // alone. The bandit has no such type and grows with its frames.
  EXPECT_EQ(model.object(601)->container.size(), 8u);
  EXPECT_EQ(model.object(604)->container.size(), 6u);  // slot 5 of one grows it to six
  EXPECT_EQ(model.object(602)->merchant.size(), 4u);
  EXPECT_EQ(model.dropped(610)->item.quantity, 3u);
}

// Writes two small XML files, reads them as a data folder and checks the resulting rules,
// including what an item gets from its class.
TEST(StandinItems, ReadsItemsAndObjectTypesOfTheData) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "standin-item-data";
  std::filesystem::create_directories(folder);
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before readItemData() opens it.
  std::ofstream(folder / "items.xml") << R"(<items>
    <itemClass id="tool"><canBeRepaired cost="stone" tool="hammer" /><canBeScrapped /></itemClass>
    <item id="axe" name="Axe" ilvl="6" class="tool"><tag name="axe" /></item>
    <item id="ring" name="Ring" gearSlot="jewelry" ilvl="27" quality="3" bind="equip" />
  </items>)";
  std::ofstream(folder / "objects.xml") << R"(<objects>
    <objectType id="chest" deconstructs="chest" allowsCustomName="1"><container slots="8" /><material id="wood" quantity="4" /></objectType>
    <objectType id="stall" merchantSlots="4" />
  </objects>)";
  const ItemData data = readItemData(folder.string());
  // The rules are in memory by now, so the folder can go before the checks; a failing ASSERT,
  // which leaves the test at once, then leaves no files behind.
  std::filesystem::remove_all(folder);
  // An ASSERT, since the lines below would follow a null pointer if the item were not found.
  ASSERT_NE(data.item("axe"), nullptr);
  // The XML states no health, so the reader has to work out this value itself.
  EXPECT_EQ(data.item("axe")->maxHealth, 9u);
  // Repair and scrapping are written on the class "tool" only; the axe gets them through its class
  // attribute.
  EXPECT_TRUE(data.item("axe")->repairable);
  EXPECT_TRUE(data.item("axe")->scrappable);
  EXPECT_EQ(data.item("axe")->repairTool, "hammer");
  EXPECT_EQ(data.item("axe")->tags, std::vector<std::string>{"axe"});
  ASSERT_NE(data.item("ring"), nullptr);
  // The XML names the slot, and the reader turns "jewelry" into its index.
  EXPECT_EQ(data.item("ring")->gearSlot, 1);
  EXPECT_TRUE(data.item("ring")->bindsOnEquip);
  ASSERT_NE(data.objectType("chest"), nullptr);
  EXPECT_EQ(data.objectType("chest")->containerSlots, 8u);
  EXPECT_TRUE(data.objectType("chest")->allowsCustomName);
  EXPECT_EQ(data.objectType("chest")->deconstructs, "chest");
  EXPECT_EQ(data.objectType("stall")->merchantSlots, 4u);
}
