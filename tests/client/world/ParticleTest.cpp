#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/Screenshot.h"
#include "client/core/ClientTestAccess.h"
#include "client/data/SpriteType.h"
#include "client/media/Renderer.h"
#include "client/world/Particle.h"
#include "client/world/ParticleProfile.h"
#include "client/world/WorldTestAccess.h"
#include "platform/Random.h"

namespace {
using W = WorldTestAccess;

// Particles of a profile with one picture of the sample data, over a client.
class ParticleTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    platform::seedRuntimeRand(17);
  }
  static ParticleProfile profileWithVariety(const std::string &id) {
    ParticleProfile profile(id);
    profile.addVariety("ember", 1, {-2, -2, 4, 4});
    return profile;
  }
};
}  // namespace

TEST_F(ParticleTest, InstantiateDrawsWithinTheProfilesRanges) {
  ParticleProfile profile = profileWithVariety("sparks");
  profile.addVariety("chip", 3, {-1, -1, 2, 2});
  profile._distance = NormalVariable(10, 0);
  profile._velocity = NormalVariable(20, 0);
  profile._altitude = NormalVariable(5, 0);
  profile._fallSpeed = NormalVariable(-3, 0);
  profile._lifespan = NormalVariable(500.4, 0);
  profile._direction = {1, 0};
  const Point<double> at(100, 200);
  int chips = 0;
  constexpr int DRAWS = 400;
  for (int i = 0; i < DRAWS; ++i) {
    std::unique_ptr<Particle> p = profile.instantiate(at, *_client);
    ASSERT_TRUE(p);
    EXPECT_NEAR(std::hypot(p->location().x - at.x, p->location().y - at.y), 10, 1e-9);
    // The base direction plus a random one of length 20.
    EXPECT_NEAR(std::hypot(p->_velocity.x - 1, p->_velocity.y), 20, 1e-9);
    EXPECT_EQ(p->_altitude, 5);
    EXPECT_EQ(p->_fallSpeed, -3);
    EXPECT_EQ(p->_lifespan, 500u);
    EXPECT_EQ(p->_age, 0u);
    EXPECT_EQ(p->_gravity, 100.0);
    EXPECT_TRUE(p->isDecoration());
    if (p->_drawRect.w == 2) ++chips;
  }
  // Weight 3 against 1: about three in four.
  EXPECT_GT(chips, DRAWS * 6 / 10);
  EXPECT_LT(chips, DRAWS * 9 / 10);
}

TEST_F(ParticleTest, ConvergingAndFlatProfiles) {
  ParticleProfile converging = profileWithVariety("converging");
  converging._convergesToCentre = true;
  converging._distance = NormalVariable(10, 0);
  converging._velocity = NormalVariable(-4, 0);  // the speed's size counts
  const Point<double> at(50, 50);
  for (int i = 0; i < 50; ++i) {
    auto p = converging.instantiate(at, *_client);
    const Point<double> toCentre(at.x - p->location().x, at.y - p->location().y);
    EXPECT_NEAR(p->_velocity.x, toCentre.x / 10 * 4, 1e-9);
    EXPECT_NEAR(p->_velocity.y, toCentre.y / 10 * 4, 1e-9);
  }
  // Starting on the point itself: no NaN, it stays.
  converging._distance = NormalVariable(0, 0);
  auto still = converging.instantiate(at, *_client);
  EXPECT_EQ(still->_velocity.x, 0);
  EXPECT_EQ(still->_velocity.y, 0);

  ParticleProfile flat = profileWithVariety("flat");
  flat._noZDimension = true;
  flat._distance = NormalVariable(30, 5);
  flat._velocity = NormalVariable(30, 5);
  for (int i = 0; i < 50; ++i) {
    auto p = flat.instantiate(at, *_client);
    EXPECT_EQ(p->location().y, at.y);
    EXPECT_EQ(p->_velocity.y, 0);
  }
  // Negative lifespans are none.
  flat._lifespan = NormalVariable(-50, 0);
  EXPECT_EQ(flat.instantiate(at, *_client)->_lifespan, 0u);
}

TEST_F(ParticleTest, AProfileWithoutVarietiesEmitsNothing) {
  ParticleProfile empty("empty");
  empty._particlesPerSecond = 1000;
  EXPECT_EQ(empty.numToEmit(1.0), 0u);
  EXPECT_EQ(empty.instantiate({0, 0}, *_client), nullptr);
}

TEST_F(ParticleTest, UpdateFallsLandsAndFinishes) {
  ParticleProfile profile = profileWithVariety("falling");
  profile._gravity = 0;
  Particle p({10, 10}, *profile._varieties.front(), profile, *_client);
  p._velocity = {100, 50};
  p._altitude = 2;
  p._fallSpeed = 10;
  p._lifespan = 500;
  p.update(0.1);  // falls 1 px, moves 10 right and 5 down
  EXPECT_DOUBLE_EQ(p._altitude, 1);
  EXPECT_DOUBLE_EQ(p.location().x, 20);
  EXPECT_DOUBLE_EQ(p.location().y, 15);
  EXPECT_TRUE(p.needsResort());
  EXPECT_EQ(p._age, 100u);
  EXPECT_EQ(p._lifespan, 400u);
  EXPECT_EQ(p.drawRect(), Rect<int>(18, 12, 4, 4));
  p.update(0.2);  // below the ground: lands and stays
  EXPECT_EQ(p._altitude, 0);
  EXPECT_EQ(p._velocity.x, 0);
  p.update(0.1);
  EXPECT_DOUBLE_EQ(p.location().x, 20);
  EXPECT_FALSE(p.finished());
  p.update(0.1);  // 100 left, 100 more: still there
  EXPECT_FALSE(p.finished());
  EXPECT_EQ(p._lifespan, 0u);
  p.update(0.001);
  EXPECT_TRUE(p.finished());

  // Allowed underground, it sinks.
  profile._canBeUnderground = true;
  Particle sinking({0, 0}, *profile._varieties.front(), profile, *_client);
  sinking._fallSpeed = 10;
  sinking._lifespan = 1000;
  sinking.update(0.5);
  EXPECT_DOUBLE_EQ(sinking._altitude, -5);
}

TEST_F(ParticleTest, AFadingParticleFadesInAndOut) {
  ParticleProfile profile = profileWithVariety("fading");
  profile._fadesInAndOut = true;
  Particle p({0, 0}, *profile._varieties.front(), profile, *_client);
  p._lifespan = 3000;
  EXPECT_EQ(p.fadeAlpha(), 0);
  p.update(0.5);
  EXPECT_EQ(p.fadeAlpha(), 128);  // 127.5, half away from zero
  p.update(0.5);
  EXPECT_EQ(p.fadeAlpha(), 255);
  p.update(1.0);
  EXPECT_EQ(p.fadeAlpha(), 255);
  p.update(0.5);
  EXPECT_EQ(p.fadeAlpha(), 128);
  p.update(0.5);
  EXPECT_EQ(p.fadeAlpha(), 0);
  // Its picture is missing here: the placeholder every image shares keeps
  // its alpha.
  ASSERT_TRUE(isMissingImage(p._image));
  p._altitude = -2;
  W::intOffset(*_client) = {5, 5};
  p.draw();
  Uint8 alpha = 0;
  SDL_GetTextureAlphaMod(missingImageTexture().raw(), &alpha);
  EXPECT_EQ(alpha, 255);
}

// Three flames on a black screen: one standing, one half sunk below the
// ground, one fading in at its first moment (not seen yet).
TEST_F(ParticleTest, FlamesDrawnStandingSunkAndFadingIn) {
  // The sample pictures, from the working folder.
  std::filesystem::create_directory_symlink(std::string(std::getenv("MIRVON_DEPLOY_DIR")) + "/Images", "Images");
  ParticleProfile profile("flames");
  profile.addCentredVariety("flameLarge", 1);
  ParticleProfile fading("fading");
  fading._fadesInAndOut = true;
  fading.addCentredVariety("flameLarge", 1);
  const SpriteType &flame = *profile._varieties.front();
  ASSERT_EQ(flame._drawRect, Rect<int>(-3, -4, 6, 9));

  Particle standing({100, 100}, flame, profile, *_client);
  Particle sunk({200, 100}, flame, profile, *_client);
  sunk._altitude = -4;
  Particle fadingIn({300, 100}, *fading._varieties.front(), fading, *_client);
  fadingIn._lifespan = 3000;
  W::intOffset(*_client) = {20, 10};

  Texture target(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
  renderer.pushRenderTarget(target);
  fillRect({0, 0, Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT}, Color::BLACK);
  for (const Particle *p : {&standing, &sunk, &fadingIn}) p->draw();
  const std::vector<Uint32> pixels = readScreen();
  renderer.popRenderTarget();
  saveScreenshot("particles", pixels);

  auto litRows = [&](int x0, int y0, int y1) {
    int rows = 0;
    for (int y = y0; y <= y1; ++y) {
      bool lit = false;
      for (int x = x0; x < x0 + 6; ++x) lit = lit || (pixels[y * Renderer::SCREEN_WIDTH + x] & 0xFFFFFF) != 0;
      if (lit) ++rows;
    }
    return rows;
  };
  // Camera offset added: the standing flame's 9 rows from (117, 106).
  EXPECT_EQ(litRows(117, 106, 114), 9);
  // The sunk one stands 4 px lower and loses its bottom 4 rows.
  EXPECT_EQ(litRows(217, 110, 114), 5);
  EXPECT_EQ(litRows(217, 115, 120), 0);
  EXPECT_EQ(litRows(317, 100, 120), 0);
}
