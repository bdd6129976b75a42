// What the player can do with the objects, NPCs and other players near him:
// access, clicks with the modifier keys, cursors, name suffixes, tooltips,
// taming odds, targets and the speeds of drivers.
#include <functional>

#include "EntityWorld.h"
#include "client/media/TooltipFont.h"
#include "client/media/TooltipLines.h"

namespace {
using W = WorldTestAccess;

// The connected fixture is for tests that read the client's outgoing messages through sent(); the
// other serves rules that can be read from the client's state alone.
class ObjectInteractionTest : public ConnectedWorldFixture {};
class ObjectRulesTest : public EntityWorldFixture {};
}  // namespace

TEST_F(ObjectRulesTest, AccessByOwnerCityAndUniqueness) {
  auto unique = std::make_unique<ClientObjectType>("stall");
  unique->_isPlayerUnique = true;
  // Taken before the move, which leaves unique null. The object type itself stays at the same
  // address when its ownership passes to the game data.
  const ClientObjectType *stall = unique.get();
  W::gameData(*_client).addObjectType(std::move(unique));
  ClientObject *chest = object(40);
  ClientObject uniqueObject(Serial(77), stall, {950, 650}, *_client);
  // These entries decide the unique rows. ann gets none, so the last row pairs an owner without a
  // city with a player without one: two absent cities must not count as the same city.
  W::userCities(*_client)["fellow"] = "Rome";
  W::userCities(*_client)["stranger"] = "Carthage";

  // "another player's" and "unique kind of a fellow citizen" have the same owner and the same city
  // and differ in the object alone. That makes the player-unique flag the reason why access turns
  // from false to true.
  const struct {
    const char *name;
    ClientObject *object;
    int kind;
    const char *owner;
    const char *playerCity;
    bool access;
  } cases[] = {
      {"nobody's", chest, ClientObject::Owner::NONE, "", "", true},
      {"no access, even named for the player", chest, ClientObject::Owner::NO_ACCESS, "hero", "", false},
      {"the player's", chest, ClientObject::Owner::PLAYER, "hero", "", true},
      {"another player's", chest, ClientObject::Owner::PLAYER, "fellow", "Rome", false},
      {"the player's city's", chest, ClientObject::Owner::CITY, "Rome", "Rome", true},
      {"another city's", chest, ClientObject::Owner::CITY, "Rome", "Carthage", false},
      {"a city's while the player has none", chest, ClientObject::Owner::CITY, "", "", false},
      {"unique kind of a fellow citizen", &uniqueObject, ClientObject::Owner::PLAYER, "fellow", "Rome", true},
      {"unique kind of a foreigner", &uniqueObject, ClientObject::Owner::PLAYER, "stranger", "Rome", false},
      {"unique kind, the player without a city", &uniqueObject, ClientObject::Owner::PLAYER, "ann", "", false},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    // City and owner are set anew in each row because the rows share one avatar and the same two
    // objects.
    hero().setCity(k.playerCity);
    k.object->setOwner(k.kind, k.owner);
    EXPECT_EQ(k.object->userHasAccess(), k.access);
  }
}

TEST_F(ObjectInteractionTest, ClicksByModifiersAndState) {
  _client->handleMessages(wire("<102|50|1200|640|tree><168|41|nobody|x>"));
  // The flag belongs to the object type, so it holds for all objects of that type. The tree is of
  // another type and serves as the one that cannot be repaired.
  auto chestType = const_cast<ClientObjectType *>(object(40)->objectType());
  chestType->_repairInfo.canBeRepaired = true;
  // The sent column is the exact wire text in order: a right click on the tree first selects it
  // with 35 and then gathers with 15. On a wild NPC the 33 of an attack takes the place of the 35,
  // and a click out of reach still selects before it is refused in the log.
  const struct {
    const char *name;
    std::function<void(Client &)> before;
    bool ctrl, alt, shift;
    bool right;
    std::uint32_t serial;
    std::string sent;
    std::string log;
  } cases[] = {
      {"ctrl-click tames a wild tameable NPC", nullptr, true, false, false, false, 20, "<63|20>", ""},
      {"ctrl-click: not a pet of somebody", [](Client &c) {
         c.handleMessages(wire("<168|20|player|ann>"));
       }, true, false, false, false, 20, "", ""},
      {"ctrl-click: not a dead NPC", [](Client &c) { c.handleMessages(wire("<109|20|0>")); },
       true, false, false, false, 20, "", ""},
      {"ctrl-click on an object does nothing", nullptr, true, false, false, false, 10, "", ""},
      {"alt-click repairs what can be repaired", nullptr, false, true, false, false, 40, "<61|40>", ""},
      {"alt-click on what cannot", nullptr, false, true, false, false, 10, "", ""},
      {"ctrl before alt", nullptr, true, true, false, false, 40, "", ""},
      {"left click selects", nullptr, false, false, false, false, 10, "<35|10>", ""},
      {"right click near a tree gathers", nullptr, false, false, false, true, 10, "<35|10><15|10>", ""},
      {"shift-right-click does not gather", nullptr, false, false, true, true, 10, "<35|10>", ""},
      {"right click on a wild NPC attacks it", nullptr, false, false, false, true, 20, "<33|20>", ""},
      {"right click out of reach", nullptr, false, false, false, true, 50, "<35|50>",
       "That object is too far away.\n"},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    // The client reports a target only when it changes. Without this, the right click on the tree
    // would follow the left click on the same tree and send no second <35|10>.
    _client->clearTarget();
    // Undoes what earlier rows did to the wolf: no owner again, and health back at 60 after the
    // row that killed it.
    _client->handleMessages(wire("<168|20|x|><109|20|60>"));
    if (k.before) k.before(*_client);
    // Throws away the messages of the preparation, such as the <33|0> of a cleared target. The log
    // and the action message are emptied for the same reason.
    sent();
    _folder.file("client.log", "");
    W::actionMessage(*_client).clear();
    setModifiers(k.ctrl, k.alt, k.shift);
    if (k.right)
      object(k.serial)->onRightClick();
    else
      object(k.serial)->onLeftClick();
    // Releases the keys before the checks, so that a failed expectation or the next row does not
    // run with a modifier still held.
    setModifiers(false, false, false);
    EXPECT_EQ(sent(), k.sent);
    EXPECT_EQ(readFile("client.log"), k.log);
    // The message is expected exactly when the row expects a gather frame, so the table needs no
    // column of its own for it.
    const bool gathers = k.sent.find("<15|") != std::string::npos;
    EXPECT_EQ(W::actionMessage(*_client), gathers ? "Gathering from Oak Tree" : "");
  }
}

// Follows one target through its changes. For objects 33 means an aggressive target and 35 a
// selected one; for users the same pair is 34 and 36. A frame is due when the target or its
// aggressiveness changes, and not when a click repeats both.
TEST_F(ObjectInteractionTest, TargetSendsOnlyChanges) {
  ClientObject *wolf = object(20);
  ClientObject *tree = object(10);
  _client->clearTarget();
  EXPECT_EQ(sent(), "");  // clearing without a target
  wolf->onRightClick();
  EXPECT_EQ(sent(), "<33|20>");
  wolf->onLeftClick();  // the aggressive target becomes a selected one
  EXPECT_EQ(sent(), "<35|20>");
  wolf->onLeftClick();
  EXPECT_EQ(sent(), "");
  // The player's own tree cannot be attacked, so even a right click only selects it. Shift keeps
  // that click from gathering, which would add a <15|10> to the text compared.
  tree->setOwner(ClientObject::Owner::PLAYER, "hero");
  setModifiers(false, false, true);
  tree->onRightClick();  // cannot be attacked: selected
  EXPECT_EQ(sent(), "<35|10>");
  EXPECT_FALSE(W::target(*_client).isAggressive());
  _client->clearTarget();
  // Clearing is sent as 33 with serial 0, even though the target being dropped had been selected
  // with 35.
  EXPECT_EQ(sent(), "<33|0>");
  Avatar *ann = user("ann");
  ann->onRightClick();  // not at war: selected
  EXPECT_EQ(sent(), "<36|ann>");
  // The target stays ann and only the war is new. The second right click must still send a frame,
  // because it turns a selected target into an aggressive one.
  W::warsAgainstUsers(*_client).add("ann");
  ann->onRightClick();
  EXPECT_EQ(sent(), "<34|ann>");
}

TEST_F(ObjectRulesTest, CursorsByModifiersAndState) {
  // SDL_GetKeyboardState returns a pointer to SDL's own key array, which stays valid while the
  // program runs. Writing to it makes a key look held without an event, so the keys have to be
  // reset before other expectations.
  auto set = [](bool alt, bool shift) {
    auto *keys = const_cast<Uint8 *>(SDL_GetKeyboardState(nullptr));
    keys[SDL_SCANCODE_LALT] = alt;
    keys[SDL_SCANCODE_RSHIFT] = shift;
  };
  // Object 60 is a tree that nobody may use. A tree would otherwise show the gathering cursor, so
  // its row proves that access is asked first.
  _client->handleMessages(wire("<102|60|960|650|tree><168|60|noAccess|>"));
  const struct {
    const char *name;
    std::uint32_t serial;
    bool alt, shift;
    const Texture *cursor;
  } cases[] = {
      {"alt: repair", 10, true, false, &Client::_cursorRepair},
      {"attackable NPC", 20, false, false, &Client::_cursorAttack},
      {"gatherable", 10, false, false, &Client::_cursorGather},
      {"gatherable with shift", 10, false, true, &Client::_cursorNormal},
      {"vehicle", 30, false, false, &Client::_cursorVehicle},
      {"container", 40, false, false, &Client::_cursorContainer},
      {"no access", 60, false, false, &Client::_cursorNormal},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    set(k.alt, k.shift);
    // Compares addresses: cursor() must return the client's shared texture itself, not one that
    // merely looks the same.
    EXPECT_EQ(&object(k.serial)->cursor(), k.cursor);
  }
  set(false, false);
  W::warsAgainstUsers(*_client).add("ann");
  EXPECT_EQ(&user("ann")->cursor(), &Client::_cursorAttack);
  EXPECT_EQ(&hero().cursor(), &Client::_cursorNormal);
}

TEST_F(ObjectRulesTest, BrokenToolsAndTransformSuffix) {
  ClientObject *tree = object(10);  // a kind with tags: a tool
  // The limit is tested from both sides: with 101 health the tool still works, with exactly 100 it
  // is already broken.
  _client->handleMessages(wire("<109|10|101>"));
  EXPECT_EQ(tree->nameSuffix(), "");
  _client->handleMessages(wire("<109|10|100>"));
  EXPECT_EQ(tree->nameSuffix(), " (broken)");
  EXPECT_EQ(object(40)->nameSuffix(), "");  // no tags
  // The time is in milliseconds: 65000 is 65 seconds, shown as 1m 5s.
  _client->handleMessages(wire("<111|40|65000>"));
  EXPECT_EQ(object(40)->nameSuffix(), " (1m 5s remaining)");
}

// The chance rises in a straight line from 0 at half health to 100 at none. With a maximum of 60,
// health 15 gives (30 - 15) / 30 = 50%. At 36 the same sum would be -20%, so the result must stop
// at 0.
TEST_F(ObjectRulesTest, TamingOdds) {
  const struct {
    std::uint32_t health;
    int percent;
  } cases[] = {{60, 0}, {36, 0}, {30, 0}, {15, 50}, {0, 100}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.health);
    EXPECT_EQ(ClientNPC::tamingChancePercent(k.health, 60), k.percent);
  }
  EXPECT_EQ(ClientNPC::tamingChancePercent(0, 0), 100);  // no division by zero
}

TEST_F(ObjectRulesTest, TooltipLines) {
  openTooltipFont();
  // Health 15 is the row of TamingOdds that yields 50%, the figure expected in the tooltip.
  _client->handleMessages(wire("<109|20|15>"));
  expectTooltipLines(object(20)->tooltip(), {{"Grey Wolf", &Color::TOOLTIP_TITLE},
                                             TOOLTIP_GAP,
                                             {"Level 1", &Color::TOOLTIP_TEXT},
                                             TOOLTIP_GAP,
                                             {"Can be tamed into a pet:", &Color::TOOLTIP_TEXT},
                                             {"50% chance to succeed", &Color::TOOLTIP_TEXT},
                                             {"Ctrl-click to attempt", &Color::TOOLTIP_HINT},
                                             TOOLTIP_GAP,
                                             {"Right-click to attack", &Color::TOOLTIP_HINT}});
  // The server's change drops the cached lines.
  _client->handleMessages(wire("<168|20|player|hero>"));
  expectTooltipLines(object(20)->tooltip(), {{"Grey Wolf", &Color::TOOLTIP_TITLE},
                                             TOOLTIP_GAP,
                                             {"Level 1", &Color::TOOLTIP_TEXT},
                                             TOOLTIP_GAP,
                                             {"Owned by you", &Color::TOOLTIP_TEXT}});
  // Death changes the title only; the owner's line stays. For an object that is not an NPC, the
  // chest further down, the same state reads "ruins" instead of "corpse".
  _client->handleMessages(wire("<109|20|0>"));
  expectTooltipLines(object(20)->tooltip(), {{"Grey Wolf (corpse)", &Color::TOOLTIP_TITLE},
                                             TOOLTIP_GAP,
                                             {"Level 1", &Color::TOOLTIP_TEXT},
                                             TOOLTIP_GAP,
                                             {"Owned by you", &Color::TOOLTIP_TEXT}});
  // The 150% is the factor 1.5 that DrivingSpeeds checks on the same cart.
  expectTooltipLines(object(30)->tooltip(), {{"Hand Cart", &Color::TOOLTIP_TITLE},
                                             TOOLTIP_GAP,
                                             {"Vehicle (150% speed)", &Color::TOOLTIP_TEXT},
                                             TOOLTIP_GAP,
                                             {"Right-click to interact", &Color::TOOLTIP_HINT}});
  // A chest owned by another player gives no access, so nothing but the title and the owner is
  // left and no hint to interact is shown.
  _client->handleMessages(wire("<168|40|player|ann>"));
  expectTooltipLines(object(40)->tooltip(), {{"Wooden Chest", &Color::TOOLTIP_TITLE},
                                             TOOLTIP_GAP,
                                             {"Owned by ann", &Color::TOOLTIP_TEXT}});
  _client->handleMessages(wire("<109|40|0>"));
  expectTooltipLines(object(40)->tooltip(), {{"Wooden Chest (ruins)", &Color::TOOLTIP_TITLE},
                                             TOOLTIP_GAP,
                                             {"Owned by ann", &Color::TOOLTIP_TEXT}});

  auto *keys = const_cast<Uint8 *>(SDL_GetKeyboardState(nullptr));
  keys[SDL_SCANCODE_LALT] = 1;
  // Held Alt shows the repair tooltip in place of the object's.
  const Tooltip *repair = &object(10)->tooltip();
  keys[SDL_SCANCODE_LALT] = 0;
  EXPECT_NE(repair, &object(10)->tooltip());
  keys[SDL_SCANCODE_LALT] = 1;
  EXPECT_EQ(repair, &object(10)->tooltip());
  keys[SDL_SCANCODE_LALT] = 0;

  // Avatars: level and class, or "Unknown" before the class is known.
  expectTooltipLines(user("ann")->tooltip(), {{"ann", &Color::TOOLTIP_TITLE},
                                              TOOLTIP_GAP,
                                              {"Unknown", &Color::TOOLTIP_TEXT}});
  // The frame gives the class before the level, the tooltip the level before the class.
  _client->handleMessages(wire("<117|ann|Warrior|12>"));
  expectTooltipLines(user("ann")->tooltip(), {{"ann", &Color::TOOLTIP_TITLE},
                                              TOOLTIP_GAP,
                                              {"Level 12 Warrior", &Color::TOOLTIP_TEXT}});
}

// The player moves at the speed in his stats, 100 here, while other users and a cart without a
// driver are taken at 80. The vehicle multiplies its driver's speed by 1.5, giving 150 for the
// player and 120 for ann.
TEST_F(ObjectRulesTest, DrivingSpeeds) {
  W::stats(*_client).speed = 100;
  auto *cart = dynamic_cast<ClientVehicle *>(object(30));
  EXPECT_DOUBLE_EQ(cart->speed(), 80 * 1.5);
  EXPECT_DOUBLE_EQ(hero().speed(), 100);
  EXPECT_DOUBLE_EQ(user("ann")->speed(), 80);
  _client->handleMessages(wire("<172|30|hero>"));
  EXPECT_DOUBLE_EQ(hero().speed(), 100 * 1.5);
  // Handing the cart to ann must also take it from the player: his speed falls back to 100 without
  // a frame that tells him to get off.
  _client->handleMessages(wire("<172|30|ann>"));
  EXPECT_DOUBLE_EQ(hero().speed(), 100);
  EXPECT_DOUBLE_EQ(user("ann")->speed(), 80 * 1.5);

  // The player's vehicle goes where he goes.
  _client->handleMessages(wire("<172|30|hero>"));
  hero().setDestination({1000, 640});
  EXPECT_EQ(cart->destination(), Point<double>(1000, 640));
  // The locations are compared exactly after one step, so the cart may not trail its driver even
  // by part of a pixel.
  _client->updateEntities(0.1);
  EXPECT_EQ(cart->location(), hero().location());
}

TEST_F(ObjectRulesTest, GatherSoundTimerNeverGoesBelowZero) {
  ClientObject *tree = object(10);
  SoundProfile noPeriod("chop");  // a period of 0 counts as 1000 ms
  const_cast<ClientObjectType *>(tree->objectType())->setSounds(&noPeriod);
  // Frame 169 marks the tree as being gathered and 170 ends that; the timer runs only in between.
  _client->handleMessages(wire("<169|10>"));
  // Deltas are seconds and the timer is in milliseconds, and the steps build on one another: 1000
  // - 300 = 700, 700 - 500 = 200, 200 - 2000 stops at 0, then a new period gives 1000 - 100 = 900.
  const struct {
    double delta;
    std::int32_t timer;
  } steps[] = {{0.3, 700},   // plays at once, the next in a period less this frame
               {0.5, 200},
               {2.0, 0},     // a long frame overshoots: the timer stops at 0
               {0.1, 900}};  // and the next frame plays again
  for (const auto &step : steps) {
    SCOPED_TRACE(step.delta);
    tree->update(step.delta);
    EXPECT_EQ(tree->gatherSoundTimer(), step.timer);
  }
  _client->handleMessages(wire("<170|10>"));
  tree->update(0.1);
  EXPECT_EQ(tree->gatherSoundTimer(), 900);  // no longer gathered: no count-down
}

// An empty slot falls back to the avatar's profile, but a worn item is asked for its own, even if
// it has none. Attack looks at the weapon and defence at the slot that was hit.
TEST_F(ObjectRulesTest, AvatarSoundsFromWeaponArmourOrTheAvatarProfile) {
  SoundProfile avatar("avatar"), sword("sword");
  WorldTestAccess::avatarSounds(*_client) = &avatar;
  Avatar &me = hero();
  EXPECT_EQ(me.attackSounds(), &avatar);  // no weapon
  ClientItem silent, loud;
  loud.setSounds(&sword);
  me.setGear(Item::WEAPON, &silent);
  EXPECT_EQ(me.attackSounds(), nullptr);  // a weapon without a profile is silent
  me.setGear(Item::WEAPON, &loud);
  EXPECT_EQ(me.attackSounds(), &sword);
  // The head is still bare, so the sword's profile must not be used for a hit there.
  EXPECT_EQ(me.defendSounds(Item::HEAD), &avatar);
  me.setGear(Item::HEAD, &loud);
  EXPECT_EQ(me.defendSounds(Item::HEAD), &sword);
  me.setGear(Item::HEAD, nullptr);
  EXPECT_EQ(me.defendSounds(Item::HEAD), &avatar);
  // The items and profiles are locals, while the fixture's client outlives the test body. The
  // pointers to them are cleared before they go out of scope.
  me.setGear(Item::WEAPON, nullptr);
  WorldTestAccess::avatarSounds(*_client) = nullptr;
}

// An enemy's object beyond hand's reach is still within a bow's: the reach
// is the weapon's once the object can be attacked.
TEST_F(ObjectInteractionTest, AWeaponReachesAnAttackableObject) {
  _client->handleMessages(wire("<102|70|1010|640|chest><168|70|player|ann>"));
  W::warsAgainstUsers(*_client).add("ann");
  ClientObject *far = object(70);
  // Both the owner and the war are needed for this: the chest belongs to ann, and the player is at
  // war with her. If it could not be attacked, the weapon's range would not count and the rest
  // would prove nothing.
  ASSERT_TRUE(far->canBeAttacked());
  sent();
  // The target is set and sent even though the chest is out of reach; only the action is refused.
  far->onRightClick();  // 42 px away, bare-handed
  EXPECT_EQ(sent(), "<33|70>");
  EXPECT_EQ(readFile("client.log"), "That object is too far away.\n");

  ClientItem bow;
  bow._gearSlot = Item::WEAPON;
  // 10 * 7 = 70 px, more than the 42 px to the chest.
  bow._weaponRange = 10 * 7;
  hero().setGear(Item::WEAPON, &bow);
  _folder.file("client.log", "");
  far->onRightClick();  // the same target again: nothing new to tell the server
  EXPECT_EQ(sent(), "");
  EXPECT_EQ(readFile("client.log"), "");
  // bow is a local, so the avatar must let go of it before the test ends.
  hero().setGear(Item::WEAPON, nullptr);
}
