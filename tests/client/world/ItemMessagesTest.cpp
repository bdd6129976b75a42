// The item, container, merchant, crafting and construction messages through
// Client::handleMessages: a row per case, each on a fresh world, with what
// the frames change and what client.log then holds.
#include <functional>

#include "ItemWorld.h"
#include "client/world/Particle.h"

namespace {
using W = WorldTestAccess;

// One row of FrameTable. before runs on the fresh world, frames then goes in as a single
// handleMessages call, and check looks at the client before log is compared with the whole of
// client.log. An empty log is therefore a claim too: the frames must report nothing.
struct FrameCase {
  std::string name;
  std::function<void(Client &)> before;  // may be empty
  std::string frames;                     // readable wire, one chunk
  std::function<void(Client &)> check;
  std::string log;  // client.log afterwards
};

// Looks up with find, so asking for a serial that is not there inserts nothing and gives nullptr.
// Rows use that to show that a frame created no object; rows that dereference the result rely on
// the serial being set up beforehand.
ClientObject *objectOf(Client &c, std::uint32_t serial) {
  auto it = W::objects(c).find(Serial(serial));
  return it == W::objects(c).end() ? nullptr : it->second;
}
Avatar *userOf(Client &c, const std::string &name) {
  auto it = W::otherUsers(c).find(name);
  return it == W::otherUsers(c).end() ? nullptr : it->second;
}
const ClientItem *itemOf(Client &c, const std::string &id) { return c.findItem(id); }
const ItemSlot &inventorySlot(Client &c, std::size_t i) { return W::inventory(c)[i]; }
// Entities of several kinds share one container of sprites, so a particle is recognised by its
// dynamic type.
std::size_t particles(Client &c) {
  std::size_t n = 0;
  for (const Sprite *s : W::entities(c))
    if (dynamic_cast<const Particle *>(s)) ++n;
  return n;
}

// The log line expected for a frame that could not be read to its end: the text of badEnding for
// the message code and the readable rest, with control bytes shown as question marks, plus the
// newline that ends a log entry.
std::string logged(const std::string &code, const std::string &readableRest) {
  std::string line = badEnding(code, readableRest);
  // The cast matters where char is signed: without it a byte from 0x80 upwards would be negative,
  // compare below 0x20 and be replaced as well.
  for (char &ch : line)
    if (static_cast<unsigned char>(ch) < 0x20) ch = '?';
  return line + "\n";
}

// Compares a whole slot: first holds the item with its health, soulbound flag and suffix, second
// the quantity. Because the last three default to 0, false and empty, expectSlot(slot, nullptr, 0)
// also demands that an emptied slot keeps no health, binding or suffix of its former item.
void expectSlot(const ItemSlot &slot, const ClientItem *item, std::uint32_t quantity,
                std::uint32_t health = 0, bool soulbound = false, const std::string &suffix = "") {
  EXPECT_EQ(slot.first.item, item);
  EXPECT_EQ(slot.second, quantity);
  EXPECT_EQ(slot.first.health, health);
  EXPECT_EQ(slot.first.soulbound, soulbound);
  EXPECT_EQ(slot.first.suffix, suffix);
}

// Frame 100 carries the holder, the slot, the item id, the quantity, the health, the soulbound
// flag and the suffix. Holder 0 is the inventory, 1 the worn gear, and the other values used here
// are object serials. So <100|0|2|wood|3|7|0|> puts 3 wood with health 7 into inventory slot 2.
std::vector<FrameCase> frameCases() {
  return {
      // Inventory and gear.
      {"100 fills an inventory slot", nullptr, "<100|0|2|wood|3|7|0|>",
       [](Client &c) { expectSlot(inventorySlot(c, 2), itemOf(c, "wood"), 3, 7); }, ""},
      {"100 with a soulbound suffixed ring", nullptr, "<100|0|4|ring|1|10|1|owl>",
       [](Client &c) { expectSlot(inventorySlot(c, 4), itemOf(c, "ring"), 1, 10, true, "owl"); }, ""},
      {"100 of an unknown item is reported and writes nothing", nullptr, "<100|0|1|nosuch|1|0|0|>",
       [](Client &c) { expectSlot(inventorySlot(c, 1), nullptr, 0); },
       "Unknown inventory item \"nosuch\"announced; ignored.\n"},
      {"100 with quantity 0 empties the slot, even for an unknown id", nullptr,
       "<100|0|2|wood|3|0|0|><100|0|2|nosuch|0|0|0|>",
       [](Client &c) { expectSlot(inventorySlot(c, 2), nullptr, 0); }, ""},
      {"100 past the inventory (15) or the gear (8) writes nothing", nullptr,
       "<100|0|15|wood|1|0|0|><100|0|4000000000|wood|1|0|0|><100|1|8|sword|1|0|0|>",
       [](Client &c) {
         // The slots tried are the first index past the end and 4000000000, which is above the
         // signed 32-bit maximum of 2147483647 and would turn negative in an int. An unchanged
         // size shows that the inventory, unlike an object's container, does not grow to fit.
         EXPECT_EQ(W::inventory(c).size(), Client::INVENTORY_SIZE);
         for (const ItemSlot &slot : W::inventory(c)) EXPECT_EQ(slot.second, 0u);
         for (const ItemSlot &slot : W::character(c).gear()) EXPECT_EQ(slot.second, 0u);
       },
       ""},
      {"100 for the gear puts it on the own avatar", nullptr, "<100|1|6|sword|1|50|1|>",
       [](Client &c) {
         // The row depends on slot 6 of the frame being Item::WEAPON; gear is addressed on the
         // wire by the same index as in the enum.
         expectSlot(W::character(c).gear()[Item::WEAPON], itemOf(c, "sword"), 1, 50, true);
         EXPECT_EQ(W::character(c).gearItem(Item::WEAPON), itemOf(c, "sword"));
       },
       ""},

      // Containers of objects.
      {"100 for slot 5 of a container of 3 grows it to 6", nullptr, "<100|50|5|stone|2|0|0|>",
       [](Client &c) {
         // Slot 5 needs size 5 + 1 = 6, and the slots passed over on the way must be empty. The
         // size is asserted first because box[5] would otherwise read past the end.
         const auto &box = objectOf(c, 50)->container();
         ASSERT_EQ(box.size(), 6u);
         for (std::size_t i = 0; i < 5; ++i) expectSlot(box[i], nullptr, 0);
         expectSlot(box[5], itemOf(c, "stone"), 2);
       },
       ""},
      {"a container grows below 1000 slots only", nullptr,
       "<100|50|999|stone|1|0|0|><100|50|1000|stone|1|0|0|><100|40|4000000000|wood|1|0|0|>",
       [](Client &c) {
         // Index 999 is the last one accepted and makes the size exactly 1000. Index 1000 and the
         // huge one are refused with one log line apiece, and the chest keeps its 8 slots.
         EXPECT_EQ(objectOf(c, 50)->container().size(), 1000u);
         EXPECT_EQ(objectOf(c, 40)->container().size(), 8u);
       },
       "Received invalid container slot.\nReceived invalid container slot.\n"},
      {"100 for an unknown serial does nothing", nullptr, "<100|99|0|wood|1|0|0|>",
       [](Client &c) { EXPECT_EQ(objectOf(c, 99), nullptr); }, ""},
      {"a live chest keeps the soulbound flag and is no loot", nullptr, "<100|40|0|ring|1|5|1|>",
       [](Client &c) {
         // The counterpart of the corpse row below: the same ring with the same flag 1, but the
         // holder is alive, so the flag stays and the content is not loot.
         expectSlot(objectOf(c, 40)->container()[0], itemOf(c, "ring"), 1, 5, true);
         EXPECT_FALSE(objectOf(c, 40)->isLootable());
       },
       ""},
      {"a corpse's first item makes it loot, not soulbound", nullptr,
       "<109|20|0><100|20|0|ring|1|5|1|>",
       [](Client &c) {
         // Frame 109 with health 0 makes the wolf a corpse before the item arrives. The frame says
         // soulbound 1, yet the stored item must say false.
         ClientObject *wolf = objectOf(c, 20);
         ASSERT_EQ(wolf->container().size(), 1u);
         expectSlot(wolf->container()[0], itemOf(c, "ring"), 1, 5, false);
         EXPECT_TRUE(wolf->isLootable());
       },
       ""},
      {"emptying a corpse's slot that held nothing else makes no loot", nullptr,
       "<109|20|0><100|20|0|ring|0|5|1|>",
       [](Client &c) { EXPECT_FALSE(objectOf(c, 20)->isLootable()); }, ""},

      // Items received.
      {"101 with quantity 3", nullptr, "<101|wood||3>",
       [](Client &c) { EXPECT_EQ(particles(c), 1u); }, "Received 3x Wood\n"},
      {"101 with quantity 1 and a suffix", nullptr, "<101|ring|Owl|1>",
       [](Client &c) { EXPECT_EQ(particles(c), 1u); }, "Received Iron Ring\n"},
      {"101 of an unknown item does nothing", nullptr, "<101|nosuch||1>",
       [](Client &c) { EXPECT_EQ(particles(c), 0u); }, ""},

      // Merchant slots.
      {"108 stores a complete slot", nullptr, "<108|603|1|wood|5|stone|2>",
       [](Client &c) {
         // The fields after the serial and the slot are the ware with its quantity, then the price
         // item with its quantity: 5 wood are offered for 2 stone.
         const MerchantSlot &slot = objectOf(c, 603)->merchantSlots()[1];
         EXPECT_EQ(slot.ware, itemOf(c, "wood"));
         EXPECT_EQ(slot.wareQuantity, 5u);
         EXPECT_EQ(slot.price, itemOf(c, "stone"));
         EXPECT_EQ(slot.priceQuantity, 2u);
       },
       ""},
      {"108 with an empty id empties the slot", nullptr,
       "<108|603|0|wood|5|stone|2><108|603|0||0|stone|2>",
       [](Client &c) { EXPECT_EQ(objectOf(c, 603)->merchantSlots()[0].ware, nullptr); }, ""},
      {"108 past the slots, of an unknown item, of an unknown serial", nullptr,
       "<108|603|2|wood|1|stone|1><108|603|0|nosuch|1|stone|1><108|99|0|wood|1|stone|1>",
       [](Client &c) { EXPECT_EQ(objectOf(c, 603)->merchantSlots()[0].ware, nullptr); },
       "Received invalid merchant slot.\nReceived merchant slot describing invalid item\n"},
      {"108 checks the object's own list after a retyping to more slots", nullptr,
       "<102|40|950|660|stall><108|40|0|wood|1|stone|1>",
       [](Client &c) { EXPECT_TRUE(objectOf(c, 40)->merchantSlots().empty()); },
       "Received invalid merchant slot.\n"},

      // Gear of other users.
      {"118 dresses another user and undresses again", nullptr,
       "<118|ann|0|cap|10><118|ann|6|sword|30><118|ann|0||0>",
       [](Client &c) {
         // The third frame has an empty id and clears the head slot alone, so the sword from the
         // second frame must still be there. Frame 118 carries no quantity; a worn item counts as
         // 1, and the 30 is its health.
         EXPECT_EQ(userOf(c, "ann")->gearItem(Item::HEAD), nullptr);
         expectSlot(userOf(c, "ann")->gear()[Item::WEAPON], itemOf(c, "sword"), 1, 30);
       },
       ""},
      {"118 for the player, an unknown user or a slot past the gear changes nothing", nullptr,
       "<118|hero|0|cap|10><118|nobody|0|cap|10><118|ann|8|cap|1><118|ann|4000000000|cap|1>",
       [](Client &c) {
         // The player's own gear arrives through frame 100 with holder 1, so a 118 that names him
         // must leave his avatar alone.
         EXPECT_EQ(W::character(c).gearItem(Item::HEAD), nullptr);
         for (const ItemSlot &slot : userOf(c, "ann")->gear()) EXPECT_EQ(slot.second, 0u);
       },
       ""},
      {"118 of an unknown or a non-gear item is reported", nullptr,
       "<118|ann|1|nosuch|1><118|ann|1|wood|1>",
       [](Client &c) { EXPECT_EQ(userOf(c, "ann")->gear()[1].second, 0u); },
       "Unknown gear received (nosuch).  Ignoring.\n"
       "Gear info received for a non-gear item.  Ignoring.\n"},

      // Actions and crafting.
      {"112 starts the cast bar, 113 ends it", nullptr, "<112|3000>",
       [](Client &c) {
         // The 113 is sent from inside the check so that the running bar can be seen first. Put in
         // the same chunk as the 112, it would leave only the final length of 0 to look at.
         EXPECT_EQ(W::actionLength(c), 3000u);
         EXPECT_EQ(W::actionTimer(c), 0u);
         c.handleMessages(wire("<113>"));
         EXPECT_EQ(W::actionLength(c), 0u);
       },
       ""},
      {"114 sets a known recipe, keeps it for an unknown one, 115 clears", nullptr,
       "<114|ann|plank><114|ann|nosuch><114|hero|plank><114|nobody|plank>",
       [](Client &c) {
         // The second frame names a recipe that is not in the data and must not wipe out plank.
         // The assertion guards the dereference on the next line.
         ASSERT_NE(userOf(c, "ann")->craftingRecipe(), nullptr);
         EXPECT_EQ(userOf(c, "ann")->craftingRecipe()->id(), "plank");
         EXPECT_NE(W::character(c).craftingRecipe(), nullptr);
         c.handleMessages(wire("<115|ann>"));
         EXPECT_EQ(userOf(c, "ann")->craftingRecipe(), nullptr);
       },
       ""},

      // Recipes and constructions.
      {"119 twice: both lists are known", nullptr, "<119|2|plank|arrow><119|1|bow>",
       [](Client &c) {
         // The second 119 adds to the first list instead of replacing it. The ids are held in a
         // sorted set, so the order in which they arrive does not matter.
         EXPECT_EQ(W::knownRecipes(c), (std::set<std::string>{"arrow", "bow", "plank"}));
       },
       ""},
      {"120 adds and announces a recipe of the data", nullptr, "<120|2|plank|nosuch>",
       [](Client &c) { EXPECT_EQ(W::knownRecipes(c), (std::set<std::string>{"nosuch", "plank"})); },
       "You have learned how to craft a new recipe: Plank\n"},
      {"121 replaces, 122 adds and announces", nullptr, "<122|1|box><121|2|tree|cart><122|1|chest>",
       [](Client &c) {
         // The 121 in the middle drops the box learned just before, and the last 122 adds the
         // chest to tree and cart. The log still names the box, since it was announced before
         // being replaced, while tree and cart are taken over without a line.
         EXPECT_EQ(W::knownConstructions(c), (std::set<std::string>{"cart", "chest", "tree"}));
       },
       "You have learned how to construct a new object: Small Box\n"
       "You have learned how to construct a new object: Wooden Chest\n"},
      {"a list cut short keeps the ids read before it and is reported", nullptr, "<119|3|plank|bow>",
       [](Client &c) { EXPECT_EQ(W::knownRecipes(c), (std::set<std::string>{"plank"})); },
       logged("119", "|<119|3|plank|bow>")},

      // Construction materials.
      {"174 sets the materials still needed", nullptr, "<174|40|2|wood|5|stone|3>",
       [](Client &c) {
         // The 2 after the serial counts pairs of id and quantity, not single fields.
         ClientObject *chest = objectOf(c, 40);
         EXPECT_TRUE(chest->isUnderConstruction());
         EXPECT_EQ(chest->materialsNeeded().quantity(itemOf(c, "wood")), 5u);
         EXPECT_EQ(chest->materialsNeeded().quantity(itemOf(c, "stone")), 3u);
       },
       ""},
      {"174 for an unknown serial reads and discards its list", nullptr,
       "<174|99|2|wood|5|nosuch|3>", [](Client &c) { EXPECT_EQ(objectOf(c, 99), nullptr); }, ""},
      {"174 stops at an unknown item, keeps what came before", nullptr,
       "<174|40|3|wood|5|nosuch|3|stone|1>",
       [](Client &c) {
         // Reading ends at the second of three pairs, so wood is stored and stone stays at 0. The
         // rest of the frame is left unread, which is why a second log line about the frame
         // follows the one about the material.
         ClientObject *chest = objectOf(c, 40);
         EXPECT_EQ(chest->materialsNeeded().quantity(itemOf(c, "wood")), 5u);
         EXPECT_EQ(chest->materialsNeeded().quantity(itemOf(c, "stone")), 0u);
       },
       "Received invalid construction-material info.\n" +
           logged("174", "|<174|40|3|wood|5|nosuch|3|stone|1>")},
  };
}

class ItemMessagesTest : public ItemWorldFixture {};
}  // namespace

// Runs the whole table in one test body. The client is rebuilt for each row because frames leave
// items, recipes and owners behind that would change the result of the next one.
TEST_F(ItemMessagesTest, FrameTable) {
  for (const FrameCase &k : frameCases()) {
    SCOPED_TRACE(k.name);
    // Destroys the old client before the new one is constructed. Assigning the new one directly
    // would let both exist at once for a moment.
    _client.reset();
    _client = std::make_unique<Client>();
    ClientTestAccess::connection(*_client).lastAttempt(SDL_GetTicks());
    addTypes(*_client);
    enterWorld(*_client);
    // These two steps repeat what the fixture's SetUp did to the client that was just discarded.
    // The item and object types have to exist before the frames that place a box and a stall.
    itemworld::addItems(*_client);
    itemworld::enterItemWorld(*_client);
    // The log is compared whole at the end of the row, so a line left by the setup would be blamed
    // on the frames. A failure here leaves the whole test, whereas an ASSERT inside a check leaves
    // only that check.
    ASSERT_EQ(log(), "");
    // Rows pass nullptr for no preparation, which makes an empty std::function; calling one throws
    // std::bad_function_call.
    if (k.before) k.before(*_client);
    _client->handleMessages(wire(k.frames));
    k.check(*_client);
    EXPECT_EQ(log(), k.log);
  }
}

// The floating text of a received item is the particle's picture: the
// text's width plus a pixel of outline on each side, centred on the point.
TEST_F(ItemMessagesTest, ReceivedItemFloatsItsText) {
  handle("<101|wood||3>");
  const Particle *text = nullptr;
  for (const Sprite *s : W::entities(*_client))
    if (auto *p = dynamic_cast<const Particle *>(s)) text = p;
  ASSERT_NE(text, nullptr);
  // The reference is the same text drawn without an outline. The floating text reads "+3 Wood",
  // unlike the log line "Received 3x Wood" for the same frame.
  const Texture plain(Client::_defaultFont, "+3 Wood", Color::QUALITY_COMMON);
  EXPECT_EQ(text->image().width(), plain.width() + 2);
  EXPECT_EQ(text->image().height(), plain.height() + 2);
  // The rectangle is relative to the particle's point, so half the outlined width lies to its
  // left: a plain width of 40 gives a picture of 42 and an x of -21.
  EXPECT_EQ(text->_drawRect.x, -(plain.width() + 2) / 2);
}
