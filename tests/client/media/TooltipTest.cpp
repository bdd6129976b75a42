/*
 * Checks how tooltips turn lines, gaps, colours and tags into textures and compose them into a
 * bordered, translucent box. The box is made when first asked for, kept, and made again once a
 * later reset time is set. The fixture opens the tooltip font before each test, and expected sizes
 * are measured by rendering the same text with that font, so they hold for whichever font is open.
 * The reset time is global, so TearDown sets it back to zero. The last parts cover holders, which
 * keep their own copies, a screenshot to look at, and tag lines with tool icons.
 */
#include "client/media/Tooltip.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Color.h"
#include "MediaTestSupport.h"
#include "TempFolder.h"
#include "TooltipFont.h"
#include "client/Screenshot.h"
#include "client/data/GameData.h"
#include "client/media/ImageCache.h"
#include "client/media/ImageWithHighlight.h"
#include "client/media/TooltipHolder.h"

namespace {
Uint8 alphaOf(std::uint32_t argb) { return argb >> 24; }

// One step of building a tooltip: a text line or, with `gap`, a gap.
struct Step {
  // When set, the text is ignored and addGap is called.
  bool gap;
  std::string text;
};
Step line(const std::string &text) { return {false, text}; }
const Step GAP = {true, ""};

struct SizeCase {
  const char *name;
  std::vector<Step> steps;
  // The lines the tooltip should hold; "" for a gap.
  std::vector<std::string> expectedLines;
};

class TooltipTest : public ::testing::Test {
 protected:
  void SetUp() override { openTooltipFont(); }
  void TearDown() override { tooltipResetTicks = 0; }

  // Gives the width a line adds to the box: none for a gap, otherwise that of the rendered text.
  // The colour doesn't affect the size, so any would do.
  static int lineWidth(const std::string &text) {
    return text.empty() ? 0 : Texture(Tooltip::font(), text, Color::TOOLTIP_TEXT).width();
  }
  static int lineHeight(const std::string &text) {
    return text.empty() ? Tooltip::GAP_HEIGHT
                        : Texture(Tooltip::font(), text, Color::TOOLTIP_TEXT).height();
  }
};
}  // namespace

TEST_F(TooltipTest, BoxFitsItsLinesAndGaps) {
  // Gaps, whether asked for or made by empty text, are dropped before the first line but kept
  // between lines and at the end. A line feed starts a new line indented by four spaces. After a
  // trailing one that indent is all there is, yet it is text and so a texture, not a gap.
  const SizeCase cases[] = {
      {"no lines", {}, {}},
      {"one line", {line("Sword")}, {"Sword"}},
      {"gap between two lines", {line("Iron sword"), GAP, line("Damage 5")},
       {"Iron sword", "", "Damage 5"}},
      {"gap before the first line is dropped", {GAP, line("Sword")}, {"Sword"}},
      {"empty text is a gap", {line("a"), line(""), line("b")}, {"a", "", "b"}},
      {"empty text first is dropped", {line(""), line("b")}, {"b"}},
      {"two gaps", {line("a"), GAP, GAP}, {"a", "", ""}},
      {"line feed", {line("Heavy\nSlow")}, {"Heavy", "    Slow"}},
      {"trailing line feed", {line("Heavy\n")}, {"Heavy", "    "}},
  };
  for (const SizeCase &c : cases) {
    Tooltip tooltip;
    for (const Step &step : c.steps) {
      if (step.gap)
        tooltip.addGap();
      else
        tooltip.addLine(step.text);
    }
    ASSERT_EQ(tooltip.lines().size(), c.expectedLines.size()) << c.name;
    int width = 0, height = 0;
    for (std::size_t i = 0; i < c.expectedLines.size(); ++i) {
      // A gap is held as an empty texture, which is how it can be told from a line of text.
      EXPECT_EQ(static_cast<bool>(tooltip.lines()[i]), !c.expectedLines[i].empty())
          << c.name << " line " << i;
      // The widest line sets the width, while the heights of lines and gaps add up.
      width = std::max(width, lineWidth(c.expectedLines[i]));
      height += lineHeight(c.expectedLines[i]);
    }
    const Texture &box = tooltip.texture();
    ASSERT_TRUE(box) << c.name;
    // The box is 8 pixels larger than its content both ways, so a tooltip without lines is still
    // an 8x8 box.
    EXPECT_EQ(box.width(), width + 8) << c.name;
    EXPECT_EQ(box.height(), height + 8) << c.name;
  }
}

TEST_F(TooltipTest, LongTextIsWrappedToTheTooltipWidth) {
  const Tooltip tooltip(
      "A long blade of folded steel, light enough for one hand and sharp enough to cut a "
      "falling leaf in two");
  ASSERT_GE(tooltip.lines().size(), 3u);
  int height = 0;
  for (const Texture &wrapped : tooltip.lines()) {
    EXPECT_LE(wrapped.width(), Tooltip::WRAP_WIDTH + 8);
    height += wrapped.height();
  }
  // Wrapped lines are stacked without extra space between them, so only the box's own 8 pixels are
  // added.
  EXPECT_EQ(tooltip.texture().height(), height + 8);
}

TEST_F(TooltipTest, BoxIsATranslucentPanelWithABorder) {
  Tooltip tooltip("Sword");
  const Texture &box = tooltip.texture();
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(box.raw(), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);

  // The box becomes the render target only so that its pixels can be read. It must not be cleared,
  // as that would wipe what is being checked.
  renderer.pushRenderTarget(box);
  const Color &border = Color::TOOLTIP_BORDER;
  const std::uint32_t borderPixel = 0xFF000000u | border.r << 16 | border.g << 8 | border.b;
  EXPECT_EQ(readTargetPixel(0, 0), borderPixel);
  EXPECT_EQ(readTargetPixel(box.width() - 1, box.height() - 1), borderPixel);
  EXPECT_EQ(readTargetPixel(box.width() - 1, 2), borderPixel);
  // Inside the border and outside the text: the background at alpha 223.
  EXPECT_NEAR(alphaOf(readTargetPixel(2, 2)), Tooltip::BACKGROUND_ALPHA, 1);
  renderer.popRenderTarget();
}

TEST_F(TooltipTest, GeneratedAgainOnlyAfterAReset) {
  Tooltip tooltip("Sword");
  // Building the tooltip makes no box yet; the first call to texture() does, and the second
  // returns the same one.
  EXPECT_FALSE(tooltip.generated());
  const SDL_Texture *first = tooltip.texture().raw();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tooltip.texture().raw(), first);

  // Only a reset later than the generation counts. For a box made at tick 500, a reset at 500
  // keeps it and one at 501 replaces it.
  tooltipResetTicks = tooltip.generationTime();
  EXPECT_EQ(tooltip.texture().raw(), first) << "a reset in the same millisecond";

  tooltipResetTicks = tooltip.generationTime() + 1;
  EXPECT_NE(tooltip.texture().raw(), first);
}

TEST_F(TooltipTest, ColourHoldsForTheLinesThatFollow) {
  Tooltip tooltip;
  EXPECT_EQ(tooltip.color(), Color::TOOLTIP_TEXT);
  tooltip.setColor(Color::HEADING);  // 0, 153, 255
  tooltip.addLine("Sword");
  tooltip.addLine("Damage 5");
  EXPECT_EQ(tooltip.color(), Color::HEADING);

  // Drawn over black, every line is a shade of the colour, not grey.
  for (const Texture &text : tooltip.lines()) {
    Texture target(text.width(), text.height());
    renderer.pushRenderTarget(target);
    clearTarget(0, 0, 0);
    text.draw(0, 0);
    // Red is the top byte, so if the largest value has no red, no pixel has any. Among those the
    // largest is the one with the most green, a pixel well inside a letter.
    std::uint32_t brightest = 0;
    for (int y = 0; y < text.height(); ++y)
      for (int x = 0; x < text.width(); ++x)
        brightest = std::max(brightest, readTargetPixel(x, y) & 0xFFFFFFu);
    renderer.popRenderTarget();
    const int r = brightest >> 16 & 0xFF, g = brightest >> 8 & 0xFF, b = brightest & 0xFF;
    EXPECT_EQ(r, 0);
    EXPECT_GT(b, 200);
    // Over black, smoothing scales all channels alike, so green stays at 153/255 of blue: about
    // 153 at full blue. The tolerance allows for rounding.
    EXPECT_NEAR(g, b * 153 / 255, 2);
  }
}

TEST_F(TooltipTest, HolderCopiesItsTooltip) {
  TooltipHolder none;
  TooltipHolder alsoNone;
  EXPECT_TRUE(none.get().lines().empty());
  EXPECT_EQ(&none.get(), &alsoNone.get()) << "one shared empty tooltip";

  TooltipHolder holder;
  Tooltip tooltip("Sword");
  tooltip.addLine("Damage 5");
  holder.set(tooltip);
  // The holder took a copy, so this third line must not reach it.
  tooltip.addLine("changed afterwards");
  EXPECT_EQ(holder.get().lines().size(), 2u);
  EXPECT_NE(&holder.get(), &tooltip);

  const TooltipHolder copy(holder);
  EXPECT_NE(&copy.get(), &holder.get());
  ASSERT_EQ(copy.get().lines().size(), 2u);
  // The tooltip objects are separate, but copying one doesn't render its text again: both refer to
  // the same line textures.
  EXPECT_EQ(copy.get().lines()[0].raw(), holder.get().lines()[0].raw()) << "lines are shared";

  TooltipHolder assigned;
  assigned = holder;
  EXPECT_NE(&assigned.get(), &holder.get());
  // Assigning from an empty holder drops the copy and goes back to the shared empty tooltip.
  assigned = none;
  EXPECT_EQ(&assigned.get(), &none.get());
}

// Tooltips composed on one logical screen, written for a person to look at.
TEST_F(TooltipTest, ScreenshotOfTooltips) {
  Texture frame(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
  ASSERT_TRUE(frame);
  SDL_Renderer *sdl = renderer.sdlRenderer();
  renderer.pushRenderTarget(frame);
  const Color &back = Color::BACKGROUND;
  clearTarget(back.r, back.g, back.b);
  // Bands behind the boxes show their translucency.
  const Color bands[] = {Color::HEADING, Color::HEALTH_BAR, Color::QUALITY_EPIC};
  for (int i = 0; i < 3; ++i) {
    SDL_SetRenderDrawColor(sdl, bands[i].r, bands[i].g, bands[i].b, 255);
    // The bands start at 40, 150 and 260, so boxes drawn over them have both plain background and
    // colour behind them.
    const SDL_Rect band = {0, 40 + 110 * i, Renderer::SCREEN_WIDTH, 24};
    SDL_RenderFillRect(sdl, &band);
  }

  Tooltip item;
  item.setColor(Color::TOOLTIP_TITLE);
  item.addLine("Iron Sword");
  item.setColor(Color::TOOLTIP_TEXT);
  item.addLine("One-handed weapon");
  item.addGap();
  item.addLine("Damage: 5-9");
  item.addLine("Speed: 1.5s");
  item.addGap();
  item.setColor(Color::TOOLTIP_HINT);
  item.addLine("Alt-click to repair.");
  item.texture().draw(10, 10);

  Tooltip wrapped;
  wrapped.setColor(Color::TOOLTIP_TITLE);
  wrapped.addLine("Old Chest");
  wrapped.setColor(Color::TOOLTIP_TEXT);
  wrapped.addLine(
      "A heavy chest of oak bound with iron bands. It has stood here for years.\nLocked.");
  wrapped.texture().draw(180, 10);

  Tooltip accents;
  // The literals are split because "e" is a hex digit: written together, \xA9e would be read as
  // one escape. The same goes for \x9F in the next line.
  accents.addLine("\xC3\x89p\xC3\xA9" "e de la for\xC3\xAAt");
  accents.addLine("Gr\xC3\xB6\xC3\x9F" "e: 3 \xC3\x97 4");
  accents.setColor(Color::QUALITY_LEGENDARY);
  accents.addLine("Caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 d\xC3\xA9j\xC3\xA0 vu");
  accents.texture().draw(360, 10);

  const Tooltip single("Gather");
  single.texture().draw(10, 200);
  const Tooltip empty;
  empty.texture().draw(100, 200);

  // A highlighted picture next to its plain image.
  TempFolder folder;
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const int dx = x - 12, dy = y - 12;
      // A disc around (12, 12): 9 pixels from the centre gives 81 and is inside, 10 gives 100 and
      // is outside. The rest is magenta.
      if (dx * dx + dy * dy < 100)
        pixels.insert(pixels.end(), {200, 120, 40, 255});
      else
        pixels.insert(pixels.end(), {255, 0, 255, 255});
    }
  ASSERT_FALSE(
      writeImage(folder.path() + "/ball.png", SDL_PIXELFORMAT_RGB24, 24, 24, pixels.data()).empty());
  const ImageWithHighlight ball(folder.path() + "/ball");
  ball.image().draw(180, 200);
  ball.highlight().draw(219, 199);

  // Saved while `frame` is still the render target. The path is checked only after the pop, so
  // that a failed save doesn't leave the target pushed for later tests.
  const std::string path = saveScreenshot("tooltips");
  renderer.popRenderTarget();
  ASSERT_FALSE(path.empty());

  SDL_Surface *written = IMG_Load(path.c_str());
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->w, Renderer::SCREEN_WIDTH);
  EXPECT_EQ(written->h, Renderer::SCREEN_HEIGHT);
  SDL_FreeSurface(written);
}

TEST_F(TooltipTest, TagLinesShowTheDisplayNameWithTheToolIcon) {
  TempFolder folder;
  // Four bytes a pixel, although the file is written as 24-bit.
  std::vector<std::uint8_t> icon(16 * 16 * 4, 200);
  ASSERT_FALSE(writeImage(folder.path() + "/axe.png", SDL_PIXELFORMAT_RGB24, 16, 16, icon.data())
                   .empty());
  std::vector<std::uint8_t> wide(20 * 16 * 4, 90);
  ASSERT_FALSE(writeImage(folder.path() + "/saw.png", SDL_PIXELFORMAT_RGB24, 20, 16, wide.data())
                   .empty());
  ImageCache toolIcons(&Color::MAGENTA);
  toolIcons.setFolder(folder.path());
  GameData data(nullptr, nullptr);
  // Only this tag gets a display name; the others fall back to their id.
  data.tagNames["axe"] = "Woodcutting axe";

  Tooltip none;
  // Without tags nothing is added, not even the gap that otherwise comes before them.
  none.addTags({}, data, toolIcons);
  EXPECT_TRUE(none.lines().empty());

  // An icon is used only if it is 16 pixels wide. That rules out the 20-pixel saw and also the
  // placeholder that stands in for a missing file, which is 30 wide.
  struct Case {
    const char *tag;
    std::string name;  // as shown
    bool withIcon;     // a 16-pixel icon makes one composed line
  } cases[] = {
      {"axe", "Woodcutting axe", true},  // named, icon
      {"saw", "saw", false},             // no name: the id; icon not 16 wide
      {"pick", "pick", false},           // no icon at all: the placeholder
  };
  for (const Case &c : cases) {
    Tooltip tip("Title");
    tip.setColor(Color::TOOLTIP_TITLE);
    tip.addTags({{c.tag, 1.0}}, data, toolIcons);
    ASSERT_EQ(tip.lines().size(), 3u) << c.tag;  // title, gap, tag
    EXPECT_FALSE(tip.lines()[1]) << c.tag;
    const Texture &tagLine = tip.lines()[2];
    const int textWidth = lineWidth(c.name);
    if (c.withIcon) {
      // The 16-pixel icon and 6 more pixels are added to the width of the name.
      EXPECT_EQ(tagLine.width(), textWidth + 22) << c.tag;
      EXPECT_EQ(tagLine.height(), Tooltip::TAG_ICON_SIZE) << c.tag;
      // The composed line leaves the caller's colour as it was, whereas a plain tag line changes
      // it. Code that adds lines after tags should set the colour again.
      EXPECT_EQ(tip.color(), Color::TOOLTIP_TITLE) << c.tag;
    } else {
      EXPECT_EQ(tagLine.width(), textWidth) << c.tag;
      EXPECT_EQ(tip.color(), Color::TAG_TEXT) << c.tag;  // and it stays so
    }
  }
}
