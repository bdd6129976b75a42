/*
 * Moves sprites with chosen time steps and compares their places, lunge offsets, picking and draw
 * lists with figures worked out by hand. Sprites on the stack are tested through their own methods
 * alone; those in the draw list test enter the world through addEntity, and updateEntities then
 * puts moved ones into their new order. The draw list depends on the camera, so the avatar is
 * placed and the camera centred before the list is asked for.
 */
#include <sys/stat.h>

#include <cmath>
#include <vector>

#include "client/data/ClientObjectType.h"
#include "client/media/MediaTestSupport.h"
#include "client/world/ClientObject.h"
#include "client/core/ClientTestAccess.h"
#include "client/world/WorldTestAccess.h"

namespace {
using W = WorldTestAccess;

class SpriteTest : public OneClientFixture {};

// The 1e-9 keeps rounding in the summed time from adding a step: 0.19 seconds at 0.01 are 19
// updates, not 20.
void runFor(Sprite &sprite, double seconds, double step = 0.01) {
  for (double t = 0; t < seconds - 1e-9; t += step) sprite.update(step);
}
}  // namespace

TEST_F(SpriteTest, MovementReachesTheDestinationAtTheRightPace) {
  SpriteType type({-5, -5, 10, 10}, "");
  Sprite still(&type, {10, 10}, *_client);
  still.update(0.016);
  EXPECT_FALSE(still.isMoving());
  EXPECT_EQ(still.location(), Point<double>(10, 10));
  EXPECT_FALSE(still.needsResort());

  // Other sprites cover 80 px/s times 1.1.
  Sprite walker(&type, {0, 0}, *_client);
  // 80 times 1.1 is 88 pixels in the one second that follows, well short of the destination.
  walker.setDestination({1000, 0});
  walker.update(1.0);
  EXPECT_NEAR(walker.location().x, 88, 1e-9);
  EXPECT_FALSE(walker.needsResort());  // sideways: the bottom stays
  // From (88, 0) about 1.1 pixels are left, against a step of 88. The sprite must land exactly on
  // the destination instead of passing it, and as its y changes it has to be sorted again.
  walker.setDestination({89, 0.5});
  walker.update(1.0);  // the step is longer than what is left
  EXPECT_EQ(walker.location(), Point<double>(89, 0.5));
  EXPECT_TRUE(walker.needsResort());
  walker.update(0.01);
  EXPECT_FALSE(walker.isMoving());

  // The own avatar: its run speed times 1.5.
  Avatar &me = W::character(*_client);
  // The avatar's pace comes from the player's stats: 100 times 1.5 is 150 a second, so half a
  // second covers 75.
  W::stats(*_client).speed = 100;
  me.setLocation({0, 0});
  me.setDestination({0, 1000});
  me.update(0.5);
  EXPECT_NEAR(me.location().y, 75, 1e-9);
}

TEST_F(SpriteTest, ALungeReturnsWithinAFifthOfASecond) {
  SpriteType type({-5, -5, 10, 10}, "");
  // The victim is 50 pixels away (30, 40), and the lunge is 10 pixels long in that direction: (6,
  // 8).
  Sprite attacker(&type, {0, 0}, *_client), victim(&type, {30, 40}, *_client);
  attacker.lungeToward(victim);
  EXPECT_NEAR(attacker.drawOffset().x, 6, 1e-9);
  EXPECT_NEAR(attacker.drawOffset().y, 8, 1e-9);
  EXPECT_EQ(attacker.drawRect().x, -5 + 6);
  runFor(attacker, 0.19);
  EXPECT_GT(std::hypot(attacker.drawOffset().x, attacker.drawOffset().y), 0.0);
  // Now 0.21 seconds in all, just past the fifth of a second; the offset must be exactly zero, not
  // merely small.
  runFor(attacker, 0.02);
  EXPECT_EQ(attacker.drawOffset(), Point<double>(0, 0));

  Sprite same(&type, {30, 40}, *_client);
  // Both stand on the same point, so the distance is 0 and a direction could not be worked out by
  // dividing by it.
  same.lungeToward(victim);  // no direction: no lunge
  EXPECT_EQ(same.drawOffset(), Point<double>(0, 0));
}

TEST_F(SpriteTest, PickingIsPixelExactAndFalseOutsideThePicture) {
  // 4 x 2: the right half is the magenta key.
  ::mkdir("pick", 0755);
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      rgba.insert(rgba.end(), x < 2 ? std::initializer_list<std::uint8_t>{10, 200, 10, 255}
                                    : std::initializer_list<std::uint8_t>{255, 0, 255, 255});
  ASSERT_FALSE(writeImage("pick/shape.png", SDL_PIXELFORMAT_RGB24, 4, 2, rgba.data()).empty());
  // Width and height are given as 0 and are taken from the picture, as the next check shows.
  SpriteType type({-2, -2, 0, 0}, "pick/shape");
  ASSERT_EQ(type._drawRect.w, 4);
  Sprite sprite(&type, {100, 100}, *_client);  // the picture covers 98..101, 98..99

  EXPECT_TRUE(sprite.isOpaqueAt({98, 98}));
  // A fraction is allowed: 99.4 falls on column 99, the last green one before the colour key
  // begins at 100.
  EXPECT_TRUE(sprite.isOpaqueAt({99.4, 99}));
  EXPECT_FALSE(sprite.isOpaqueAt({100, 98}));  // colour key
  EXPECT_FALSE(sprite.isOpaqueAt({97, 98}));   // left of it
  EXPECT_FALSE(sprite.isOpaqueAt({98, 100}));  // below it
  EXPECT_FALSE(sprite.isOpaqueAt({102, 99}));  // right of it

  // Without a surface, everything counts.
  SpriteType blank({-2, -2, 4, 2}, "");
  Sprite plain(&blank, {100, 100}, *_client);
  EXPECT_TRUE(plain.isOpaqueAt({500, 500}));
}

TEST_F(SpriteTest, TheDrawListReaches400PixelsBeyondTheScreen) {
  SpriteType type({-5, -10, 10, 10}, "");  // bottom = y
  W::character(*_client).setLocation({1000, 1000});
  W::centreCamera(*_client);  // the screen shows y 820..1180
  // The limits are 820 - 400 = 420 and 1180 + 400 = 1580. This one at 1579 is in, the next at 1581
  // is out, and the one at exactly 420 still counts.
  auto *in = new Sprite(&type, {1000, 1180 + 399}, *_client);
  auto *out = new Sprite(&type, {1000, 1180 + 401}, *_client);
  auto *above = new Sprite(&type, {1000, 820 - 400}, *_client);
  // Sideways the screen begins at 1000 - 320 = 680, so the limit is 280 and this one stands at
  // 279.
  auto *wide = new Sprite(&type, {1000 - 320 - 401, 1000}, *_client);
  ClientObjectType tower("tower");
  tower._drawRect = {-5, -10, 10, 10};
  // Its own distance replaces the 400 pixels: 2500 away it is still drawn, and after the move
  // below, 4000 away, it is not.
  tower._customCullDistance = std::make_unique<double>(3000);
  auto *landmark = new ClientObject(Serial(9), &tower, {1000, 3500}, *_client);
  for (Sprite *s : {in, out, above, wide, static_cast<Sprite *>(landmark)}) _client->addEntity(s);
  W::landmarks(*_client).insert(landmark);
  _client->updateEntities(0);  // the own avatar takes its place for its new location

  SpriteSet list = W::spritesToDraw(*_client);
  EXPECT_EQ(list.count(in), 1u);
  EXPECT_EQ(list.count(above), 1u);
  EXPECT_EQ(list.count(out), 0u);
  EXPECT_EQ(list.count(wide), 0u);
  EXPECT_EQ(list.count(landmark), 1u);
  EXPECT_EQ(list.count(&W::character(*_client)), 1u);

  // A landmark moved by the server keeps its place in both sets.
  landmark->setLocation({1000, 5000});
  _client->updateEntities(0.01);
  EXPECT_EQ(W::landmarks(*_client).count(landmark), 1u);
  EXPECT_EQ(W::spritesToDraw(*_client).count(landmark), 0u);  // now beyond 3000
  // Removing the entity must take it out of the landmark set too, or the set would keep a pointer
  // to something gone.
  _client->removeEntity(landmark);
  EXPECT_TRUE(W::landmarks(*_client).empty());
}
