// Gear on bodies: the gear display of client-config.xml, worn pictures in
// the configured order on avatars (and their highlight) and on humanoid
// NPCs, and the particles of worn items.
#include <SDL.h>

#include <fstream>

#include "client/core/MessageCases.h"
#include "client/data/GearDisplay.h"
#include "client/media/MediaTestSupport.h"
#include "client/world/ClientNPC.h"
#include "client/world/WorldTestAccess.h"
#include "client/data/DataTestSupport.h"

namespace {
using W = WorldTestAccess;

const Color SKIN(200, 160, 120), SHIRT(220, 30, 30), HELM(30, 40, 220);

// A 40 x 60 overlay, transparent but for one filled rectangle.
void writeOverlay(const std::string &path, const Rect<int> &box, const Color &color) {
  std::vector<std::uint8_t> rgba(40 * 60 * 4, 0);
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      std::uint8_t *p = &rgba[static_cast<std::size_t>(4 * (y * 40 + x))];
      p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = 255;
    }
  ASSERT_NE(writeImage(path, SDL_PIXELFORMAT_RGBA32, 40, 60, rgba.data()), "");
}

// The shirt (body) and the helm (head) overlap in rows 20 to 29.
class GearDrawTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    std::filesystem::create_directories("Images/Humans");
    std::filesystem::create_directories("Images/Gear");
    writeOverlay("Images/Humans/Warrior.png", {12, 5, 16, 50}, SKIN);
    writeOverlay("Images/Humans/bandit.png", {12, 5, 16, 50}, SKIN);
    writeOverlay("Images/Gear/shirt.png", {10, 10, 20, 20}, SHIRT);
    writeOverlay("Images/Gear/helm.png", {10, 20, 20, 20}, HELM);
    makeDirectory("d", {{"a.xml", R"(<r>
        <particleProfile id="glint" particlesPerSecond="60"/>
        <class name="Warrior"/>
        <item id="shirt" gearSlot="body"><particles profile="glint"/></item>
        <item id="helm" gearSlot="head"/><item id="plain" gearSlot="feet" gearFile="nothing"/>
        <npcType id="bandit" maxHealth="10"><humanoid base="bandit"><gear id="shirt"/><gear id="helm"/></humanoid></npcType>
        </r>)"}});
    load("d");
    client().onDataLoaded();
    savedOffsets = gearOffsets;
    savedOrder = gearDrawOrder;
  }
  void TearDown() override {
    gearOffsets = savedOffsets;
    gearDrawOrder = savedOrder;
    DataFixture::TearDown();
  }
  // Both slots at the wearer's corner, the body first or last.
  static void configure(bool bodyFirst) {
    std::ofstream("gear.xml") << "<config><gearDisplay>"
                              << "<slot num=\"2\" midX=\"-19\" midY=\"-49\" drawOrder=\""
                              << (bodyFirst ? 0 : 1) << "\"/>"
                              << "<slot num=\"0\" midX=\"-19\" midY=\"-49\" drawOrder=\""
                              << (bodyFirst ? 1 : 0) << "\"/></gearDisplay></config>";
    gearDrawOrder.clear();
    loadGearDisplay("gear.xml");
  }
  // The sprite drawn alone over black; the colour at a pixel of the screen.
  static std::vector<Uint32> drawn(const Sprite &sprite) {
    Texture screen(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
    renderer.pushRenderTarget(screen);
    fillRenderTarget(Color::BLACK, SDL_ALPHA_OPAQUE);
    sprite.draw();
    std::vector<Uint32> pixels(Renderer::SCREEN_WIDTH * Renderer::SCREEN_HEIGHT);
    SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         Renderer::SCREEN_WIDTH * 4);
    renderer.popRenderTarget();
    return pixels;
  }
  static Color at(const std::vector<Uint32> &pixels, int x, int y) {
    const Uint32 p = pixels[static_cast<std::size_t>(y * Renderer::SCREEN_WIDTH + x)];
    return Color((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Shirt only, the overlap, helm only, skin only: pixels of the picture
  // whose corner is at (x, y).
  static void expectGear(const std::vector<Uint32> &pixels, int x, int y, const Color &overlap) {
    EXPECT_EQ(at(pixels, x + 15, y + 12), SHIRT);
    EXPECT_EQ(at(pixels, x + 15, y + 25), overlap);
    EXPECT_EQ(at(pixels, x + 15, y + 35), HELM);
    EXPECT_EQ(at(pixels, x + 15, y + 50), SKIN);
    EXPECT_EQ(at(pixels, x + 5, y + 25), Color::BLACK);
  }

  std::vector<Point<int>> savedOffsets;
  std::map<uint32_t, int> savedOrder;
};
}  // namespace

TEST_F(GearDrawTest, TheGearDisplayReadsSlotsBelowEight) {
  gearOffsets.assign(GEAR_DISPLAY_SLOTS, Point<int>(7, 7));
  gearDrawOrder.clear();
  std::ofstream("gear.xml") << R"(<config><gearDisplay>
      <slot num="0" midX="-19" midY="-49" drawOrder="5"/>
      <slot num="3" midY="2"/>
      <slot num="8" midX="1" midY="1" drawOrder="9"/>
      <slot num="4000000000" midX="1" drawOrder="8"/>
      <slot midX="3" drawOrder="7"/>
      <slot num="6" drawOrder="2"/></gearDisplay></config>)";
  loadGearDisplay("gear.xml");
  ASSERT_EQ(gearOffsets.size(), GEAR_DISPLAY_SLOTS);
  EXPECT_EQ(gearOffsets[0], Point<int>(-19, -49));
  EXPECT_EQ(gearOffsets[3], Point<int>(7, 2));  // a missing midX is kept
  EXPECT_EQ(gearOffsets[6], Point<int>(7, 7));
  EXPECT_EQ(gearDrawOrder, (std::map<uint32_t, int>{{2, 6}, {5, 0}}));
  loadGearDisplay("missing.xml");  // nothing happens
  EXPECT_EQ(gearDrawOrder.size(), 2u);
}

TEST_F(GearDrawTest, AnAvatarWearsItsGearInTheConfiguredOrder) {
  Avatar &me = W::character(client());
  me.setClass("Warrior");
  me.setLocation({100, 100});
  W::intOffset(client()) = {0, 0};
  me.setGear(Item::BODY, client().findItem("shirt"));
  me.setGear(Item::HEAD, client().findItem("helm"));
  me.setGear(Item::FEET, client().findItem("plain"));  // no picture: nothing drawn
  for (const bool bodyFirst : {true, false}) {
    SCOPED_TRACE(bodyFirst ? "body first" : "head first");
    configure(bodyFirst);
    me.setGear(Item::HEAD, client().findItem("helm"));  // composed again
    expectGear(drawn(me), 81, 51, bodyFirst ? HELM : SHIRT);
  }
  // The highlight has the same gear, one pixel further in.
  W::mouseOverEntity(client()) = &me;
  const auto lit = drawn(me);
  W::mouseOverEntity(client()) = nullptr;
  EXPECT_EQ(at(lit, 80 + 16, 50 + 13), SHIRT);
  EXPECT_EQ(at(lit, 80 + 16, 50 + 26), SHIRT);
  EXPECT_EQ(at(lit, 80 + 16, 50 + 36), HELM);
}

TEST_F(GearDrawTest, AHumanoidNpcWearsItsTypesGearWhileAlive) {
  configure(true);
  client().handleMessages(wire("<102|5|200|100|bandit>"));
  ClientObject *bandit = W::objects(client()).at(Serial(5));
  ASSERT_NE(dynamic_cast<ClientNPC *>(bandit), nullptr);
  W::intOffset(client()) = {10, 20};
  expectGear(drawn(*bandit), 200 - 19 + 10, 100 - 49 + 20, HELM);
  bandit->setHealth(0);
  const auto dead = drawn(*bandit);
  EXPECT_NE(at(dead, 191 + 15, 71 + 12), SHIRT);
  EXPECT_NE(at(dead, 191 + 15, 71 + 35), HELM);
}

TEST_F(GearDrawTest, WornItemsEmitTheirParticles) {
  std::vector<ItemSlot> gear(Avatar::GEAR_SLOTS);
  EXPECT_EQ(client().emitGearParticles(gear, {0, 0}, 0.5), 0u);
  ClientItem::Instance shirt, helm;
  shirt.item = client().findItem("shirt");
  helm.item = client().findItem("helm");
  gear[Item::BODY] = ItemSlot(shirt, 1);
  gear[Item::HEAD] = ItemSlot(helm, 1);
  // 60 a second for half a second: 30, and the fraction's chance of one more.
  const std::size_t count = client().emitGearParticles(gear, {0, 0}, 0.5);
  EXPECT_GE(count, 30u);
  EXPECT_LE(count, 31u);
  gear[Item::BODY].second = 0;  // an empty slot emits nothing
  EXPECT_EQ(client().emitGearParticles(gear, {0, 0}, 0.5), 0u);
  EXPECT_EQ(client().emitParticlesAtAltitude("nothing", {0, 0}, 1, 0), 0u);
}

// Only the icon falls back, to "none" and then to the placeholder; a gear
// picture that does not load stays empty.
TEST_F(GearDrawTest, MissingPicturesFallBackForIconsOnly) {
  const ClientItem &plain = *client().findItem("plain");
  EXPECT_FALSE(plain.hasGearPicture());
  EXPECT_TRUE(client().findItem("helm")->hasGearPicture());
  EXPECT_TRUE(isMissingImage(plain._icon.image()));  // no "none" either

  std::filesystem::create_directories("Images/Items");
  writeOverlay("Images/Items/none.png", {0, 0, 16, 16}, HELM);
  ClientItem item(client(), "x", "X");
  item.setIcon("x");
  EXPECT_EQ(item._icon.fileName(), "Images/Items/none.png");
  EXPECT_FALSE(isMissingImage(item._icon.image()));
  item.setGearImage("x");
  EXPECT_FALSE(item.hasGearPicture());
}
