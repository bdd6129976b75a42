/*
 * Checks the client's static images against an assembled deployment, through the real renderer.
 * The fixture needs MIRVON_DEPLOY_DIR: it moves the working directory there, loads the images, and
 * moves back afterwards. One test then holds each texture against the placeholder picture. The
 * other draws them with some tooltips on an off-screen frame and saves it, leaving the layout to
 * be judged by eye.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ClientTestAccess.h"
#include "client/Screenshot.h"
#include "client/media/Texture.h"
#include "client/media/Tooltip.h"

namespace {
// Runs in the assembled deployment, where the client's relative asset paths
// resolve.
class StaticImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    if (!deploy) GTEST_SKIP() << "MIRVON_DEPLOY_DIR is not set";
    if (!renderer.isInitialised()) renderer.init();
    ASSERT_TRUE(renderer.isInitialised());
    _previous = std::filesystem::current_path();
    std::filesystem::current_path(deploy);
    ClientTestAccess::loadImages();
  }
  void TearDown() override {
    // TearDown also runs after a skip or a failed assertion in SetUp, and _previous is then still
    // empty.
    if (!_previous.empty()) std::filesystem::current_path(_previous);
  }
  std::filesystem::path _previous;
};
}  // namespace

TEST_F(StaticImagesTest, EveryImageLoadsFromTheDeployment) {
  const SDL_Texture *placeholder = missingImageTexture().raw();
  for (const auto &[name, texture] : ClientTestAccess::staticImages()) {
    EXPECT_TRUE(*texture) << name;
    // A failed load can still leave a valid texture, the placeholder, so the check above is not
    // enough alone.
    EXPECT_NE(texture->raw(), placeholder) << name << " fell back to the placeholder";
  }
}

// Composes the static images and a few tooltips on one frame, for a person
// to look at: build/screenshots/static-images.png.
TEST_F(StaticImagesTest, ScreenshotOfStaticImagesAndTooltips) {
  Texture frame(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
  ASSERT_TRUE(frame);
  renderer.pushRenderTarget(frame);
  SDL_Renderer *sdl = renderer.sdlRenderer();
  SDL_SetRenderDrawColor(sdl, Color::BACKGROUND.r, Color::BACKGROUND.g, Color::BACKGROUND.b, 255);
  SDL_RenderClear(sdl);

  // The login backdrop as the ground, the small images in rows over it.
  const auto images = ClientTestAccess::staticImages();
  for (const auto &[name, texture] : images)
    if (name == "loginBack") texture->draw(0, 0);
  int x = 8, y = 8, rowHeight = 0;
  for (const auto &[name, texture] : images) {
    if (name == "loginBack" || name == "loginFront" || name == "mapBase") continue;
    // Wraps before an image would cross the 8-pixel right margin; the next row starts 6 pixels
    // below the tallest image of this one.
    if (x + texture->width() > Renderer::SCREEN_WIDTH - 8) {
      x = 8;
      y += rowHeight + 6;
      rowHeight = 0;
    }
    texture->draw(x, y);
    x += texture->width() + 6;
    rowHeight = std::max(rowHeight, texture->height());
  }

  Tooltip gather("Right-click to gather wood.");
  gather.texture().draw(8, 250);
  Tooltip chest;
  chest.setColor(Color::TOOLTIP_TITLE);
  chest.addLine("Wooden Chest");
  chest.setColor(Color::TOOLTIP_TEXT);
  chest.addLine("Owned by Alice");
  chest.addGap();
  chest.addLine("Holds the goods of the household, safe from thieves and weather.");
  chest.texture().draw(200, 250);

  // Taken while the frame is still the render target, so before the pop.
  saveScreenshot("static-images");
  renderer.popRenderTarget();
}
