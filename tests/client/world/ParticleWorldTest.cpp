// Particles entering the world: bursts, continuous emitters at an altitude,
// a sprite type's emitters and worn items' particles, and their going.
#include <algorithm>

#include "client/data/DataTestSupport.h"
#include "client/data/GearDisplay.h"
#include "client/world/ClientObject.h"
#include "client/world/Particle.h"
#include "client/world/WorldTestAccess.h"
#include "platform/Random.h"

namespace {
using W = WorldTestAccess;

class ParticleWorldTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Still particles that neither drift nor fall: they stay where made.
    makeDirectory("d", {{"a.xml", R"(<r>
        <particleProfile id="spark" particlesPerSecond="10" gravityModifier="0">
          <lifespan mean="500" sd="0"/><distance mean="0" sd="0"/><velocity mean="0" sd="0"/>
          <altitude mean="0" sd="0"/><fallSpeed mean="0" sd="0"/><variety imageFile="spark"/></particleProfile>
        <particleProfile id="bare" particlesPerSecond="10"/>
        <class name="Warrior"/>
        <item id="torch" gearSlot="weapon"><particles profile="spark" x="3" y="-7"/></item>
        <objectType id="brazier"><particles profile="spark" x="2" y="-10"/></objectType>
        </r>)"}});
    load("d");
    client().onDataLoaded();
  }
  std::vector<const Particle *> particles() {
    std::vector<const Particle *> found;
    for (const Sprite *sprite : W::entities(client()))
      if (auto *p = dynamic_cast<const Particle *>(sprite)) found.push_back(p);
    return found;
  }
};
}  // namespace

TEST_F(ParticleWorldTest, EmittersPutTheirParticlesIntoTheWorld) {
  const ParticleProfile *spark = client().findParticleProfile("spark");
  ASSERT_NE(spark, nullptr);
  client().addParticles(*spark, {100, 200}, 3, 12);
  auto made = particles();
  ASSERT_EQ(made.size(), 3u);
  for (const Particle *p : made) EXPECT_DOUBLE_EQ(p->_altitude, 12);

  // Ten a second for two seconds: exactly twenty (no fraction left).
  EXPECT_EQ(client().emitParticlesAtAltitude("spark", {0, 0}, 2.0, 5), 20u);
  EXPECT_EQ(particles().size(), 23u);
  // Unknown and picture-less profiles make nothing.
  EXPECT_EQ(client().emitParticlesById("nothing", {0, 0}, 2.0), 0u);
  client().addParticleCount(nullptr, {0, 0}, 4);
  client().addParticleCount(client().findParticleProfile("bare"), {0, 0}, 4);
  EXPECT_EQ(particles().size(), 23u);

  // Their lifespan over, the world lets them go.
  client().updateEntities(0.6);
  client().updateEntities(0.0);
  EXPECT_TRUE(particles().empty());
}

TEST_F(ParticleWorldTest, ASpriteTypesEmittersSitAtTheirOffsetAndSortWithTheSprite) {
  client().handleMessages(std::string("\x02" "102" "\x1f" "7" "\x1f" "300" "\x1f" "400" "\x1f" "brazier" "\x03"));
  ClientObject *brazier = W::objects(client()).at(Serial(7));
  const double bottom = brazier->bottom();
  brazier->update(1.0);
  auto made = particles();
  ASSERT_EQ(made.size(), 10u);
  for (const Particle *p : made) {
    EXPECT_DOUBLE_EQ(p->location().x, 302);
    EXPECT_DOUBLE_EQ(p->location().y, bottom);
    // Drawn at the emitter's point: the bottom lifted back to 400 - 10.
    EXPECT_DOUBLE_EQ(p->location().y - p->_altitude, 390);
  }
}

TEST_F(ParticleWorldTest, WornItemsMakeParticlesAboveTheirSlot) {
  std::vector<ItemSlot> gear(Avatar::GEAR_SLOTS);
  ClientItem::Instance torch;
  torch.item = client().findItem("torch");
  gear[Item::WEAPON] = ItemSlot(torch, 1);
  EXPECT_EQ(client().emitGearParticles(gear, {50, 60}, 1.0), 10u);
  const Point<int> &display = gearOffsets[Item::WEAPON];
  for (const Particle *p : particles()) {
    EXPECT_DOUBLE_EQ(p->location().x, 50 + display.x + 3);
    EXPECT_DOUBLE_EQ(p->_altitude, -display.y + 7);
  }
}
