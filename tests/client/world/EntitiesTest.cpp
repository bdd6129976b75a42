#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "TerrainList.h"
#include "XmlReader.h"
#include "client/data/ClientObjectType.h"
#include "client/ui/Window.h"
#include "client/world/ClientObject.h"
#include "client/core/ClientTestAccess.h"
#include "client/world/WorldTestAccess.h"

namespace {
using W = WorldTestAccess;

class EntitiesTest : public OneClientFixture {
 protected:
  void TearDown() override {
    OneClientFixture::TearDown();
    clearTerrainLists();
  }

  ClientObject *addObject(std::uint32_t serial, const ClientObjectType &type, Point<double> at) {
    auto *object = new ClientObject(Serial(serial), &type, at, *_client);
    _client->addEntity(object);
    W::objects(*_client)[object->serial()] = object;
    return object;
  }
  Avatar *addUser(const std::string &name, Point<double> at) {
    auto *avatar = new Avatar(name, at, *_client);
    _client->addEntity(avatar);
    W::otherUsers(*_client)[name] = avatar;
    return avatar;
  }
  bool inEntities(const Sprite *sprite) {
    const SpriteSet &set = W::entities(*_client);
    return std::find(set.begin(), set.end(), sprite) != set.end();
  }

};

// The order the set must show after an update pass: bottom, then address.
std::vector<const Sprite *> expectedOrder(const SpriteSet &set) {
  std::vector<const Sprite *> sprites(set.begin(), set.end());
  std::sort(sprites.begin(), sprites.end(), [](const Sprite *a, const Sprite *b) {
    if (a->bottom() != b->bottom()) return a->bottom() < b->bottom();
    return std::less<const Sprite *>()(a, b);
  });
  return sprites;
}
}  // namespace

TEST_F(EntitiesTest, DrawOrderIsByBottomThenAddressAfterEveryPass) {
  ClientObjectType tall("tall");  // bottom = y + 10
  tall._drawRect = {-5, -40, 10, 50};
  ClientObjectType flat("flat");  // bottom = y + 0
  flat._drawRect = {-5, -10, 10, 10};
  ClientObjectType custom("custom");  // the custom height decides: bottom = y - 20
  custom._drawRect = {-5, -40, 10, 50};
  custom._customDrawHeight = std::make_unique<int32_t>(20);

  struct Case {
    const ClientObjectType *type;
    Point<double> at;
    Point<double> destination;  // where it walks during the passes
  };
  const Case cases[] = {
      {&tall, {100, 100}, {100, 100}},   // 110, still
      {&flat, {100, 110}, {100, 110}},   // 110: a tie with the first, by address
      {&custom, {100, 130}, {100, 130}}, // 110: a three-way tie
      {&flat, {50, 200}, {50, 20}},      // walks up past the others
      {&tall, {60, 0}, {60, 300}},       // walks down past the others
      {&flat, {0, 150}, {400, 150}},     // walks sideways: never re-sorted
  };
  std::vector<ClientObject *> objects;
  std::uint32_t serial = 10;
  for (const Case &c : cases) {
    objects.push_back(addObject(serial++, *c.type, c.at));
    objects.back()->setDestination(c.destination);
  }
  EXPECT_EQ(custom._customDrawHeight ? objects[2]->bottom() : 0, 110);
  EXPECT_EQ(objects[1]->bottom(), 110);

  for (int pass = 0; pass < 80; ++pass) {  // 4 s at 88 px/s
    _client->updateEntities(0.05);
    const SpriteSet &set = W::entities(*_client);
    ASSERT_EQ(std::vector<const Sprite *>(set.begin(), set.end()), expectedOrder(set)) << "pass " << pass;
    for (const Sprite *sprite : set) EXPECT_FALSE(sprite->needsResort());
  }
  EXPECT_EQ(objects[3]->location().y, 20);
  EXPECT_EQ(objects[4]->location().y, 300);

  // A change of kind moves the bottom just as a move does.
  objects[0]->setType(&custom);
  EXPECT_TRUE(objects[0]->needsResort());
  _client->updateEntities(0.01);
  const SpriteSet &set = W::entities(*_client);
  EXPECT_EQ(std::vector<const Sprite *>(set.begin(), set.end()), expectedOrder(set));
}

TEST_F(EntitiesTest, AServerMoveThenARemovalLeavesNoGhost) {
  ClientObjectType rock("rock");
  rock._drawRect = {-10, -20, 20, 20};
  ClientObject *before = addObject(5, rock, {100, 90});
  ClientObject *moved = addObject(6, rock, {100, 100});
  ClientObject *after = addObject(7, rock, {100, 110});
  W::mouseOverEntity(*_client) = moved;
  _client->setTarget(moved, false);
  ASSERT_EQ(W::target(*_client).sprite(), moved);

  // The server puts it far below the others, then takes it away, before the
  // update pass could re-sort it.
  moved->setLocation({100, 400});
  ASSERT_TRUE(moved->needsResort());
  _client->removeEntity(moved);

  EXPECT_FALSE(inEntities(moved));
  EXPECT_EQ(W::objects(*_client).count(Serial(6)), 0u);
  EXPECT_EQ(W::mouseOverEntity(*_client), nullptr);
  EXPECT_EQ(W::target(*_client).sprite(), nullptr);
  EXPECT_EQ(W::entities(*_client).size(), 3u);  // the own avatar and two rocks

  _client->updateEntities(0.016);
  EXPECT_TRUE(inEntities(before));
  EXPECT_TRUE(inEntities(after));
  EXPECT_EQ(W::entities(*_client).size(), 3u);

  // Removing what is not in the set leaves it alone.
  ClientObject stray(Serial(8), &rock, {0, 0}, *_client);
  _client->removeEntity(&stray);
  EXPECT_EQ(W::entities(*_client).size(), 3u);
}

TEST_F(EntitiesTest, AFinishedSpriteIsDestroyedByThePassAndForgotten) {
  ClientObjectType rock("rock");
  ClientObject *gone = addObject(3, rock, {10, 10});
  W::mouseOverEntity(*_client) = gone;
  _client->setTarget(gone, false);
  gone->markFinished();
  _client->updateEntities(0.016);
  EXPECT_FALSE(inEntities(gone));
  EXPECT_EQ(W::objects(*_client).count(Serial(3)), 0u);
  EXPECT_EQ(W::mouseOverEntity(*_client), nullptr);
  EXPECT_EQ(W::target(*_client).sprite(), nullptr);
}

TEST_F(EntitiesTest, CullingDropsWhatIsMoreThan500PixelsAwayAlongEitherAxis) {
  W::username(*_client) = "me";
  W::character(*_client).setName("me");
  W::character(*_client).setCity("Harbour");
  W::character(*_client).setLocation({1000, 1000});
  ClientObjectType tree("tree");

  ClientObject *corner = addObject(1, tree, {1500, 500});  // exactly 500 on both axes
  ClientObject *farX = addObject(2, tree, {1501, 1000});
  ClientObject *farY = addObject(3, tree, {1000, 499});
  ClientObject *mine = addObject(4, tree, {3000, 3000});
  mine->setOwner(ClientObject::Owner::PLAYER, "me");
  ClientObject *city = addObject(5, tree, {-3000, 1000});
  city->setOwner(ClientObject::Owner::CITY, "Harbour");
  ClientObject *otherCity = addObject(6, tree, {1000, 3000});
  otherCity->setOwner(ClientObject::Owner::CITY, "Elsewhere");
  Avatar *near = addUser("near", {500, 1500});
  Avatar *far = addUser("far", {1000, 1501});
  _client->setTarget(farX, false);
  W::mouseOverEntity(*_client) = far;

  _client->cullDistantEntities();

  EXPECT_TRUE(inEntities(corner));
  EXPECT_TRUE(inEntities(mine));
  EXPECT_TRUE(inEntities(city));
  EXPECT_TRUE(inEntities(near));
  for (const Sprite *gone : {static_cast<const Sprite *>(farX), static_cast<const Sprite *>(farY),
                             static_cast<const Sprite *>(otherCity), static_cast<const Sprite *>(far)})
    EXPECT_FALSE(inEntities(gone));
  EXPECT_EQ(W::objects(*_client).size(), 3u);
  EXPECT_EQ(W::otherUsers(*_client).size(), 1u);
  EXPECT_EQ(W::target(*_client).sprite(), nullptr);
  EXPECT_EQ(W::mouseOverEntity(*_client), nullptr);
  EXPECT_TRUE(inEntities(&W::character(*_client)));
  EXPECT_NE(readFile("client.log").find("Removing other user"), std::string::npos);
}

TEST_F(EntitiesTest, UsersAreFoundByNameAndTheOwnAvatarFirst) {
  W::character(*_client).setName("me");
  Avatar *other = addUser("other", {0, 0});
  EXPECT_EQ(_client->findUser("me"), &W::character(*_client));
  EXPECT_EQ(_client->findUser("other"), other);
  EXPECT_EQ(_client->findUser("Other"), nullptr);
  W::userCities(*_client)["other"] = "Harbour";
  EXPECT_EQ(_client->getUserCity("other"), "Harbour");
  EXPECT_EQ(_client->getUserCity("me"), "");
}

namespace {
// Columns of '.' grass and '~' water; the water list forbids '~'.
const char *const TERRAIN = R"(
  <terrain index="." id="grass"/> <terrain index="~" id="water"/>
  <list id="land" default="1"><forbid id="water"/></list>)";
const char *const MAP = R"(<size x="4" y="4"/>
  <row y="0" terrain="..~."/> <row y="1" terrain="..~."/>
  <row y="2" terrain="..~."/> <row y="3" terrain="..~."/>)";
}  // namespace

TEST_F(EntitiesTest, MovementStopsAtForbiddenTerrainAndSlidesAlongIt) {
  loadTerrainLists(XmlReader(TERRAIN, false));
  W::map(*_client).load(XmlReader(MAP, false));
  W::allowedTerrain(*_client) = "land";
  Avatar &me = W::character(*_client);

  // Water of row 0 starts at x 64; the collision box reaches 5 px either
  // side and 2 px up and down.
  me.setLocation({40, 10});
  struct Case {
    Point<double> proposed;
    Point<double> expected;
  };
  const Case cases[] = {
      {{50, 10}, {50, 10}},   // on grass
      {{60, 10}, {40, 10}},   // the box would reach 65: into the water
      {{60, 20}, {40, 20}},   // diagonally into it: slides down along it
      {{40, 5}, {40, 5}},     // straight up on grass
      {{40, -10}, {40, 10}},  // off the top of the map
      {{2, 10}, {40, 10}},    // the box would start at -3: off the left edge
  };
  for (const Case &c : cases) {
    Point<double> p = c.proposed;
    _client->constrainMovement(p);
    EXPECT_EQ(p, c.expected) << c.proposed.x << "," << c.proposed.y;
  }

  // Stuck in the water (the list changed under him): any move is accepted.
  me.setLocation({72, 10});
  Point<double> out{40, 10};
  _client->constrainMovement(out);
  EXPECT_EQ(out, Point<double>(40, 10));

  // The right edge: width 4 tiles gives 4 * 32 - 16 = 112.
  EXPECT_TRUE(_client->isLocationValid({100, 10, 12, 4}));
  EXPECT_FALSE(_client->isLocationValid({100.5, 10, 12, 4}));
}

TEST_F(EntitiesTest, CollidingObjectsBlockButNotNpcsOrTheDead) {
  loadTerrainLists(XmlReader(TERRAIN, false));
  W::map(*_client).load(XmlReader(MAP, false));
  ClientObjectType wall("wall");
  wall._collisionRect = {-5, -5, 10, 10};
  wall._collides = true;
  wall._maxHealth = 100;
  ClientObject *object = addObject(1, wall, {30, 60});  // covers 25..35, 55..65
  EXPECT_FALSE(_client->isLocationValid({20, 50, 5, 5}));  // touching edges overlap
  EXPECT_TRUE(_client->isLocationValid({20, 50, 4.9, 4.9}));
  object->setHealth(0);
  EXPECT_TRUE(_client->isLocationValid({20, 50, 5, 5}));
}

TEST_F(EntitiesTest, TheWindowListKeepsTheLatestShownInFront) {
  Window *a = Window::create({0, 0, 10, 10}, "A");
  Window *b = Window::create({0, 0, 10, 10}, "B");
  Window *c = Window::create({0, 0, 10, 10}, "C");
  for (Window *w : {a, b, c}) _client->addWindow(w);
  auto &list = W::windows(*_client);
  EXPECT_EQ(list, (std::list<Window *>{c, b, a}));
  EXPECT_EQ(a->client(), _client.get());
  EXPECT_FALSE(a->visible());  // added, not shown

  _client->showWindow(a);
  EXPECT_EQ(list, (std::list<Window *>{a, c, b}));
  EXPECT_TRUE(a->visible());

  _client->removeWindow(c);
  EXPECT_EQ(list, (std::list<Window *>{a, b}));
  delete c;  // not the client's any more
}

namespace {
// Each counts its own destruction.
class CountedObject : public ClientObject {
 public:
  CountedObject(std::uint32_t serial, const ClientObjectType &type, Client &client, int &deleted)
      : ClientObject(Serial(serial), &type, {0, 0}, client), _deleted(deleted) {}
  ~CountedObject() override { ++_deleted; }

 private:
  int &_deleted;
};
class CountedAvatar : public Avatar {
 public:
  CountedAvatar(const std::string &name, Client &client, int &deleted)
      : Avatar(name, {5, 5}, client), _deleted(deleted) {}
  ~CountedAvatar() override { ++_deleted; }

 private:
  int &_deleted;
};
class CountedWindow : public Window {
 public:
  explicit CountedWindow(int &deleted) : _deleted(deleted) { _title = "counted"; }
  ~CountedWindow() override { ++_deleted; }

 private:
  int &_deleted;
};
}  // namespace

TEST_F(EntitiesTest, DestructionDeletesEverySpriteButTheOwnAvatar) {
  ClientObjectType rock("rock");
  int objects = 0, avatars = 0, windows = 0;
  for (std::uint32_t i = 0; i < 20; ++i) {
    auto *object = new CountedObject(100 + i, rock, *_client, objects);
    _client->addEntity(object);
    W::objects(*_client)[object->serial()] = object;
  }
  auto *other = new CountedAvatar("someone", *_client, avatars);
  _client->addEntity(other);
  W::otherUsers(*_client)["someone"] = other;
  _client->addWindow(new CountedWindow(windows));
  _client->addWindow(new CountedWindow(windows));
  // The own avatar is a member of the Client, in the set but not owned by it.
  ASSERT_TRUE(inEntities(&W::character(*_client)));

  _client.reset();  // a double delete of the own avatar fails the sanitizer build
  EXPECT_EQ(objects, 20);
  EXPECT_EQ(avatars, 1);
  EXPECT_EQ(windows, 2);
}
