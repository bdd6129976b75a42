// The entity and movement messages through Client::handleMessages: a row
// per case, each on a fresh world, with what the frames change and what
// client.log then holds.
#include <functional>

#include "EntityWorld.h"

namespace {
using W = WorldTestAccess;

// Each row is run by FrameTable on a client freshly put through addTypes and enterWorld: before
// prepares state by direct calls or messages of its own, frames then arrives in one handleMessages
// call, check reads the world through WorldTestAccess, and client.log is compared last. Because
// the log is read after check, whatever check itself sends counts towards the expected log too.
// The tests after the table reuse the same world for sequences that also need updateEntities to
// run between or after messages.
struct FrameCase {
  std::string name;
  std::function<void(Client &)> before;  // may be empty
  std::string frames;                     // readable wire, one chunk
  std::function<void(Client &)> check;
  // The whole content of the file is compared, so an empty string claims that nothing at all was
  // logged.
  std::string log;  // client.log afterwards
};

// Looks up with find, so asking for an absent serial gives null and adds no entry to the map that
// the size checks count.
ClientObject *objectOf(Client &c, std::uint32_t serial) {
  auto it = W::objects(c).find(Serial(serial));
  return it == W::objects(c).end() ? nullptr : it->second;
}
// The player's own avatar is not in this map: "hero" has to be read through W::character.
Avatar *userOf(Client &c, const std::string &name) {
  auto it = W::otherUsers(c).find(name);
  return it == W::otherUsers(c).end() ? nullptr : it->second;
}
// Null both when serial 30 is gone and when it is not a vehicle, since dynamic_cast passes a null
// pointer through.
ClientVehicle *cart(Client &c) { return dynamic_cast<ClientVehicle *>(objectOf(c, 30)); }
// Counts the player's own avatar as well, so a world with everything else removed still gives 1.
std::size_t entityCount(Client &c) { return W::entities(c).size(); }

// The world as enterWorld leaves it: five objects' and users' worth.
constexpr std::size_t WORLD_ENTITIES = 6;  // hero, ann and four objects

// The expected values are those enterWorld and addTypes leave behind. A row using this check must
// therefore not change the world in its before step.
void expectUntouched(Client &c) {
  EXPECT_EQ(entityCount(c), WORLD_ENTITIES);
  EXPECT_EQ(W::objects(c).size(), 4u);
  EXPECT_EQ(W::otherUsers(c).size(), 1u);
  EXPECT_EQ(objectOf(c, 10)->location(), Point<double>(970, 650));
  EXPECT_EQ(objectOf(c, 10)->customName(), "");
  // 40 is the tree type's _maxHealth; no 109 has been handled yet.
  EXPECT_EQ(objectOf(c, 10)->health(), 40u);
  EXPECT_EQ(objectOf(c, 20)->level(), 1);
  EXPECT_EQ(objectOf(c, 20)->owner().kind, ClientObject::Owner::NONE);
  EXPECT_FALSE(objectOf(c, 10)->isBeingGathered());
  EXPECT_EQ(userOf(c, "ann")->location(), Point<double>(980, 630));
  EXPECT_EQ(userOf(c, "ann")->classInfo(), nullptr);
  EXPECT_EQ(cart(c)->driver(), nullptr);
  EXPECT_EQ(W::character(c).vehicle(), nullptr);
}

// A report as client.log holds it: control characters as '?'.
std::string logged(const std::string &code, const std::string &readableRest) {
  std::string line = badEnding(code, readableRest);
  // The cast matters where char is signed: a byte such as 0xC3 would be -61, less than 0x20, and
  // wrongly become '?'. The newline is added after the loop because it is a control character
  // itself (0x0A) and would be replaced.
  for (char &ch : line)
    if (static_cast<unsigned char>(ch) < 0x20) ch = '?';
  return line + "\n";
}

// Expected once for a well-formed 98 and 99 together, not once for each.
const std::string HERMES =
    "By the grace of Hermes, you shall return to this point should you ever fall in battle.\n";

// The rows are independent of each other, so their order is free and a new one can go anywhere.
std::vector<FrameCase> frameCases() {
  return {
      // Unknown serials and users: nothing changes, nothing is logged.
      {"unknown serials and users", nullptr,
       "<92|99><106|99><95|99|1|1><96|99|1|1><103|99|x><104|99><168|99|player|hero><107|99|5>"
       "<109|99|0><111|99|5><169|99><170|99><172|99|hero><173|99|hero><172|10|nobody>"
       "<173|30|nobody><117|nobody|Warrior|3><91|nobody>",
       expectUntouched, ""},

      {"92 removes a known object", nullptr, "<92|10>",
       [](Client &c) {
         EXPECT_EQ(objectOf(c, 10), nullptr);
         // The object has to leave the entity collection as well as the map by serial; checking
         // one would not show the other.
         EXPECT_EQ(entityCount(c), WORLD_ENTITIES - 1);
       },
       ""},
      {"106 removes the hovered target, hover and target first",
       [](Client &c) {
         W::mouseOverEntity(c) = objectOf(c, 20);
         c.setTarget(objectOf(c, 20), true);
       },
       "<106|20>",
       [](Client &c) {
         EXPECT_EQ(objectOf(c, 20), nullptr);
         // Hover and target hold plain pointers to the entity, so both must be null once it is
         // deleted.
         EXPECT_EQ(W::mouseOverEntity(c), nullptr);
         EXPECT_EQ(W::target(c).sprite(), nullptr);
       },
       ""},

      {"93 for the player once loaded: a glide", nullptr, "<93|hero|1000|700>",
       [](Client &c) {
         // A glide only sets the destination. The location moves in updateEntities, which this row
         // does not call, so the camera stays too: 320 - 960 = -640 and 180 - 640 = -460 keep the
         // player at (320, 180) on the screen.
         EXPECT_EQ(W::character(c).location(), Point<double>(960, 640));
         EXPECT_EQ(W::character(c).destination(), Point<double>(1000, 700));
         EXPECT_EQ(W::offset(c), Point<double>(320 - 960, 180 - 640));
       },
       ""},
      {"93 for the player before the initial data: at once",
       [](Client &c) { W::loaded(c) = false; }, "<93|hero|1000|700>",
       [](Client &c) {
         EXPECT_EQ(W::character(c).location(), Point<double>(1000, 700));
         EXPECT_EQ(W::intOffset(c), Point<int>(320 - 1000, 180 - 700));
       },
       ""},
      {"94 for the player: at once, camera, far entities culled", nullptr, "<94|hero|1600|640>",
       [](Client &c) {
         EXPECT_EQ(W::character(c).location(), Point<double>(1600, 640));
         EXPECT_EQ(W::offset(c), Point<double>(320 - 1600, 180 - 640));
         // The nearest object, the wolf at (1000, 640), is now 600 away from the player, and all
         // four go. The one log line is for ann.
         EXPECT_TRUE(W::objects(c).empty());
         EXPECT_TRUE(W::otherUsers(c).empty());
         EXPECT_EQ(entityCount(c), 1u);
       },
       "Removing other user\n"},
      {"93 creates an unknown user once, then moves it", nullptr,
       "<93|bob|990|650><93|bob|995|655>",
       [](Client &c) {
         Avatar *bob = userOf(c, "bob");
         // A failed ASSERT returns from this lambda only; FrameTable still compares the log and
         // goes on to the next row.
         ASSERT_NE(bob, nullptr);
         // The first 93 creates bob at its position; the second finds him and sets just the
         // destination, so the count rises by one and not two.
         EXPECT_EQ(bob->location(), Point<double>(990, 650));
         EXPECT_EQ(bob->destination(), Point<double>(995, 655));
         EXPECT_EQ(entityCount(c), WORLD_ENTITIES + 1);
       },
       ""},
      {"94 for another user: at once", nullptr, "<94|ann|900|600>",
       [](Client &c) { EXPECT_EQ(userOf(c, "ann")->location(), Point<double>(900, 600)); }, ""},
      {"91 takes a user away", nullptr, "<91|ann>",
       [](Client &c) {
         EXPECT_EQ(userOf(c, "ann"), nullptr);
         EXPECT_EQ(entityCount(c), WORLD_ENTITIES - 1);
       },
       ""},
      {"a position that is no number is ignored", nullptr, "<93|ann|nan|5><96|10|inf|5>",
       [](Client &c) { expectUntouched(c); }, logged("93", "|<93|ann|nan|5>") +
                                                  logged("96", "|<96|10|inf|5>")},

      {"95 glides, 96 puts", nullptr, "<95|10|980|660><96|20|1010|650>",
       [](Client &c) {
         EXPECT_EQ(objectOf(c, 10)->location(), Point<double>(970, 650));
         EXPECT_EQ(objectOf(c, 10)->destination(), Point<double>(980, 660));
         EXPECT_EQ(objectOf(c, 20)->location(), Point<double>(1010, 650));
       },
       ""},
      {"while driving 30: 95 for it does nothing, 96 moves cart and player",
       nullptr, "<172|30|hero><95|30|900|600><96|30|945|645>",
       [](Client &c) {
         EXPECT_EQ(cart(c)->location(), Point<double>(945, 645));
         // The destination follows the placement. Had the 95 been obeyed it would be (900, 600),
         // and the cart would glide away from its driver.
         EXPECT_EQ(cart(c)->destination(), Point<double>(945, 645));
         EXPECT_EQ(W::character(c).location(), Point<double>(945, 645));
       },
       ""},

      {"97, 98 and 99 store their values", nullptr, "<97|land><98|100|200><99|300|400>",
       [](Client &c) {
         EXPECT_EQ(W::allowedTerrain(c), "land");
         // 99 comes after 98, so its values are the ones left.
         EXPECT_EQ(W::respawnPoint(c), Point<double>(300, 400));
       },
       HERMES},
      {"98 and 99 store before the end check; no Hermes after a bad ending", nullptr,
       "<98|1|2|3><99|5|6|7>",
       [](Client &c) { EXPECT_EQ(W::respawnPoint(c), Point<double>(5, 6)); },
       logged("98", "|<98|1|2|3>") + logged("99", "|<99|5|6|7>")},

      {"102 of an invalid type", nullptr, "<102|50|1|1|unicorn>",
       [](Client &c) { EXPECT_EQ(objectOf(c, 50), nullptr); },
       "Received object of invalid type; ignored.\n"},
      {"102 makes each class of entity by its type", nullptr, "",
       [](Client &c) {
         // This row sends no frames of its own: it looks at what the 102 messages in enterWorld
         // made. The 8 below is the chest's _containerSlots.
         EXPECT_EQ(objectOf(c, 10)->classTag(), 'o');
         EXPECT_NE(dynamic_cast<ClientNPC *>(objectOf(c, 20)), nullptr);
         EXPECT_NE(cart(c), nullptr);
         EXPECT_EQ(objectOf(c, 40)->container().size(), 8u);
       },
       ""},
      {"102 for a known serial retypes the same entity, even to another class",
       [](Client &c) { c.setTarget(objectOf(c, 20), false); },
       "<102|20|1005|645|tree><102|10|970|650|wolf>",
       [](Client &c) {
         auto *wolf = dynamic_cast<ClientNPC *>(objectOf(c, 20));
         // The entity keeps its C++ class because it is changed in place, which keeps pointers to
         // it, such as the target, valid.
         ASSERT_NE(wolf, nullptr);  // still the NPC it was
         EXPECT_EQ(wolf->objectType()->_id, "tree");
         EXPECT_EQ(wolf->npcType(), nullptr);  // NPC fields only from an NPC kind
         EXPECT_FALSE(wolf->canBeTamed());
         // The tree's 40 replaces the wolf's 60.
         EXPECT_EQ(wolf->maxHealth(), 40u);
         EXPECT_EQ(wolf->destination(), Point<double>(1005, 645));
         // The target's name is refreshed with the type, without selecting again.
         EXPECT_EQ(W::target(c).name(), "Oak Tree");
         EXPECT_EQ(objectOf(c, 10)->classTag(), 'o');
         EXPECT_EQ(objectOf(c, 10)->objectType()->_id, "wolf");
         EXPECT_EQ(entityCount(c), WORLD_ENTITIES);
       },
       ""},

      {"103 names, 104 resets", nullptr, "<103|10|Old Oak><103|40|Hoard><104|40>",
       [](Client &c) {
         EXPECT_EQ(objectOf(c, 10)->customName(), "Old Oak");
         EXPECT_EQ(objectOf(c, 40)->customName(), "");
       },
       ""},
      {"168 owner kinds by their words", nullptr,
       "<168|10|player|hero><168|20|city|Rome><168|30|noAccess|x><168|40|Player|y>",
       [](Client &c) {
         EXPECT_EQ(objectOf(c, 10)->owner().kind, ClientObject::Owner::PLAYER);
         EXPECT_EQ(objectOf(c, 10)->owner().name, "hero");
         EXPECT_EQ(objectOf(c, 20)->owner().kind, ClientObject::Owner::CITY);
         EXPECT_EQ(objectOf(c, 30)->owner().kind, ClientObject::Owner::NO_ACCESS);
         // The words are matched by case: "Player" is not "player", so no owner is set.
         EXPECT_EQ(objectOf(c, 40)->owner().kind, ClientObject::Owner::NONE);
       },
       ""},
      {"168 with an empty word: no owner", nullptr, "<168|10|player|hero><168|10||z>",
       [](Client &c) { EXPECT_EQ(objectOf(c, 10)->owner().kind, ClientObject::Owner::NONE); }, ""},

      {"107 level, 109 health, 111 transform time, 169 and 170 gathering", nullptr,
       "<107|20|7><109|10|12><111|10|5000><169|10><169|40><170|40>",
       [](Client &c) {
         EXPECT_EQ(objectOf(c, 20)->level(), 7);
         EXPECT_EQ(objectOf(c, 10)->health(), 12u);
         EXPECT_EQ(objectOf(c, 10)->transformTimer(), 5000u);
         EXPECT_TRUE(objectOf(c, 10)->isBeingGathered());
         // 40 got 169 and then 170, which ends the gathering; 10 got only 169.
         EXPECT_FALSE(objectOf(c, 40)->isBeingGathered());
       },
       ""},
      {"109 with 0 for the aggressive target: still selected, not aggressive",
       [](Client &c) { c.setTarget(objectOf(c, 20), true); }, "<109|20|0>",
       [](Client &c) {
         // Health 0 does not remove the object, so the selection still points at a living entity
         // object in memory. Only the aggression set in the before step is dropped.
         ASSERT_EQ(W::target(c).sprite(), objectOf(c, 20));
         EXPECT_FALSE(W::target(c).isAggressive());
         EXPECT_FALSE(objectOf(c, 20)->isAlive());
       },
       ""},
      {"a bad 111 drops the rest of the chunk", nullptr, "<111|10|x><103|10|Named><107|20|9>",
       [](Client &c) {
         // Both later frames are valid, so the default name and level show that they were never
         // handled. The bad 111 leaves no log line, unlike the 93 and 96 with bad numbers.
         EXPECT_EQ(objectOf(c, 10)->customName(), "");
         EXPECT_EQ(objectOf(c, 20)->level(), 1);
       },
       ""},

      {"172 links the player and a vehicle, 173 unlinks", nullptr, "<172|30|hero>",
       [](Client &c) {
         EXPECT_EQ(cart(c)->driver(), &W::character(c));
         EXPECT_EQ(W::character(c).vehicle(), cart(c));
         // Sent from here and not in the row's frames, because the linked state has to be seen
         // before it is undone.
         c.handleMessages(wire("<173|30|hero>"));
         EXPECT_EQ(cart(c)->driver(), nullptr);
         EXPECT_EQ(W::character(c).vehicle(), nullptr);
       },
       ""},
      {"172 for an object that is no vehicle links nothing", nullptr, "<172|20|ann><172|10|hero>",
       [](Client &c) {
         // 20 is an NPC and 10 a plain object, so both riders are known and only the vehicle is
         // wrong.
         EXPECT_EQ(userOf(c, "ann")->vehicle(), nullptr);
         EXPECT_EQ(W::character(c).vehicle(), nullptr);
       },
       ""},
      {"re-mounting: the vehicle's old driver and the rider's old vehicle let go",
       [](Client &c) { c.handleMessages(wire("<102|31|930|640|cart>")); },
       "<172|30|ann><172|30|hero><172|31|hero>",
       [](Client &c) {
         auto *other = dynamic_cast<ClientVehicle *>(objectOf(c, 31));
         // Step by step: ann drives 30; hero takes 30, so ann has no vehicle; hero takes 31, so 30
         // has no driver.
         EXPECT_EQ(userOf(c, "ann")->vehicle(), nullptr);
         EXPECT_EQ(cart(c)->driver(), nullptr);
         EXPECT_EQ(other->driver(), &W::character(c));
         EXPECT_EQ(W::character(c).vehicle(), other);
       },
       ""},
      {"173 by an unknown user still empties a known vehicle",
       [](Client &c) { c.handleMessages(wire("<172|30|ann>")); }, "<173|30|nobody>",
       [](Client &c) {
         EXPECT_EQ(cart(c)->driver(), nullptr);
         // The driver is found through the vehicle and not by the name in the message, so ann is
         // let go as well.
         EXPECT_EQ(userOf(c, "ann")->vehicle(), nullptr);
       },
       ""},

      {"117 class and level; an unknown class keeps the class", nullptr,
       "<117|ann|Warrior|12><117|hero|Warrior|3><117|ann|Bard|13>",
       [](Client &c) {
         ASSERT_NE(userOf(c, "ann")->classInfo(), nullptr);
         EXPECT_EQ(userOf(c, "ann")->classInfo()->_name, "Warrior");
         // The level is taken even when the class is not: Bard is absent from the game data, yet
         // 12 becomes 13.
         EXPECT_EQ(userOf(c, "ann")->level(), 13);
         EXPECT_EQ(W::character(c).level(), 3);
       },
       ""},
  };
}

// Adds nothing to the fixture; it gives the tests their suite name.
class EntityMessagesTest : public EntityWorldFixture {};
}  // namespace

TEST_F(EntityMessagesTest, FrameTable) {
  for (const FrameCase &k : frameCases()) {
    SCOPED_TRACE(k.name);
    // Destroys the old client first. Assigning alone would build the new one while the old still
    // lived, with both using client.log.
    _client.reset();
    _client = std::make_unique<Client>();
    ClientTestAccess::connection(*_client).lastAttempt(SDL_GetTicks());
    // SetUp runs once per test, not per row, so its steps are repeated here. The types must come
    // before enterWorld, whose 102 messages would otherwise be ignored as of invalid type.
    addTypes(*_client);
    enterWorld(*_client);
    // The log must start empty for the comparison below to hold only this row's text. A failure
    // here ends the whole table.
    ASSERT_EQ(log(), "");
    ASSERT_EQ(entityCount(*_client), WORLD_ENTITIES);
    // A row without preparation holds an empty function, and calling that would throw.
    if (k.before) k.before(*_client);
    _client->handleMessages(wire(k.frames));
    k.check(*_client);
    EXPECT_EQ(log(), k.log);
  }
}

// Cases that once left a pointer to a deleted entity behind; the sanitizer
// build turns any such use into a failure.
TEST_F(EntityMessagesTest, FarPlacementThenRemovalInOneChunk) {
  handle("<96|20|5000|5000><106|20>");
  EXPECT_EQ(object(20), nullptr);
  // An update goes through the remaining entities, so a stale pointer left among them would be
  // used here.
  _client->updateEntities(0.05);
  EXPECT_EQ(W::entities(*_client).size(), WORLD_ENTITIES - 1);
}

TEST_F(EntityMessagesTest, OwnPlacementCullsAHoveredTargetThatWalkedOff) {
  W::mouseOverEntity(*_client) = object(20);
  _client->setTarget(object(20), true);
  handle("<95|20|2000|640>");
  _client->updateEntities(20.0);  // far enough in one step
  // The player already stands at (960, 640); the message is sent for the culling that comes with
  // his own placement.
  handle("<94|hero|960|640>");
  EXPECT_EQ(object(20), nullptr);
  EXPECT_EQ(W::mouseOverEntity(*_client), nullptr);
  EXPECT_EQ(W::target(*_client).sprite(), nullptr);
  _client->updateEntities(0.05);
}

TEST_F(EntityMessagesTest, CullingADriverEmptiesItsVehicle) {
  // Owning the cart keeps it in the world when ann is culled, so that its driver link can be
  // checked afterwards.
  handle("<168|30|player|hero><172|30|ann><93|ann|3000|630>");
  _client->updateEntities(40.0);
  handle("<94|hero|960|640>");
  EXPECT_EQ(user("ann"), nullptr);
  ASSERT_NE(object(30), nullptr);  // the player's own cart stays
  EXPECT_EQ(dynamic_cast<ClientVehicle *>(object(30))->driver(), nullptr);
  _client->updateEntities(0.05);
}

TEST_F(EntityMessagesTest, RemovingADrivenVehicleThenMovingItsDriver) {
  // The 93 comes after the 92 in the same chunk, so ann is moved right after her vehicle is
  // deleted and must no longer refer to it.
  handle("<172|30|ann><92|30><93|ann|990|630>");
  ASSERT_NE(user("ann"), nullptr);
  EXPECT_EQ(user("ann")->vehicle(), nullptr);
  _client->updateEntities(0.05);
  // On foot she has the default speed again, with nothing left of the cart's _speed of 1.5.
  EXPECT_DOUBLE_EQ(user("ann")->speed(), Sprite::DEFAULT_SPEED);
  // The player's own vehicle too.
  handle("<172|40|hero><102|32|950|640|cart><172|32|hero><92|32><93|hero|970|640>");
  EXPECT_EQ(hero().vehicle(), nullptr);
  _client->updateEntities(0.05);
}
