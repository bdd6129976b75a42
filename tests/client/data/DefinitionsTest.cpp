// Terrain animation, unlock hints, tag names, sprite pictures and the
// operations of object and particle definitions.

#include <gtest/gtest.h>

#include <vector>

#include "XmlReader.h"
#include "client/data/ClientTerrain.h"
#include "client/data/ClientVehicleType.h"
#include "client/data/GameData.h"
#include "client/data/SpriteType.h"
#include "client/data/TagNames.h"
#include "client/data/Unlocks.h"
#include "client/media/Renderer.h"
#include "client/world/ParticleProfile.h"
#include "platform/Random.h"

namespace {

// framePath uses the bare id for a single frame. It appends the plain index for up to ten frames
// and pads the index to two digits beyond that.
TEST(ClientTerrain, FramePicturesAreNumberedWithALeadingZeroAboveTenFrames) {
  EXPECT_EQ(ClientTerrain::framePath("grass", 1, 0), "Images/Terrain/grass.png");
  EXPECT_EQ(ClientTerrain::framePath("water", 3, 0), "Images/Terrain/water0.png");
  EXPECT_EQ(ClientTerrain::framePath("water", 3, 2), "Images/Terrain/water2.png");
  // Ten frames still need only one digit, since the last index is 9. With 12 the indices reach 11,
  // so 0 becomes 00 while 10 stays as it is.
  EXPECT_EQ(ClientTerrain::framePath("water", 10, 9), "Images/Terrain/water9.png");
  EXPECT_EQ(ClientTerrain::framePath("water", 12, 0), "Images/Terrain/water00.png");
  EXPECT_EQ(ClientTerrain::framePath("water", 12, 10), "Images/Terrain/water10.png");
}

TEST(ClientTerrain, AnimationStaysWithinOneCycle) {
  struct Case {
    uint32_t frames, frameTime;
    std::vector<uint32_t> steps;
    uint32_t cycleTime, frame;
  };
  // The expected time is (frameTime + the sum of the steps) % (frames * frameTime), and the frame
  // is that time / frameTime. For 2x30 a step of 100 gives 130 % 60 = 10, frame 0. For 3x100 three
  // steps of 50 give 250, frame 2. The frame is worked out in advance(), so before the first step
  // it is still 0 although the time already stands at 200.
  const Case cases[] = {
      {4, 200, {}, 200, 0},        // the cycle starts one frame in...
      {4, 200, {0}, 200, 1},       // ...which the first step shows
      {4, 200, {650}, 50, 0},      // 850 - 800
      {2, 30, {100}, 10, 0},       // a step longer than the cycle
      {3, 100, {50, 50, 50}, 250, 2},
      {1, 0, {500}, 0, 0},         // not animated
  };
  // Each row gets a new terrain, so no time carries over from the row before.
  for (const Case &c : cases) {
    ClientTerrain terrain("", c.frames, c.frameTime);
    for (uint32_t step : c.steps) terrain.advance(step);
    EXPECT_EQ(terrain.cycleTime(), c.cycleTime) << c.frames << "x" << c.frameTime;
    EXPECT_EQ(terrain.currentFrame(), c.frame) << c.frames << "x" << c.frameTime;
    EXPECT_LT(terrain.currentFrame(), std::max(c.frames, 1u));
  }
}

// With no frames the cycle length is 0 * 200 = 0, and a modulo by it would be undefined. The
// current picture has to be null rather than an index into the empty list.
TEST(ClientTerrain, ZeroFramesIsNotAnimatedAndDrawsNothing) {
  ClientTerrain terrain("water", 0, 200);
  terrain.advance(1000);  // nothing to divide by
  EXPECT_EQ(terrain.currentFrame(), 0u);
  EXPECT_TRUE(terrain.frames().empty());
  EXPECT_EQ(terrain.currentImage(), nullptr);
  // What a look-up alone inserts has no picture either.
  EXPECT_EQ(ClientTerrain().currentImage(), nullptr);
}

TEST(Unlocks, TheHintNamesTheHighestChanceNotYetKnown) {
  std::set<std::string> recipes, constructions;
  // The sets are passed by pointer, so what is inserted into them later changes the hints without
  // another call to unlocks.
  Unlocks unlocks(&recipes, &constructions);
  const Unlocks::Trigger small{Unlocks::ITEM, "wood"}, moderate{Unlocks::GATHER, "tree"},
      edge{Unlocks::RECIPE, "plank"}, high{Unlocks::CONSTRUCTION, "hut"};
  unlocks.add(0.05, small, {Unlocks::LEARN_RECIPE, "a"});
  unlocks.add(0.03, small, {Unlocks::LEARN_CONSTRUCTION, "b"});
  unlocks.add(0.3, moderate, {Unlocks::LEARN_RECIPE, "c"});
  unlocks.add(0.5, moderate, {Unlocks::LEARN_CONSTRUCTION, "d"});
  // 0.4 is still Moderate while the 0.41 of the next trigger is High, so the boundary value
  // belongs to the lower class.
  unlocks.add(0.4, edge, {Unlocks::LEARN_RECIPE, "e"});
  unlocks.add(0.9, high, {Unlocks::LEARN_RECIPE, "f"});
  unlocks.add(0.41, high, {Unlocks::LEARN_RECIPE, "f"});  // replaces
  // The moderate trigger's best effect is "d" with 0.5. Once that is known, the hint falls back to
  // "c" with 0.3; if known effects were counted, it would be High.
  constructions.insert("d");

  struct Case {
    Unlocks::Trigger trigger;
    Unlocks::UnlockChance chanceClass;
    double chance;
    const char *text;
  };
  const Case cases[] = {
      {small, Unlocks::SMALL, 0.05, "Picking up this item has a Small chance to unlock something."},
      {moderate, Unlocks::MODERATE, 0.3,
       "Gathering from this object has a Moderate chance to unlock something."},
      {edge, Unlocks::MODERATE, 0.4, "Crafting this recipe has a Moderate chance to unlock something."},
      {high, Unlocks::HIGH, 0.41, "Constructing this object has a High chance to unlock something."},
  };
  for (const Case &c : cases) {
    const Unlocks::EffectInfo info = unlocks.getEffectInfo(c.trigger);
    EXPECT_TRUE(info.has) << c.text;
    EXPECT_EQ(info.chanceClass, c.chanceClass) << c.text;
    EXPECT_EQ(info.chance, c.chance) << c.text;
    EXPECT_EQ(info.text, c.text);
    EXPECT_EQ(info.color, Unlocks::chanceColor(c.chanceClass));
  }

  // "f" is the one effect of this trigger, so no candidate is left and the hint is empty.
  recipes.insert("f");  // everything the trigger unlocks is known
  EXPECT_FALSE(unlocks.getEffectInfo(high).has);
  EXPECT_EQ(unlocks.getEffectInfo(high).text, "");
  EXPECT_FALSE(unlocks.getEffectInfo({Unlocks::ITEM, "nothing"}).has);
  // Classes outside the known range get an empty name and white instead of an index past a table.
  EXPECT_EQ(Unlocks::chanceName(7), "");
  EXPECT_EQ(Unlocks::chanceColor(-1), Color::WHITE);
}

TEST(TagNames, ATagWithoutNameKeepsTheEarlierOneAndUnknownIdsShowAsThemselves) {
  GameData data(nullptr, nullptr);
  readTagNames(data.tagNames, XmlReader(R"(<tag id="axe" name="Axe"/><tag id="saw" name="Saw"/>
      <tag id="saw" name="Hand saw"/><tag id="axe"/>)", false));
  // Text that does not parse must leave the names read before it untouched, as the look-ups below
  // show.
  readTagNames(data.tagNames, XmlReader("<broken", false));
  EXPECT_EQ(data.tagName("axe"), "Axe");
  EXPECT_EQ(data.tagName("saw"), "Hand saw");
  EXPECT_EQ(data.tagName("pickaxe"), "pickaxe");
}

TEST(GameData, ObjectTypeIdsAreCaseSensitiveAndTheFirstOfAnIdStays) {
  GameData data(nullptr, nullptr);
  EXPECT_TRUE(data.addObjectType(std::make_unique<ClientObjectType>("tree")));
  EXPECT_TRUE(data.addObjectType(std::make_unique<ClientObjectType>("Tree")));
  const ClientObjectType *first = data.findObjectType("tree");
  // The refused duplicate must not replace the stored type, or pointers handed out earlier, such
  // as first, would dangle.
  EXPECT_FALSE(data.addObjectType(std::make_unique<ClientObjectType>("tree")));
  EXPECT_EQ(data.objectTypes.size(), 2u);
  EXPECT_EQ(data.findObjectType("tree"), first);
  EXPECT_EQ(data.findObjectType("TREE"), nullptr);
}

// The renderer is shared by the whole process, so the first test initialises it and later ones
// reuse it. A failed assertion in SetUp keeps the test body from running.
class Rendered : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!renderer.isInitialised()) renderer.init();
    ASSERT_TRUE(renderer.isInitialised());
  }
};

TEST_F(Rendered, AMissingPictureIsThePlaceholderAndLeavesNoDrawSize) {
  SpriteType type(Rect<int>(1, 2, 3, 4), "Images/Objects/noSuchPicture");
  EXPECT_TRUE(isMissingImage(type.image().image()));
  EXPECT_EQ(type._drawRect, Rect<int>(1, 2, 3, 4));  // kept: nothing loaded
  // setImage takes the draw size from the picture, and a missing one counts as 0 by 0. The offset
  // 1, 2 is kept.
  type.setImage("Images/Objects/noSuchPicture");
  EXPECT_EQ(type._drawRect, Rect<int>(1, 2, 0, 0));
  // The placeholder is told apart from an empty texture and from a blank one of ordinary size.
  EXPECT_FALSE(isMissingImage(Texture()));
  EXPECT_FALSE(isMissingImage(Texture(5, 5)));
}

TEST_F(Rendered, ShadowsAreTheDrawWidthTimesOnePointOneUnlessOverridden) {
  SpriteType type(Rect<int>(0, 0, 40, 30), "");
  // 40 * 1.1 = 44. The height follows the shadow's width, so the override below changes it too,
  // from 24 to 9.
  EXPECT_EQ(type.shadowSize(), Point<int>(44, 24));
  type._customShadowWidth = std::make_unique<int32_t>(16);
  EXPECT_EQ(type.shadowSize(), Point<int>(16, 9));
  const Texture picture(36, 20);
  // The shadow is sized by the type's override of 16, not by the 36 pixels of the picture passed
  // in.
  const Texture &shadow = type.shadow(picture);
  EXPECT_EQ(shadow.width(), 16);
  // The second call has to return the texture made by the first, not a new one.
  EXPECT_EQ(&type.shadow(picture), &shadow);
  // A copy owns its own overrides.
  SpriteType copy(type);
  *copy._customShadowWidth = 20;
  // If the copy shared the pointer, writing 20 through it would have changed the original's 16.
  EXPECT_EQ(*type._customShadowWidth, 16);
}

TEST(ClientObjectType, TransformPicturesFollowTheTimeLeft) {
  ClientObjectType type("sapling");
  type._transformTime = 1000;
  for (const char *name : {"a", "b", "c"}) type.addTransformImage(name);
  const auto pictureAt = [&](uint32_t msLeft) { return type.transformImage(msLeft).fileName(); };
  // The three pictures and the type's own one share the time in four equal parts. With 700 left,
  // 300 * 4 / 1000 = 1 gives the first picture, a. With 0 left the result 4 is held to the last
  // one, c. More time left than the whole, as with 1500, counts as not yet begun.
  const std::pair<uint32_t, std::string> cases[] = {
      {1000, ""}, {800, ""}, {700, "Images/Objects/a.png"}, {500, "Images/Objects/b.png"},
      {250, "Images/Objects/c.png"}, {0, "Images/Objects/c.png"}, {1500, ""}};
  for (const auto &[msLeft, picture] : cases) EXPECT_EQ(pictureAt(msLeft), picture) << msLeft;
  // The transform time is the divisor, so zero has to lead to the type's own picture before any
  // division.
  type._transformTime = 0;
  EXPECT_EQ(pictureAt(0), "");
}

TEST(ClientObjectType, GatheringAndTheKindsOwnTooltipLines) {
  GameData data(nullptr, nullptr);
  ClientObjectType bush("bush");
  EXPECT_FALSE(bush.canBeGathered(data));
  bush._canGather = true;
  EXPECT_TRUE(bush.canBeGathered(data));
  // A quest that the data does not hold closes the object to gathering even though _canGather is
  // set.
  bush.setExclusiveToQuest("noSuchQuest");
  EXPECT_FALSE(bush.canBeGathered(data));

  std::vector<std::string> lines;
  ClientVehicleType cart("cart");
  // The lines are appended, so one vector collects all three calls. An unset speed reads as 100%,
  // and the plain object adds nothing.
  cart.addTooltipLines(lines);
  cart._speed = 1.5;
  cart.addTooltipLines(lines);
  bush.addTooltipLines(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"Vehicle (100% speed)", "Vehicle (150% speed)"}));
  EXPECT_EQ(cart.classTag(), 'v');
  EXPECT_EQ(bush.classTag(), 'o');
}

TEST(ParticleProfile, EmissionMeetsTheRateOnAverage) {
  // A profile emits only once it has a picture to emit.
  ParticleProfile steady("steady");
  steady.addVariety("spark", 1, {});
  steady._particlesPerSecond = 30;
  ParticleProfile sparse("sparse");
  sparse.addVariety("spark", 1, {});
  sparse._particlesPerSecond = 2.5;
  platform::seedRuntimeRand(7);
  int sparseTotal = 0;
  const int frames = 4000;
  for (int i = 0; i < frames; ++i) {
    const uint32_t n = steady.numToEmit(0.1);
    EXPECT_TRUE(n == 3 || n == 4);
    sparseTotal += static_cast<int>(sparse.numToEmit(0.1));
  }
  // Each call adds one particle with a chance of 0.25, so the average over 4000 frames has a
  // standard deviation of about 0.007. The tolerance of 0.03 is over four times that.
  EXPECT_NEAR(sparseTotal / double(frames), 0.25, 0.03);

  // Draw by draw: one more particle exactly when the fraction reaches the
  // runtime's next value / 32767, so a rate of 0 emits only on a draw of 0.
  struct Case {
    double rate, seconds;
    uint32_t whole;
    double fraction;
  } cases[] = {{0, 1.0, 0, 0.0}, {2.5, 0.1, 0, 0.25}, {30, 0.1, 3, 0.0}, {12.5, 0.2, 2, 0.5}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rate);
    ParticleProfile profile("p");
    profile.addVariety("spark", 1, {});
    profile._particlesPerSecond = c.rate;
    platform::seedRuntimeRand(11);
    std::vector<int> draws(2000);
    for (int &draw : draws) draw = platform::runtimeRand();
    // The same seed replays the recorded draws inside numToEmit. This works only while each call
    // takes exactly one draw; a second one would shift all that follow.
    platform::seedRuntimeRand(11);
    int mismatches = 0;
    for (int draw : draws) {
      // For 12.5 a second over 0.2 seconds, 2.5 splits into 2 and 0.5. A draw of 16383 is just
      // below one half and gives 3, while 16384 is just above and gives 2.
      const uint32_t expected = c.whole + (c.fraction >= draw / 32767.0 ? 1 : 0);
      if (profile.numToEmit(c.seconds) != expected) ++mismatches;
    }
    // Counting the mismatches gives one failure for a rate instead of up to 2000.
    EXPECT_EQ(mismatches, 0);
  }
}
}  // namespace
