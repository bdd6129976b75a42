/*
 * Checks how the target panel and its context menu follow the client's current target. The fixture
 * adds objects of one shared type to the client; a test then makes one of them the target and
 * reads the same panel again after each change. Clicks are simulated by setting the client's mouse
 * position and then sending the panel a press and a release.
 */
#include <string>

#include "HudFixture.h"
#include "client/data/ClientObjectType.h"
#include "client/ui/CombatantPanel.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/world/ClientObject.h"

namespace {
// An object whose menu has one entry, as an avatar's will.
class ObjectWithMenu : public ClientObject {
 public:
  using ClientObject::ClientObject;
  void fillContextMenu(List &menu) override { menu.addChild(new Label({0, 0, 0, 0}, "Inspect")); }
};

class TargetPanelTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // addObject gives this one type to all its objects, so the value holds for each target used
    // here.
    _type._maxHealth = 100;
  }
  template <typename T = ClientObject>
  T *addObject(std::uint32_t serial) {
    auto *object = new T(Serial(serial), &_type, Point<double>{50, 50}, client());
    client().addEntity(object);
    return object;
  }
  Target &target() { return H::target(client()); }
  ClientObjectType _type{"rock"};
};
}  // namespace

TEST_F(TargetPanelTest, ThePanelShowsWhileATargetIsSetWithItsValues) {
  CombatantPanel *panel = target().panel();
  EXPECT_EQ(panel->x(), Target::PANEL_X);
  EXPECT_EQ(panel->width(), Target::PANEL_WIDTH);
  ClientObject *rock = addObject(7);
  rock->setMaxEnergy(0);
  target().set(rock, rock, false);
  EXPECT_TRUE(panel->visible());
  // This is the baseline without an energy bar: the mage's panel must be taller by exactly one
  // BAR_SPACING, and returning to the rock must bring the height back.
  const int withoutEnergy = panel->height();

  ClientObject *mage = addObject(8);
  mage->setMaxEnergy(50);
  mage->setEnergy(20);
  target().set(mage, mage, false);
  EXPECT_EQ(panel->height(), withoutEnergy + CombatantPanel::BAR_SPACING);
  EXPECT_TRUE(panel->energyBar()->visible());
  target().set(rock, rock, false);
  EXPECT_EQ(panel->height(), withoutEnergy);
  EXPECT_FALSE(panel->energyBar()->visible());

  target().clear();
  EXPECT_FALSE(panel->visible());
}

TEST_F(TargetPanelTest, TheContextMenuOpensOnlyWithEntries) {
  CombatantPanel *panel = target().panel();
  List *menu = target().contextMenu();
  EXPECT_EQ(menu->width(), Target::MENU_WIDTH);
  EXPECT_EQ(menu->height(), Target::MENU_HEIGHT);

  ClientObject *rock = addObject(7);
  target().set(rock, rock, false);
  const Point<int> at = centreOf(*panel);
  H::mouse(client()) = at;
  panel->rightMouseDown(at);
  panel->rightMouseUp(at);
  EXPECT_FALSE(menu->visible());  // objects add nothing

  ObjectWithMenu *other = addObject<ObjectWithMenu>(9);
  target().set(other, other, false);
  // Deliberately not the point passed to the panel, so the checks below show that the menu opens
  // at the client's mouse position.
  H::mouse(client()) = {200, 30};
  panel->rightMouseDown(at);
  panel->rightMouseUp(at);
  EXPECT_TRUE(menu->visible());
  EXPECT_EQ(menu->x(), 200);
  EXPECT_EQ(menu->y(), 30);
  EXPECT_EQ(menu->content()->children().size(), 1u);
}
