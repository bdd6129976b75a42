#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "client/Screenshot.h"
#include "client/core/ClientTestAccess.h"
#include "client/ui/Button.h"
#include "client/ui/CheckBox.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/CombatantPanel.h"
#include "client/ui/Indicator.h"
#include "client/ui/Label.h"
#include "client/ui/Line.h"
#include "client/ui/OutlinedLabel.h"
#include "client/ui/Picture.h"
#include "client/ui/ProgressBarWithBonus.h"
#include "client/ui/ShadowBox.h"
#include "client/ui/UiTestSupport.h"

namespace {
// Every kind of basic widget in its states, on one screen.
class WidgetScreenshotTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // Pictures resolve against the deployment.
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(deploy, nullptr);
    ASSERT_EQ(::chdir(deploy), 0);
    ClientTestAccess::loadImages();
    Indicator::loadImages();
  }

  Element *add(Element *e) {
    root.addChild(e);
    return e;
  }
  Label *caption(int x, int y, const std::string &text) {
    auto *label = new Label({x, y, 200, Element::_textHeight}, text);
    add(label);
    return label;
  }

  Element root{{0, 0, 640, 360}};
};

TEST_F(WidgetScreenshotTest, EveryKindInItsStates) {
  // Labels in the five justifications, each on a block that shows its box.
  const struct {
    const char *text;
    Label::Justification h, v;
  } labels[] = {
      {"left", Label::LEFT_JUSTIFIED, Label::TOP_JUSTIFIED},
      {"right", Label::RIGHT_JUSTIFIED, Label::TOP_JUSTIFIED},
      {"top", Label::TOP_JUSTIFIED, Label::TOP_JUSTIFIED},
      {"bottom", Label::LEFT_JUSTIFIED, Label::BOTTOM_JUSTIFIED},
      {"centre", Label::CENTER_JUSTIFIED, Label::CENTER_JUSTIFIED},
  };
  caption(10, 4, "Labels");
  for (int i = 0; i < 5; ++i) {
    const Rect<int> box(10 + i * 90, 18, 80, 30);
    add(new ColorBlock(box, Color::BACKGROUND));
    add(new Label(box, labels[i].text, labels[i].h, labels[i].v));
  }
  auto *outlined = new OutlinedLabel({470, 18, 120, 16}, "Outlined", Label::CENTER_JUSTIFIED);
  outlined->centre()->setColor(Color::INSTRUCTIONS);
  add(new ColorBlock({470, 18, 120, 16}, Color::HEALTH_BAR));
  add(outlined);

  // Indicators, a veiled caption, lines and bevels.
  caption(10, 56, "Indicators");
  auto *failed = new Indicator(80, 56);
  failed->set(Indicator::FAILED);
  auto *succeeded = new Indicator(100, 56);
  succeeded->set(Indicator::SUCCEEDED);
  add(failed);
  add(succeeded);
  add(new Indicator(120, 56));
  caption(150, 56, "Veiled caption");
  auto *veil = new ColorBlock({148, 55, 80, Element::_textHeight + 2}, Element::BACKGROUND_COLOR);
  veil->setOpacity(Button::DISABLED_VEIL_OPACITY);
  add(veil);
  add(new Line(250, 60, 100));
  add(new Line(360, 52, 20, true));
  add(new ColorBlock({400, 50, 60, 20}, Color::FONT));
  add(new ShadowBox({410, 55, 20, 10}));
  add(new ShadowBox({440, 55, 20, 10}, true));
  add(new ShadowBox({405, 52, 1, 1}));

  // Buttons: normal, pressed, disabled; check boxes: on, off, pressed.
  add(new Button({10, 80, 70, 18}, "Normal"));
  auto *pressed = new Button({90, 80, 70, 18}, "Pressed");
  pressed->depress();
  add(pressed);
  auto *disabled = new Button({170, 80, 70, 18}, "Disabled");
  disabled->disable();
  add(disabled);
  static bool on = true, off = false, held = false;
  add(new CheckBox(nullptr, {260, 82, 60, 14}, on, "On"));
  add(new CheckBox(nullptr, {330, 82, 60, 14}, off, "Off"));
  auto *pressedBox = new CheckBox(nullptr, {400, 82, 80, 14}, held, "Pressed");
  pressedBox->press();
  add(pressedBox);

  // Bars: health at 50 and 200 of 200, experience with a bonus.
  unsigned half = 1, full = 1, max = 7, xp = 1, maxXp = 7, bonus = 100;
  caption(10, 110, "Bars");
  auto *halfBar = new ProgressBar<unsigned>({60, 112, 102, 7}, half, max, Color::HEALTH_BAR);
  auto *fullBar = new ProgressBar<unsigned>({60, 124, 102, 7}, full, max, Color::HEALTH_BAR);
  auto *xpBar = new ProgressBarWithBonus<unsigned>({60, 136, 102, 7}, xp, maxXp, bonus);
  add(halfBar);
  add(fullBar);
  add(xpBar);
  half = 50;
  full = 200;
  max = 200;
  xp = 120;
  maxXp = 500;

  // A combatant panel with its boss wreath and experience.
  std::string name = "Grey wolf";
  unsigned health = 30, maxHealth = 40, energy = 10, maxEnergy = 40, pxp = 50, pmax = 200, pbonus = 30;
  std::int16_t level = 12;
  auto *panel = new CombatantPanel(200, 130, name, health, maxHealth, energy, maxEnergy, level);
  panel->addXpBar(pxp, pmax, pbonus);
  panel->setRank(2);
  panel->setPosition(200, 150);
  add(panel);
  auto *elite = new CombatantPanel(350, 130, name, health, maxHealth, energy, maxEnergy, level);
  elite->setRank(1);
  elite->setPosition(350, 150);
  add(elite);
  health = 20;  // a first change lays the bars out
  energy = 25;
  pxp = 60;

  const auto pixels = drawOnScreen(root);
  saveScreenshot("widgets-basic", pixels);

  // The raised bevel over the grey block: light top and left, dark right and
  // bottom, the inside left alone.
  EXPECT_EQ(pixelAt(pixels, 410, 55), rgb(Color::BEVEL_LIGHT));
  EXPECT_EQ(pixelAt(pixels, 410, 63), rgb(Color::BEVEL_LIGHT));
  EXPECT_EQ(pixelAt(pixels, 428, 55), rgb(Color::BEVEL_LIGHT));
  EXPECT_EQ(pixelAt(pixels, 429, 56), rgb(Color::BEVEL_DARK));
  EXPECT_EQ(pixelAt(pixels, 411, 64), rgb(Color::BEVEL_DARK));
  EXPECT_EQ(pixelAt(pixels, 429, 64), rgb(Color::BEVEL_DARK));
  EXPECT_EQ(pixelAt(pixels, 420, 60), rgb(Color::FONT));
  // Inset: the colours swap.
  EXPECT_EQ(pixelAt(pixels, 440, 55), rgb(Color::BEVEL_DARK));
  EXPECT_EQ(pixelAt(pixels, 459, 60), rgb(Color::BEVEL_LIGHT));
  // A 1 by 1 bevel is one light pixel.
  EXPECT_EQ(pixelAt(pixels, 405, 52), rgb(Color::BEVEL_LIGHT));
  EXPECT_EQ(pixelAt(pixels, 406, 52), rgb(Color::FONT));
  EXPECT_EQ(pixelAt(pixels, 405, 53), rgb(Color::FONT));

  // 50 of 200 at 102 wide: 25 pixels of fill, then the bar's background.
  EXPECT_EQ(halfBar->bar()->width(), 25);
  EXPECT_EQ(pixelAt(pixels, 61, 115), rgb(Color::HEALTH_BAR));
  EXPECT_EQ(pixelAt(pixels, 85, 115), rgb(Color::HEALTH_BAR));
  EXPECT_EQ(pixelAt(pixels, 86, 115), rgb(Color::BAR_BACKGROUND));
  EXPECT_EQ(pixelAt(pixels, 160, 127), rgb(Color::HEALTH_BAR));
  // Experience 120 of 500: 24 pixels, then the bonus of 40.
  EXPECT_EQ(pixelAt(pixels, 84, 139), rgb(Color::XP_BAR));
  EXPECT_EQ(pixelAt(pixels, 85, 139), rgb(Color::XP_BONUS));
  EXPECT_EQ(pixelAt(pixels, 124, 139), rgb(Color::XP_BONUS));
  EXPECT_EQ(pixelAt(pixels, 125, 139), rgb(Color::BAR_BACKGROUND));

  // The veil at 191 dims a caption: the brightest pixel of "Disabled" stays
  // well below that of "Normal", and the veiled caption below the plain one.
  const auto brightest = [&pixels](const Rect<int> &r) {
    unsigned best = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) best = std::max(best, pixelAt(pixels, x, y) & 0xFFu);
    return best;
  };
  EXPECT_LT(brightest({172, 82, 66, 14}), brightest({12, 82, 66, 14}) / 2);
  EXPECT_LT(brightest({150, 56, 76, 10}), brightest({10, 56, 60, 10}) / 2);
  EXPECT_TRUE(panel->bossMarker()->visible());
}

TEST_F(WidgetScreenshotTest, APictureTakesTheSizeOfItsNewTexture) {
  Picture picture({0, 0, 32, 32}, Texture());
  const Texture small(16, 16);
  picture.setTexture(small);
  EXPECT_EQ(picture.width(), 16);
  EXPECT_EQ(picture.height(), 16);
  drawOnScreen(picture);
  EXPECT_EQ(picture.texture().width(), 16);
}

TEST_F(WidgetScreenshotTest, AnIndicatorStartsInProgress) {
  Indicator indicator(0, 0);
  const Texture &progress = Indicator::_images[Indicator::IN_PROGRESS];
  EXPECT_EQ(indicator.picture().raw(), progress.raw());
  EXPECT_EQ(indicator.width(), progress.width());
  EXPECT_NE(progress.raw(), missingImageTexture().raw());
}
}  // namespace
